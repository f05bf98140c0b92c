/*
 * Keeps a pool of list elements built from one piece of object data. ReadListFields tests that
 * data, Init builds a hidden pattern from it, and GetItem takes an element from _freeList, or
 * builds one, and moves it to _itemList. ReleaseItem and Clear send elements the other way through
 * Free. Between calls an element made by GetItem is in exactly one of the two lists, and the
 * pattern is in neither.
 */
#include "game/ui/UIList.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"

namespace cq {

void UIListElement::OnActive(UIList* parent) { _parent = parent; }

void UIListElement::OnFree() {}

void UIList::ReadFields(eng::FieldReader& reader) { ReadListFields(reader, "templateItem"); }

void UIList::ReadListFields(eng::FieldReader& reader, std::string_view templateField) {
    reader.RefObject("content", _content);
    reader.Ref("grid", _grid);
    const nlohmann::json* data = reader.Raw(templateField);
    if (!data) return reader.Fail(templateField, "a list needs the object data of its element");
    // The element is checked here as a template of its own, so a fault inside it is found with the list.
    std::vector<std::string> errors;
    // Names the place in error messages, both for this trial build and for each later Build.
    _templateFile = reader.Location() + ": field " + std::string(templateField);
    auto roots = eng::ObjectBuilder::Build(*data, _templateFile, errors);
    for (const auto& e : errors) reader.Fail(templateField, e);
    if (!errors.empty()) return;
    if (roots.size() != 1 || !roots.front()->GetComponent<UIListElement>())
        return reader.Fail(templateField, "expected one object whose root carries a UIListElement");
    _templateData = *data;
}

void UIList::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // Built once: a later Init of the same list keeps the pattern and only returns the shown
    // elements to the free list.
    if (!_templateItem && !_templateData.is_null()) _templateItem = Build(true);
    if (_templateItem) _templateItem->Object()->SetActive(false);
    Clear();
}

bool UIList::AcceptsMessage(std::string_view message) const { return message == "OpenUI"; }

void UIList::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "OpenUI") OpenUI(std::string(argument));
}

void UIList::OpenUI(const std::string& uiname) {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI(uiname);
}

eng::GameObject* UIList::ItemParent() const {
    if (_templateItem && _templateItem->Object()->Parent()) return _templateItem->Object()->Parent();
    return _content ? _content : Object();
}

UIListElement* UIList::Build(bool asPattern) {
    std::vector<std::string> errors;
    auto roots = eng::ObjectBuilder::Build(_templateData, _templateFile, errors);
    for (const auto& e : errors) eng::Console::Write(eng::LogType::Error, e);
    if (roots.size() != 1) return nullptr;
    auto* element = roots.front()->GetComponent<UIListElement>();
    if (!element) return nullptr;
    // Made hidden, so an element wakes (and sets itself up) only when it is first shown.
    roots.front()->SetActive(false);
    eng::ObjectBuilder::Place(std::move(roots), nullptr, asPattern ? (_content ? _content : Object()) : ItemParent());
    return element;
}

UIListElement* UIList::GetItem() {
    if (_freeList.empty()) {
        UIListElement* made = Build(false);
        if (!made) return nullptr;
        _freeList.push_back(made);
    }
    UIListElement* element = _freeList.back();
    _freeList.pop_back();
    eng::GameObject* parent = ItemParent();
    if (element->Object()->Parent() != parent) element->Object()->SetParent(parent);
    _itemList.push_back(element);
    // The element learns its list before it becomes active, so its first set-up can already use
    // List().
    element->OnActive(this);
    element->Object()->SetActive(true);
    FitContent();
    return element;
}

void UIList::ReleaseItem(UIListElement* element) {
    auto it = std::find(_itemList.begin(), _itemList.end(), element);
    // An element not on show is ignored; a second release would otherwise put it in _freeList
    // twice and hand it to two callers.
    if (it == _itemList.end()) return;
    _itemList.erase(it);
    Free(element);
}

void UIList::Free(UIListElement* element) {
    element->Object()->SetActive(false);
    element->OnFree();
    _freeList.push_back(element);
}

void UIList::Clear() {
    std::vector<UIListElement*> items;
    // Emptied before any OnFree runs, so an OnFree that calls ReleaseItem finds nothing there and
    // cannot disturb the loop.
    items.swap(_itemList);
    for (UIListElement* element : items) Free(element);
}

void UIList::FitContent() {
    if (!_content || !_grid) return;
    auto* rect = _content->GetComponent<eng::RectTransform>();
    if (!rect) return;
    const float width = rect->LocalRect().w - _grid->padding.left - _grid->padding.right;
    // A positive constraintCount wins over what fits the width, and the floor of 1 keeps the
    // division below defined.
    const int columns = std::max(1, _grid->constraintCount > 0 ? _grid->constraintCount : _grid->Columns(width));
    const int n = FittedCount();
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. With cells 100 high, spacing 10
    // and padding 5 above and below, the height is 3 * 110 + 10 = 340.
    const int rows = (n + columns - 1) / columns;
    eng::Vec2 size = rect->SizeDelta();
    size.y = static_cast<float>(rows) * (_grid->cellSize.y + _grid->spacing.y) + _grid->padding.top + _grid->padding.bottom;
    rect->SetSizeDelta(size);
}

int UIList::FittedCount() const { return _grid ? static_cast<int>(_grid->Object()->Children().size()) : 0; }

}  // namespace cq
