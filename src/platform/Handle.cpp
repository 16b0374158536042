/*
 * Hands out the slots that tell live objects from destroyed ones, and retargets copied handles
 * after a clone. Each Object takes a slot and generation from one shared table, and its destructor
 * raises the generation before the slot is reused.
 */
#include "platform/Handle.h"

#include <algorithm>

namespace host {
namespace {
struct SlotTable {
    std::vector<std::uint32_t> gens{0};  // slot 0 is never handed out
    std::vector<std::uint32_t> free;
};
SlotTable& table() {
    static SlotTable t;
    return t;
}
std::pair<std::uint32_t, std::uint32_t> acquire() {
    auto& t = table();
    if (!t.free.empty()) {
        auto s = t.free.back();
        t.free.pop_back();
        return {s, t.gens[s]};
    }
    t.gens.push_back(1);
    return {static_cast<std::uint32_t>(t.gens.size() - 1), 1};
}
} // namespace

constinit thread_local CloneRemap* CloneRemap::active_ = nullptr;

Object::Object() { std::tie(slot_, gen_) = acquire(); }
Object::Object(const Object&) : Object() {}
Object::~Object() {
    auto& t = table();
    // A handle to slot 5 at generation 1 stops matching once this makes it 2; the slot's next
    // owner gets 2.
    ++t.gens[slot_];
    t.free.push_back(slot_);
}
bool Object::alive(std::uint32_t slot, std::uint32_t gen) {
    auto& t = table();
    return slot < t.gens.size() && t.gens[slot] == gen && gen != 0;
}

CloneRemap::CloneRemap() : previous_(active_) { active_ = this; }
CloneRemap::~CloneRemap() { active_ = previous_; }

void CloneRemap::forget(RefBase* r) {
    // Temporaries die soon after they are copied: search from the back.
    auto it = std::find(copied_.rbegin(), copied_.rend(), r);
    // A reverse iterator's base() lies one element further on, hence the next().
    if (it != copied_.rend()) copied_.erase(std::next(it).base());
}

void CloneRemap::apply() {
    active_ = previous_;  // retargeting must not record anything
    for (RefBase* r : copied_) {
        auto it = map_.find(r->ptr_);
        // The map goes by address alone, so object() confirms that the target still lives. Handles
        // to things that were not cloned keep their target.
        if (it != map_.end() && r->object()) r->reset(it->second);
    }
    copied_.clear();
    active_ = this;
}

} // namespace host
