// A registry of lookup functions by category name: the newest function registered under a category
// answers its queries, and an unknown category gets the registry's empty answer.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// A lookup bound to one method of one object. Two of them are equal when they name the same method of
// the same object, which is what lets a table take back exactly the functions it registered.
template <typename R, typename A>
class QueryFunction {
public:
    template <auto Method, typename C>
    static QueryFunction Bind(C* object) {
        return QueryFunction(object, &Thunk<Method, C>);
    }

    R operator()(A arg) const { return _call(_object, arg); }
    bool operator==(const QueryFunction& other) const { return _object == other._object && _call == other._call; }

private:
    using Call = R (*)(void*, A);
    QueryFunction(void* object, Call call) : _object(object), _call(call) {}

    template <auto Method, typename C>
    static R Thunk(void* object, A arg) {
        return (static_cast<C*>(object)->*Method)(arg);
    }

    void* _object;
    Call _call;
};

template <typename T, typename Key>
class GenericQuery {
public:
    using Function = QueryFunction<T, Key>;

    // The most recently registered function of a category answers.
    void Register(const std::string& category, Function f) {
        auto& list = _dataQueryHandlers[category];
        list.insert(list.begin(), f);
    }

    void Unregister(std::string_view category, const Function& f) {
        auto it = _dataQueryHandlers.find(category);
        if (it == _dataQueryHandlers.end()) return;
        auto& list = it->second;
        for (auto fi = list.begin(); fi != list.end(); ++fi)
            if (*fi == f) {
                list.erase(fi);
                break;
            }
        if (list.empty()) _dataQueryHandlers.erase(it);
    }

    T Query(std::string_view category, Key key) const {
        auto it = _dataQueryHandlers.find(category);
        if (it == _dataQueryHandlers.end()) return _null ? _null() : Null();
        return it->second.front()(key);
    }

    // None restores the empty value of T.
    void SetNullValue(std::function<T()> f) { _null = std::move(f); }

    bool Has(std::string_view category) const { return _dataQueryHandlers.find(category) != _dataQueryHandlers.end(); }

    static T Null() { return T{}; }

private:
    std::map<std::string, std::vector<Function>, std::less<>> _dataQueryHandlers;
    std::function<T()> _null;
};

}  // namespace cq
