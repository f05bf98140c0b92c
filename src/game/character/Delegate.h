// The callbacks the run models tell (items added or removed, equipment put on, taken off or worn): each
// one knows which object and method it calls, so that whoever registered it takes back exactly that
// registration, and a list of them is told in registration order.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace cq {

template <typename... A>
class Delegate final {
public:
    // A method of an object (possibly declared in one of its bases): Delegate(this, &Me::OnAdd).
    template <typename T, typename C, std::enable_if_t<std::is_base_of_v<C, T>, int> = 0>
    Delegate(T* obj, void (C::*method)(A...)) : _obj(static_cast<C*>(obj)), _type(&typeid(C)) {
        C* target = static_cast<C*>(obj);
        _call = [target, method](A... args) { (target->*method)(args...); };
        StoreMethod(method);
    }

    // A callable (a lambda, a functor) that the caller keeps alive while it is registered; its identity
    // is its address.
    template <typename F>
    static Delegate Of(F& callable) {
        static_assert(std::is_invocable_r_v<void, F&, A...>, "the callable must take the delegate's arguments");
        Delegate d;
        d._obj = &callable;
        d._type = &typeid(F);
        d._call = [&callable](A... args) { callable(args...); };
        return d;
    }

    void operator()(A... args) const { _call(args...); }

    bool operator==(const Delegate& other) const {
        return _obj == other._obj && *_type == *other._type && std::memcmp(_method, other._method, kMethodSize) == 0;
    }
    bool operator!=(const Delegate& other) const { return !(*this == other); }

private:
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    Delegate() = default;

    template <typename M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= kMethodSize && std::is_trivially_copyable_v<M>);
        std::memcpy(_method, &method, sizeof(M));
    }

    std::function<void(A...)> _call;
    void* _obj = nullptr;
    const std::type_info* _type = nullptr;
    alignas(void*) unsigned char _method[kMethodSize] = {};
};

template <typename... A>
class MulticastDelegate final {
public:
    using Handler = Delegate<A...>;

    void Add(const Handler& handler) { _handlers.push_back(handler); }
    // Takes back the latest registration equal to `handler`; false when there is none.
    bool Remove(const Handler& handler) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it)
            if (*it == handler) {
                _handlers.erase(std::next(it).base());
                return true;
            }
        return false;
    }

    // Tells every handler registered when the call began, oldest first; a handler may register or take
    // back handlers (itself included) without disturbing this round.
    void Invoke(A... args) const {
        if (_handlers.empty()) return;
        const std::vector<Handler> round = _handlers;
        for (const Handler& h : round) h(args...);
    }

    std::size_t Count() const { return _handlers.size(); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace cq
