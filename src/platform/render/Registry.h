#pragma once
// Every live instance of a component class, for the systems that walk them each
// frame (renderer, visibility, UI). Instances add themselves on construction and
// leave on destruction, so the list never holds a dangling entry.
#include <cstddef>
#include <vector>

namespace host {

template <class T>
class Registered {
public:
    Registered() { add(); }
    Registered(const Registered&) { add(); }
    Registered& operator=(const Registered&) { return *this; }
    ~Registered() {
        auto& v = list();
        const std::size_t i = index_;
        v[i] = v.back();
        static_cast<Registered*>(v[i])->index_ = i;
        v.pop_back();
    }

    /// All instances, in no particular order.
    static const std::vector<T*>& all() { return list(); }

private:
    void add() {
        index_ = list().size();
        list().push_back(static_cast<T*>(this));
    }
    static std::vector<T*>& list() {
        static std::vector<T*> v;
        return v;
    }
    std::size_t index_ = 0;
};

} // namespace host
