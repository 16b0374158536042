#pragma once
// What an interface element calls: a component's member, held through a
// handle so that a cloned element calls the clone's component (cloning remaps
// handles into the cloned tree), and that nothing is called once the component
// is gone. A plain function can be bound too, for calls with no owner.
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace ui {

template <class... Args>
class Binding {
public:
    Binding() = default;
    /// `member` of `target`; `target` may be a class derived from the member's.
    template <class T, class C, class R>
        requires std::is_base_of_v<C, T> && std::is_base_of_v<host::Component, T>
    Binding(T& target, R (C::*member)(Args...))
        : target_(static_cast<host::Component*>(&target)), call_(&callMember<T, R (C::*)(Args...)>) {
        static_assert(sizeof(member) <= sizeof(Member) && std::is_trivially_copyable_v<decltype(member)>);
        std::memcpy(member_.bytes, &member, sizeof(member));
    }
    Binding(void (*function)(Args...)) : function_(function) {}

    /// Something to call: a function, or a member of a component still alive.
    explicit operator bool() const { return function_ || (call_ && target_); }
    void operator()(Args... args) const {
        if (function_) {
            function_(args...);
        } else if (host::Component* c = target_.get(); c && call_) {
            call_(*c, member_, args...);
        }
    }
    /// The component whose member is called (null for a function or a dead one).
    host::Component* target() const { return target_.get(); }

private:
    // The member pointer's bytes; the caller below reads them back as the
    // type they were made from.
    struct Member {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};
    };
    template <class T, class M>
    static void callMember(host::Component& c, const Member& stored, Args... args) {
        M m;
        std::memcpy(&m, stored.bytes, sizeof(m));
        (static_cast<T&>(c).*m)(args...);
    }

    host::Ref<host::Component> target_;
    Member member_;
    void (*call_)(host::Component&, const Member&, Args...) = nullptr;
    void (*function_)(Args...) = nullptr;
};

/// The bindings an element calls, in the order they were added.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(Binding<Args...> b) { add(b); }
    Event(std::initializer_list<Binding<Args...>> bs) : bindings_(bs) {}

    void add(const Binding<Args...>& b) { bindings_.push_back(b); }
    void clear() { bindings_.clear(); }
    const std::vector<Binding<Args...>>& bindings() const { return bindings_; }

    /// At least one binding can be called.
    explicit operator bool() const {
        for (const auto& b : bindings_)
            if (b) return true;
        return false;
    }
    void operator()(Args... args) const {
        // By index and by copy: a call may add to or replace this event's list.
        for (std::size_t i = 0; i < bindings_.size(); ++i) {
            const Binding<Args...> b = bindings_[i];
            b(args...);
        }
    }

private:
    std::vector<Binding<Args...>> bindings_;
};

} // namespace ui
