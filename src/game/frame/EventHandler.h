// A handler on the event bus: a callback taking the event's record and answering whether it handled it.
// Two handlers are the same when they name the same method of the same object, so a component unregisters
// with a freshly made handler for the method it registered.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace cq {

class EventArgs;

class EventHandler final {
public:
    // A method of an object (possibly declared in one of the object's bases): EventHandler(this, &Me::OnX).
    template <typename T, typename C, std::enable_if_t<std::is_base_of_v<C, T>, int> = 0>
    EventHandler(T* obj, bool (C::*method)(const EventArgs&))
        : _obj(static_cast<C*>(obj)), _invoke(&CallMethod<C, decltype(method)>), _type(&typeid(C)) {
        StoreMethod(method);
    }
    template <typename T, typename C, std::enable_if_t<std::is_base_of_v<C, T>, int> = 0>
    EventHandler(const T* obj, bool (C::*method)(const EventArgs&) const)
        : _obj(const_cast<C*>(static_cast<const C*>(obj))),
          _invoke(&CallConstMethod<C, decltype(method)>),
          _type(&typeid(C)) {
        StoreMethod(method);
    }

    // The same handler, with the method fixed at compile time so that a dispatch calls it directly:
    // EventHandler::Bind<&Me::OnX>(this). It compares equal to EventHandler(this, &Me::OnX).
    template <auto Method, typename T>
    static EventHandler Bind(T* obj) {
        using M = decltype(Method);
        static_assert(std::is_member_function_pointer_v<M>, "Bind takes a member function");
        EventHandler h(obj, Method);
        h._invoke = &CallBound<Method>;
        return h;
    }

    // A free function; its identity is its address.
    explicit EventHandler(bool (*fn)(const EventArgs&))
        : _obj(nullptr), _invoke(&CallFunction), _type(&typeid(fn)) {
        StoreMethod(fn);
    }

    // A callable object (a lambda, a functor) that the caller keeps alive while it is registered; its
    // identity is the object's address.
    template <typename F>
    static EventHandler Of(F& callable) {
        static_assert(std::is_invocable_r_v<bool, F&, const EventArgs&>, "a handler takes const EventArgs& and returns bool");
        return EventHandler(&callable, &CallCallable<F>, &typeid(F));
    }

    bool operator()(const EventArgs& args) const { return _invoke(*this, args); }

    bool operator==(const EventHandler& other) const {
        return _obj == other._obj && *_type == *other._type && std::memcmp(_method, other._method, kMethodSize) == 0;
    }
    bool operator!=(const EventHandler& other) const { return !(*this == other); }

    // Type and address of the handler, for log lines.
    std::string Describe() const;

private:
    using Invoker = bool (*)(const EventHandler&, const EventArgs&);
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    EventHandler(void* obj, Invoker invoke, const std::type_info* type) : _obj(obj), _invoke(invoke), _type(type) {}

    template <typename M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= kMethodSize && std::is_trivially_copyable_v<M>);
        std::memcpy(_method, &method, sizeof(M));
    }
    template <typename M>
    M LoadMethod() const {
        M method;
        std::memcpy(&method, _method, sizeof(M));
        return method;
    }

    template <typename C, typename M>
    static bool CallMethod(const EventHandler& h, const EventArgs& args) {
        return (static_cast<C*>(h._obj)->*h.LoadMethod<M>())(args);
    }
    template <typename C, typename M>
    static bool CallConstMethod(const EventHandler& h, const EventArgs& args) {
        return (static_cast<const C*>(h._obj)->*h.LoadMethod<M>())(args);
    }
    template <typename M> struct MethodOf;
    template <typename C> struct MethodOf<bool (C::*)(const EventArgs&)> { using Class = C; };
    template <typename C> struct MethodOf<bool (C::*)(const EventArgs&) const> { using Class = const C; };

    // The stored object is the method's class subobject, as the constructors above store it.
    template <auto Method>
    static bool CallBound(const EventHandler& h, const EventArgs& args) {
        using C = typename MethodOf<decltype(Method)>::Class;
        return (static_cast<C*>(h._obj)->*Method)(args);
    }
    static bool CallFunction(const EventHandler& h, const EventArgs& args) {
        return h.LoadMethod<bool (*)(const EventArgs&)>()(args);
    }
    template <typename F>
    static bool CallCallable(const EventHandler& h, const EventArgs& args) {
        return (*static_cast<F*>(h._obj))(args);
    }

    void* _obj;
    Invoker _invoke;
    const std::type_info* _type;
    alignas(void*) unsigned char _method[kMethodSize] = {};
};

}  // namespace cq
