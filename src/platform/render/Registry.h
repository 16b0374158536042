#pragma once
// Every live instance of a component class, for the systems that walk them each
// frame (renderer, visibility, UI). Instances add themselves on construction and
// leave on destruction, so the list never holds a dangling entry.
#include <cstddef>
#include <vector>

namespace host {

template <class T>
class Registered {
    using Entries = std::vector<Registered*>;

public:
    Registered() { add(); }
    Registered(const Registered&) { add(); }
    Registered& operator=(const Registered&) { return *this; }
    ~Registered() {
        auto& v = list();
        const std::size_t i = index_;
        v[i] = v.back();
        v[i]->index_ = i;
        v.pop_back();
    }

    /// The instances as T, for range-for. The list keeps base pointers and
    /// turns them into T only here, once each object is fully built: the base
    /// constructor that registers it runs before T exists.
    class List {
    public:
        class iterator {
        public:
            explicit iterator(typename Entries::const_iterator it) : it_(it) {}
            T* operator*() const { return static_cast<T*>(*it_); }
            iterator& operator++() {
                ++it_;
                return *this;
            }
            bool operator==(const iterator& o) const { return it_ == o.it_; }
            bool operator!=(const iterator& o) const { return it_ != o.it_; }

        private:
            typename Entries::const_iterator it_;
        };
        explicit List(const Entries& v) : v_(&v) {}
        iterator begin() const { return iterator(v_->begin()); }
        iterator end() const { return iterator(v_->end()); }
        std::size_t size() const { return v_->size(); }
        bool empty() const { return v_->empty(); }

    private:
        const Entries* v_;
    };

    /// All instances, in no particular order.
    static List all() { return List(list()); }

private:
    void add() {
        index_ = list().size();
        list().push_back(this);
    }
    static Entries& list() {
        static Entries v;
        return v;
    }
    std::size_t index_ = 0;
};

} // namespace host
