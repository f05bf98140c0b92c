// The base of the game's plain data objects that need an id (characters, tiles, inventories, maps):
// an id from construction, a set-up hook (Init) and a release hook (Release), and the way back to a pool.
#pragma once

#include <memory>
#include <utility>

namespace cq {

class Model;

// What a model asks of the pool that owns it: take it back. The model pools build on this.
class ModelPoolBase {
public:
    virtual void AddToPool(Model* model) = 0;

protected:
    ~ModelPoolBase() = default;
    // A pool that hands a model out makes itself the model's owner.
    static void Adopt(Model& model, ModelPoolBase* pool);
};

class Model {
public:
    Model();
    Model(const Model& other);
    Model& operator=(const Model& other);
    virtual ~Model() = default;

    // A new model whose Init has run on its concrete type, as every model expects after construction.
    template <typename T, typename... A>
    static std::unique_ptr<T> Create(A&&... args) {
        auto model = std::make_unique<T>(std::forward<A>(args)...);
        model->Init();
        return model;
    }

    virtual void Init() {}
    virtual void Release() {}

    int ID() const { return _id; }
    // Hands the model back to its pool; false when it has none.
    bool Recycle();

private:
    friend class ModelPoolBase;
    ModelPoolBase* _pool = nullptr;
    int _id;
};

}  // namespace cq
