#pragma once
// Handles to scene objects and components. A handle remembers the generation of
// the slot it points at, so a handle to something destroyed reads as empty.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace host {

/// Base of everything a handle can point at (scene objects and components).
/// Each live instance owns one slot; destroying it bumps the slot's generation.
class Object {
public:
    Object();
    Object(const Object&);            // a copy is a new object with its own slot
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return gen_; }
    /// True while the slot still holds this instance.
    static bool alive(std::uint32_t slot, std::uint32_t gen);

private:
    std::uint32_t slot_;
    std::uint32_t gen_;
};

class RefBase;

/// While a tree is cloned, every handle copied along with its components is
/// recorded so that handles into the original tree can be pointed into the clone.
class CloneRemap {
public:
    CloneRemap();
    ~CloneRemap();
    CloneRemap(const CloneRemap&) = delete;
    CloneRemap& operator=(const CloneRemap&) = delete;

    void map(const Object* from, Object* to) { map_[from] = to; }
    /// Points every recorded handle at the clone of its target, where there is one.
    void apply();

    static CloneRemap* active() { return active_; }
    void record(RefBase* r) { copied_.push_back(r); }
    void forget(RefBase* r);

private:
    std::unordered_map<const Object*, Object*> map_;
    std::vector<RefBase*> copied_;
    CloneRemap* previous_;
    // constinit: no thread-local init wrapper to call on each access (and GCC 12
    // under UBSan misreads that wrapper's test as a null address).
    static constinit thread_local CloneRemap* active_;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* o) { reset(o); }
    RefBase(const RefBase& o) : ptr_(o.ptr_), slot_(o.slot_), gen_(o.gen_) {
        if (auto* c = CloneRemap::active()) c->record(this);
    }
    RefBase& operator=(const RefBase& o) {
        ptr_ = o.ptr_; slot_ = o.slot_; gen_ = o.gen_;
        if (auto* c = CloneRemap::active()) c->record(this);
        return *this;
    }
    ~RefBase() {
        if (auto* c = CloneRemap::active()) c->forget(this);
    }

    void reset(Object* o = nullptr) {
        ptr_ = o;
        slot_ = o ? o->slot() : 0;
        gen_ = o ? o->generation() : 0;
    }
    Object* object() const { return ptr_ && Object::alive(slot_, gen_) ? ptr_ : nullptr; }

private:
    friend class CloneRemap;
    Object* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

/// A non-owning handle to a scene object or component; reads as null once the
/// target is destroyed. Store these, never raw pointers, across frames.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* t) : RefBase(const_cast<Object*>(static_cast<const Object*>(t))) {}
    Ref(T& t) : Ref(&t) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& u) : RefBase(u) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
};

} // namespace host
