// A scrolling list that recycles its element objects: elements handed back are hidden and kept, and the
// next request takes the one freed last, so a list grows only to the most elements it ever showed at
// once and never destroys one.
//
// Authored fields: "templateItem" (the element's object data, whose root carries a UIListElement; the
// list builds it once, hidden, as the pattern), "content" {"ref"} (the scrolled area, optional; the
// elements go under it, else under the list's own object), "grid" {"ref"} (a GridLayoutGroup on the
// content, optional: with both, the content's height follows the rows). Message for buttons: "OpenUI".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/frame/BehaviourEx.h"

namespace eng {
class GridLayoutGroup;
class RectTransform;
}  // namespace eng

namespace cq {

class UIList;

class UIListElement : public BehaviourEx {
public:
    virtual void OnActive(UIList* parent);
    virtual void OnFree();

    UIList* List() const { return _parent; }

private:
    UIList* _parent = nullptr;
};

class UIList : public BehaviourEx {
public:
    void Init(ElementPool* pool) override;
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    virtual void ReleaseItem(UIListElement* element);

    UIListElement* GetItem();
    void Clear();
    void OpenUI(const std::string& uiname);

    UIListElement* TemplateItem() const { return _templateItem; }
    const std::vector<UIListElement*>& Items() const { return _itemList; }
    const std::vector<UIListElement*>& FreeItems() const { return _freeList; }

protected:
    // Reads the list's fields with the element's object data under `templateField`.
    void ReadListFields(eng::FieldReader& reader, std::string_view templateField);
    // How many cells the content's height makes room for: every object under the grid, by default.
    virtual int FittedCount() const;

private:
    eng::GameObject* ItemParent() const;
    UIListElement* Build(bool asPattern);
    void Free(UIListElement* element);
    void FitContent();

    nlohmann::json _templateData;
    std::string _templateFile;
    UIListElement* _templateItem = nullptr;
    eng::GameObject* _content = nullptr;
    eng::GridLayoutGroup* _grid = nullptr;
    std::vector<UIListElement*> _itemList;
    std::vector<UIListElement*> _freeList;
};

}  // namespace cq
