// Cards: the content of a tile, with the condition tested when the tile is resolved, the actions run on
// flip, success and failure, and the dialogs shown around them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/ActionRecord.h"
#include "game/data/DataListObject.h"
#include "game/frame/EventInfo.h"

namespace cq {

struct CardInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "CardInfo";

    struct CardAction {
        EventInfo action;
        std::string dialog;   // the dialog that shows the action's result; empty for none
        std::string content;  // that dialog's text
    };

    std::string name;
    std::string model;
    std::string desc;
    bool noCost = false;
    bool condRemain = false;
    std::string openSfx;
    std::string closeSfx;
    EventInfo cond;
    std::vector<EventInfo> flipActions;
    std::vector<CardAction> succActions;
    std::vector<CardAction> failActions;
    std::string dialog;
    std::string dialogDesc;
    std::string succDialog;
    std::string succDialogDesc;
    std::string failDialog;
    std::string failDialogDesc;
};

class CardItem : public DataItem {
public:
    using InfoType = CardInfo;

    std::string _title;
    std::string _modelPath;
    std::string _desc;
    bool _noCost = false;
    bool _conditionRemain = false;
    std::string _openSfx;
    std::string _closeSfx;
    ActionRecord _condition;
    std::vector<ActionRecord> _onFlip;
    std::vector<ActionRecord> _onSuccess;
    std::vector<ActionRecord> _onFail;
    std::string _dialog;
    std::string _dialogDesc;
    std::string _succDialog;
    std::string _succDialogDesc;
    std::string _failDialog;
    std::string _failDialogDesc;
    std::vector<std::string> _succActionDialogs;
    std::vector<std::string> _succActionDialogDescs;
    std::vector<std::string> _failActionDialogs;
    std::vector<std::string> _failActionDialogDescs;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class CardList final : public DataListObject<CardItem> {
public:
    CardList() : DataListObject("CardList") {}
    std::string GetClassName() const override { return std::string(CardInfo::kCategory); }
};

}  // namespace cq
