// The base of every scene behaviour of the game: a process-unique id, one hook for set-up (Init), one
// for release (Release) and one per frame (LocalUpdate), and the way back to the pool it came from.
#pragma once

#include "engine/scene/Component.h"
#include "engine/task/Task.h"

namespace cq {

class BehaviourEx;

// What the frame asks of a pool: take a returned object back. The pools themselves live with the asset
// archives, which load their templates.
class ElementPool {
public:
    virtual void AddToPool(BehaviourEx* element) = 0;

protected:
    ~ElementPool() = default;
};

class BehaviourEx : public eng::Component {
public:
    int ID() const { return _id; }
    ElementPool* Pool() const { return _pool; }

    virtual void LocalUpdate(float deltaTime);
    // Activates the object and remembers the pool. Overrides call the base first.
    virtual void Init(ElementPool* pool);
    // Deactivates the object. Overrides undo their own set-up first, then call the base.
    virtual void Release();

    // Hands the object back to its pool; false when it has none.
    bool Recycle();
    void RecycleOrDestroy();

    // A task tied to this object: it stops when the object is destroyed.
    eng::TaskHandle StartTask(eng::Task task) { return eng::Tasks::Start(std::move(task), this); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    int _id = 0;
    ElementPool* _pool = nullptr;
};

}  // namespace cq
