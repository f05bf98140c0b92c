/*
 * Reads card rows and builds the runtime cards from them. Read takes the authored fields as they
 * are; GetInfo then turns each authored rule into an EventInfo through ReadGameRule. The success
 * and failure actions are also joined with their dialogs and texts, which the row keeps in
 * separate arrays matched by index.
 */
#include "game/data/CardList.h"

#include "game/data/RuleReaders.h"

namespace cq {

namespace {

// Returns a reference, so the fallback is a static string that outlives the call.
const std::string& At(const std::vector<std::string>& v, std::size_t i) {
    static const std::string empty;
    return i < v.size() ? v[i] : empty;
}

// A dialog array shorter than its action array is an authoring fault that content checks refuse; the
// actions past its end simply show no dialog.
std::vector<CardInfo::CardAction> ReadActions(const std::vector<ActionRecord>& actions,
                                              const std::vector<std::string>& dialogs,
                                              const std::vector<std::string>& contents) {
    std::vector<CardInfo::CardAction> out;
    out.reserve(actions.size());
    // Entry i of the three arrays makes one CardAction. With 2 actions and 1 dialog, the second
    // action gets an empty dialog; dialogs past the last action are dropped.
    for (std::size_t i = 0; i < actions.size(); ++i)
        out.push_back({ReadGameRule(actions[i]), At(dialogs, i), At(contents, i)});
    return out;
}

}  // namespace

void CardItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("_title", _title);
    reader.Field("_modelPath", _modelPath);
    reader.Field("_desc", _desc);
    reader.Field("_noCost", _noCost);
    reader.Field("_conditionRemain", _conditionRemain);
    reader.Field("_openSfx", _openSfx);
    reader.Field("_closeSfx", _closeSfx);
    reader.Field("_condition", _condition);
    reader.Field("_onFlip", _onFlip);
    reader.Field("_onSuccess", _onSuccess);
    reader.Field("_onFail", _onFail);
    reader.Field("_dialog", _dialog);
    reader.Field("_dialogDesc", _dialogDesc);
    reader.Field("_succDialog", _succDialog);
    reader.Field("_succDialogDesc", _succDialogDesc);
    reader.Field("_failDialog", _failDialog);
    reader.Field("_failDialogDesc", _failDialogDesc);
    reader.Field("_succActionDialogs", _succActionDialogs);
    reader.Field("_succActionDialogDescs", _succActionDialogDescs);
    reader.Field("_failActionDialogs", _failActionDialogs);
    reader.Field("_failActionDialogDescs", _failActionDialogDescs);
}

std::unique_ptr<DataItemInfo> CardItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<CardInfo>();
    info->name = _title;
    info->model = _modelPath;
    info->desc = _desc;
    info->noCost = _noCost;
    info->condRemain = _conditionRemain;
    info->openSfx = _openSfx;
    info->closeSfx = _closeSfx;
    // GetInfo is const, so the default goes into a copy and the authored row keeps its empty
    // condition.
    ActionRecord cond = _condition;
    // A card without a condition gets the rule True. ContentCheck counts on this when it lets an
    // empty condition name pass.
    if (cond.action.empty()) cond.action = "True";
    info->cond = ReadGameRule(cond);
    info->flipActions.reserve(_onFlip.size());
    // Flip actions carry no dialogs, so they are stored as plain events and not as CardAction
    // entries.
    for (const auto& a : _onFlip) info->flipActions.push_back(ReadGameRule(a));
    info->succActions = ReadActions(_onSuccess, _succActionDialogs, _succActionDialogDescs);
    info->failActions = ReadActions(_onFail, _failActionDialogs, _failActionDialogDescs);
    info->dialog = _dialog;
    info->dialogDesc = _dialogDesc;
    info->succDialog = _succDialog;
    info->succDialogDesc = _succDialogDesc;
    info->failDialog = _failDialog;
    info->failDialogDesc = _failDialogDesc;
    return info;
}

}  // namespace cq
