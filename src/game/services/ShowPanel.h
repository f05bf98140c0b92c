// Shows a panel by name and answers its behaviour of type T, or none when there is no interface, no such
// panel or the panel lacks that behaviour (the services then answer as a store or ad service without a
// screen does).
#pragma once

#include "engine/scene/GameObject.h"
#include "game/ui/UIManager.h"

namespace cq {

template <typename T>
T* ShowPanel(const char* name) {
    UIManager* ui = UIManager::Instance();
    eng::GameObject* panel = ui && ui->HasTemplate(name) ? ui->DisplayUI(name) : nullptr;
    return panel ? panel->GetComponent<T>() : nullptr;
}

}  // namespace cq
