// A pool of plain models of one type. The pool owns every model it made; a handed-out model stays valid
// while the pool lives and comes back with Recycle.
#pragma once

#include <memory>
#include <vector>

#include "game/frame/Log.h"
#include "game/frame/Model.h"

namespace cq {

class ModelPool : public ModelPoolBase {
public:
    virtual ~ModelPool() = default;

    void AddToPool(Model* model) override {
        model->Release();
        _pool.push_back(model);
    }

    template <typename T>
    T* Get() {
        if (_pool.empty()) {
            T* made = CreateNewElement<T>();
            if (!made) {
                Log::Error("can not create new element for pool {0}", "ModelPool");
                return nullptr;
            }
            AddToPool(made);
        }
        Model* model = _pool.back();
        _pool.pop_back();
        model->Init();
        return static_cast<T*>(model);
    }

    template <typename T>
    T* CreateNewElement() {
        auto made = std::make_unique<T>();
        T* raw = made.get();
        Adopt(*raw, this);
        _owned.push_back(std::move(made));
        return raw;
    }

private:
    std::vector<Model*> _pool;
    std::vector<std::unique_ptr<Model>> _owned;
};

}  // namespace cq
