#pragma once
// Class-wide values: the statics a game class shares between its instances
// (`Playermuving::isplay`, `Makesupway::makemap`, ...).
//
// How to declare one: write the type inside `host::ClassValue<...>` and give
// the load value once, where it is declared:
//
//     class Makesupway : public host::Component {
//     public:
//         static inline host::ClassValue<bool> isnewgame{false};
//         static inline host::ClassValue<host::Ref<Makesupway>> makemap;
//     };
//
// Use it as the plain value (`if (isnewgame)`, `speed * dt`, `coin += 2`,
// `makemap->...`, `makemap = this`). Constructing an engine puts every one back
// to its load value, so each engine (a test, a scenario script) starts as the
// program does; loading a scene again keeps them, as the game expects. Never
// reset them by hand in tests. Where a template wants the plain type
// (`std::max(speed, 2.f)`), write `speed.value()` or a cast.
#include <type_traits>
#include <utility>
#include <vector>

namespace host {

/// Every class-wide value of the program, in declaration order.
class ClassValues {
public:
    /// Puts every class-wide value back to its load value (the engine calls this
    /// when it is constructed).
    static void resetAll();

    // Called by ClassValue only: `value` is the ClassValue itself.
    using Reset = void (*)(void*);
    static void add(void* value, Reset reset);
    static void remove(void* value);

private:
    struct Entry {
        void* value;
        Reset reset;
    };
    static std::vector<Entry>& entries();
};

/// A class-wide value of a plain type (number, flag): converts to and assigns
/// from the type.
template <class T, bool = std::is_class_v<T>>
class ClassValue {
public:
    ClassValue() : ClassValue(T{}) {}
    explicit ClassValue(T load) : load_(load), value_(load) {
        ClassValues::add(this, [](void* p) { static_cast<ClassValue*>(p)->reset(); });
    }
    ~ClassValue() { ClassValues::remove(this); }
    /// A copy (a lambda returning the value) is a value of its own.
    ClassValue(const ClassValue& o) : ClassValue(o.value_) {}

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& value() { return value_; }
    const T& value() const { return value_; }

    ClassValue& operator=(const T& v) { value_ = v; return *this; }
    ClassValue& operator=(const ClassValue& o) { value_ = o.value_; return *this; }
    template <class U> ClassValue& operator+=(const U& v) { value_ += v; return *this; }
    template <class U> ClassValue& operator-=(const U& v) { value_ -= v; return *this; }
    template <class U> ClassValue& operator*=(const U& v) { value_ *= v; return *this; }
    template <class U> ClassValue& operator/=(const U& v) { value_ /= v; return *this; }
    ClassValue& operator++() { ++value_; return *this; }
    ClassValue& operator--() { --value_; return *this; }
    T operator++(int) { return value_++; }
    T operator--(int) { return value_--; }

    /// Back to the load value.
    void reset() { value_ = load_; }

private:
    const T load_;
    T value_;
};

/// A class-wide value of a class type (a handle, a vector): it is that type,
/// with every member of it.
template <class T>
class ClassValue<T, true> : public T {
public:
    ClassValue() : ClassValue(T{}) {}
    explicit ClassValue(T load) : T(load), load_(std::move(load)) {
        ClassValues::add(this, [](void* p) { static_cast<ClassValue*>(p)->reset(); });
    }
    ~ClassValue() { ClassValues::remove(this); }
    ClassValue(const ClassValue& o) : ClassValue(static_cast<const T&>(o)) {}

    T& value() { return *this; }
    const T& value() const { return *this; }

    template <class U, class = std::enable_if_t<std::is_assignable_v<T&, U&&>>>
    ClassValue& operator=(U&& v) { T::operator=(std::forward<U>(v)); return *this; }
    ClassValue& operator=(const ClassValue& o) { T::operator=(static_cast<const T&>(o)); return *this; }

    /// Back to the load value.
    void reset() { T::operator=(load_); }

private:
    const T load_;
};

} // namespace host
