/*
 * Maps the engine's callbacks onto the game's hooks: Awake assigns the id and runs Init without a
 * pool, OnDestroy runs Release, Update feeds LocalUpdate.
 */
#include "game/frame/BehaviourEx.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/frame/IdGenerator.h"

namespace cq {

void BehaviourEx::Awake() {
    _id = IdGenerator::NewID();
    Init(nullptr);
}

void BehaviourEx::OnDestroy() { Release(); }

void BehaviourEx::Update() { LocalUpdate(eng::Time::DeltaTime()); }

void BehaviourEx::LocalUpdate(float) {}

void BehaviourEx::Init(ElementPool* pool) {
    Object()->SetActive(true);
    _pool = pool;
}

void BehaviourEx::Release() { Object()->SetActive(false); }

bool BehaviourEx::Recycle() {
    if (!_pool) return false;
    _pool->AddToPool(this);
    return true;
}

// An object without a pool is destroyed instead.
void BehaviourEx::RecycleOrDestroy() {
    if (!Recycle()) eng::GameObject::Destroy(Object());
}

}  // namespace cq
