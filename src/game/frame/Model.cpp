#include "game/frame/Model.h"

#include "game/frame/IdGenerator.h"

namespace cq {

void ModelPoolBase::Adopt(Model& model, ModelPoolBase* pool) { model._pool = pool; }

Model::Model() : _id(IdGenerator::NewID()) {}

// A copy is a new object: it gets its own id and belongs to no pool.
Model::Model(const Model&) : _id(IdGenerator::NewID()) {}

Model& Model::operator=(const Model&) { return *this; }

bool Model::Recycle() {
    if (_pool == nullptr) return false;
    _pool->AddToPool(this);
    return true;
}

}  // namespace cq
