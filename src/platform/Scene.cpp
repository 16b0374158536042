/*
 * Carries a scene's objects and components from creation to destruction and calls their hooks on
 * the way. syncComponent is the centre: it compares the state a component should have with the one
 * it has and fires the create, enable and disable hooks. An enabled component waits in the start
 * queue, then enlist puts it in the per-phase lists that walk goes through in creation order.
 * Destruction is queued: flushDestroyed runs the hooks, purges the lists of raw pointers and only
 * then frees memory. Hooks can call back into the scene, so flags are set before calls and many
 * loops go by index.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"

namespace host {

Scene::~Scene() { clear(); }

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) {
        o.transform_.setParent(&parent->transform_, false);
    }
    o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
    // While a build is open the object stays not live, so syncComponent returns early for its
    // components until closeBuild.
    if (buildDepth_ > 0) pendingLive_.emplace_back(o);
    else o.live_ = true;
    return o;
}

void Scene::onComponentAdded(Component& c) {
    // Orders only grow and are not reused, which keeps components_ sorted; enlist and walk rely on
    // that.
    c.order_ = nextOrder_++;
    components_.push_back(&c);
    if (c.owner_->live_) syncComponent(c);
}

void Scene::closeBuild() {
    if (--buildDepth_ > 0) return;
    // Everything built in this scope goes live together, in creation order.
    auto pending = std::move(pendingLive_);
    // A moved-from vector has no guaranteed content; clearing it gives hooks that open builds of
    // their own an empty list.
    pendingLive_.clear();
    // Two passes: a hook run for the first object already finds the others live.
    for (auto& r : pending)
        if (GameObject* o = r.get()) o->live_ = true;
    for (auto& r : pending)
        if (GameObject* o = r.get(); o && o->activeInHierarchy_)
            for (std::size_t i = 0; i < o->components_.size(); ++i) syncComponent(*o->components_[i]);
}

void Scene::stopInactiveTasks() { engine().tasks().stopInactive(); }

void Scene::syncComponent(Component& c) {
    GameObject& o = *c.owner_;
    if (c.destroying_ || !o.live_) return;
    const bool active = o.activeInHierarchy_;
    if (active && !c.created_) {
        // Set before the hook, so that a sync from inside onCreate does not create it twice.
        c.created_ = true;
        c.onCreate();
        if (c.destroying_) return;
    }
    // The active flag is read again because onCreate may have deactivated the object.
    const bool want = active && o.activeInHierarchy_ && c.enabled_ && !o.destroying_;
    if (want && !c.live_) {
        c.live_ = true;
        // Only a component that has started before rejoins the phases here; a new one is enlisted
        // by startPending.
        if (c.started_) enlist(c);
        c.onEnable();
        // One queue entry is enough however often the component is toggled before it starts.
        if (!c.started_ && !c.queuedStart_) {
            c.queuedStart_ = true;
            startQueue_.emplace_back(c);
        }
    } else if (!want && c.live_) {
        c.live_ = false;
        // The lists are not touched here, since a walk may be in progress; walk skips the entry
        // until compactPhases drops it.
        phasesStale_ = true;
        c.onDisable();
    }
}

void Scene::enlist(Component& c) {
    for (std::uint8_t p = 0; p < 3; ++p) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << p);
        // A component disabled and enabled again within a frame is still listed; its listed_ bit
        // prevents a second entry.
        if (!(c.hooks_ & bit) || (c.listed_ & bit)) continue;
        c.listed_ |= bit;
        Phase& phase = phases_[p];
        auto& v = phase.items;
        if (v.empty() || v.back()->order_ < c.order_) {
            v.push_back(&c);
            continue;
        }
        // With orders 2, 5, 9 in the list, order 7 goes in at index 2. If 9 was being called
        // (cursor 2), the cursor moves to 3, so 9 is not called twice; if 5 was, 7 comes next in
        // the same walk.
        const auto at = std::upper_bound(v.begin(), v.end(), c.order_, [](std::uint64_t o, const Component* e) { return o < e->order_; });
        const auto index = static_cast<std::size_t>(at - v.begin());
        v.insert(at, &c);
        // Earlier than the one being called: its turn in this walk has passed.
        if (phase.walking && index <= phase.cursor) ++phase.cursor;
    }
}

void Scene::compactPhases() {
    if (!phasesStale_) return;
    phasesStale_ = false;
    for (std::uint8_t p = 0; p < 3; ++p) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << p);
        std::erase_if(phases_[p].items, [bit](Component* c) {
            if (c->live_ && c->started_ && (c->hooks_ & bit)) return false;
            // Clearing the bit lets enlist add the component again later.
            c->listed_ &= static_cast<std::uint8_t>(~bit);
            return true;
        });
    }
}

void Scene::walk(Phase& phase, std::uint8_t hook, void (Component::*call)()) {
    // Only the components that existed when the walk began take part.
    phase.limit = nextOrder_;
    phase.walking = true;
    for (phase.cursor = 0; phase.cursor < phase.items.size(); ++phase.cursor) {
        Component* c = phase.items[phase.cursor];
        // The list is sorted by order, so the first entry at the limit ends the walk: with a limit
        // of 10, orders 0 to 9 take part.
        if (c->order_ >= phase.limit) break;
        // Checked at each turn, because an earlier call in this walk may have disabled the
        // component.
        if (!c->live_ || !c->started_ || !(c->hooks_ & hook)) continue;
        (c->*call)();
        if (!(c->hooks_ & hook)) phasesStale_ = true;
    }
    phase.walking = false;
}

// Covers only the object's own components; refreshActive does the descent to the children.
void Scene::syncTree(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) syncComponent(*o.components_[i]);
}

void Scene::refreshActive(GameObject& o, bool parentActive, bool& deactivated) {
    const bool now = o.activeSelf_ && parentActive && !o.destroying_;
    const bool changed = now != o.activeInHierarchy_;
    // Stored before syncTree, because syncComponent reads it.
    o.activeInHierarchy_ = now;
    if (changed && o.live_) {
        // Only ever raised here, so one flag can gather the result of a whole tree.
        if (!now) deactivated = true;
        syncTree(o);
    }
    // Children may be re-parented by a hook: walk a copy, kept on one list
    // that every level shares (each takes back what it added).
    const std::size_t from = walkStack_.size();
    walkStack_.insert(walkStack_.end(), o.transform_.children().begin(), o.transform_.children().end());
    const std::size_t to = walkStack_.size();
    // Indexed because the recursion may reallocate the list. The flag is read from the object, not
    // from `now`, since a hook may have changed it meanwhile.
    for (std::size_t i = from; i < to; ++i) refreshActive(walkStack_[i]->gameObject(), o.activeInHierarchy_, deactivated);
    walkStack_.resize(from);
}

GameObject& Scene::cloneTree(GameObject& src, GameObject* parent, CloneRemap& remap) {
    GameObject& dst = createObject(src.name, parent);
    dst.tag = src.tag;
    dst.layer = src.layer;
    dst.activeSelf_ = src.activeSelf_;
    // createObject worked this out before the source's own active flag was copied, so it is worked
    // out again.
    dst.activeInHierarchy_ = dst.activeSelf_ && (!parent || parent->activeInHierarchy_);
    dst.transform_.setLocalPosition(src.transform_.localPosition());
    dst.transform_.setLocalRotation(src.transform_.localRotation());
    dst.transform_.setLocalScale(src.transform_.localScale());
    remap.map(&src, &dst);
    for (auto& c : src.components_) {
        if (!c->cloner_ || c->destroying_) continue;
        Component* copy = c->cloner_(*c);
        // Keeps the copy clonable in its turn.
        copy->cloner_ = c->cloner_;
        remap.map(c.get(), copy);
        dst.attach(std::unique_ptr<Component>(copy));
    }
    auto children = src.transform_.children();
    for (Transform* t : children) cloneTree(t->gameObject(), &dst, remap);
    return dst;
}

GameObject& Scene::instantiate(const Template& t, GameObject* parent) {
    Build build(*this);
    GameObject* root = nullptr;
    if (GameObject* live = t.live()) {
        CloneRemap remap;
        root = &cloneTree(*live, parent, remap);
        // Runs once the whole tree is mapped, so a handle to an object cloned later is found too,
        // and before the build closes and hooks run.
        remap.apply();
    } else {
        root = &t.builder()(*this);
        if (parent) root->transform_.setParent(&parent->transform_, false);
    }
    root->name += "(Clone)";
    return *root;
}

GameObject& Scene::instantiate(const Template& t, const vec3& pos, const quat& rot, GameObject* parent) {
    // Makes the inner build a nested one, so onCreate already sees the final position and
    // rotation.
    Build build(*this);
    GameObject& o = instantiate(t, parent);
    o.transform_.setPosition(pos);
    o.transform_.setRotation(rot);
    return o;
}

void Scene::destroy(GameObject& obj, float delay) {
    if (delay > 0) {
        delayed_.push_back({Ref<GameObject>(obj), engine().time().time() + delay});
        return;
    }
    destroyQueue_.emplace_back(obj);
}

void Scene::destroy(Component& c) { componentDestroyQueue_.emplace_back(c); }

GameObject* Scene::find(std::string_view name) const {
    // Destroyed objects stay in the list until flushDestroyed frees them, hence the test.
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::findAny(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag == tag) return o.get();
    return nullptr;
}

void Scene::fixedUpdate() { walk(phases_[0], Component::kFixedHook, &Component::fixedUpdate); }

void Scene::startPending() {
    // The count is fixed: components queued by a start hook land behind it and wait for the next
    // call.
    const std::size_t n = startQueue_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        c->queuedStart_ = false;
        if (c->live_ && !c->started_) {
            // Set before start(), so a component that disables and enables itself in there is not
            // queued to start again.
            c->started_ = true;
            enlist(*c);
            c->start();
        } else if (!c->started_) {
            // Disabled before it started: it starts when it is enabled again.
        }
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scene::update() { walk(phases_[1], Component::kUpdateHook, &Component::update); }

void Scene::lateUpdate() { walk(phases_[2], Component::kLateHook, &Component::lateUpdate); }

void Scene::applicationPause(bool paused) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c->live_) c->onApplicationPause(paused);
}

void Scene::destroyComponentNow(Component& c) {
    if (c.destroying_) return;
    // live_ goes first, so a sync from inside onDisable does not call the hook again.
    if (c.live_) { c.live_ = false; c.onDisable(); }
    c.destroying_ = true;
    phasesStale_ = true;
    // onDestroy pairs with onCreate: a component that was never active gets neither.
    if (c.created_) c.onDestroy();
    // Task states hold a raw pointer to their owner, so they must end before the component is
    // freed.
    engine().tasks().stopOwnedBy(c);
    compactNeeded_ = true;
}

void Scene::destroyNow(GameObject& o) {
    if (o.destroying_) return;
    // Marked first, so a hook that leads back here returns at once.
    o.destroying_ = true;
    // Children first, so a parent's onDestroy finds them already gone.
    auto children = o.transform_.children();
    for (Transform* t : children) destroyNow(t->gameObject());
    for (auto& c : o.components_) destroyComponentNow(*c);
    o.activeInHierarchy_ = false;
    compactNeeded_ = true;
}

void Scene::flushDestroyed(double now) {
    // The index stays put after an erase, as the next entry slides into its place.
    for (std::size_t i = 0; i < delayed_.size();) {
        if (!delayed_[i].obj) { delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i)); continue; }
        if (delayed_[i].due <= now + 1e-9) {
            destroyQueue_.push_back(delayed_[i].obj);
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        } else ++i;
    }
    // onDestroy hooks may destroy more: loop until the queues are empty.
    // The queues are swapped with lists kept for it, so that none loses its room.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Hooks then append to the other pair of lists, not to the ones being looped over, and the
        // next round takes those up.
        destroyingObjects_.swap(destroyQueue_);
        destroyingComponents_.swap(componentDestroyQueue_);
        for (auto& r : destroyingComponents_)
            if (Component* c = r.get()) destroyComponentNow(*c);
        for (auto& r : destroyingObjects_)
            if (GameObject* o = r.get()) destroyNow(*o);
        destroyingObjects_.clear();
        destroyingComponents_.clear();
    }
    // Before anything is freed: the phase lists may still name it.
    compactPhases();
    if (!compactNeeded_) return;
    compactNeeded_ = false;
    // Reads both the component and its owner, so it must come before either is freed.
    std::erase_if(components_, [](Component* c) { return c->destroying_ || c->owner_->destroying_; });
    for (auto& o : objects_) {
        if (o->destroying_) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroying_; });
    }
    // Unlink destroyed objects from surviving parents, then free them.
    for (auto& o : objects_) {
        if (!o->destroying_) continue;
        Transform* p = o->transform_.parent();
        // A parent that is itself being destroyed needs no unlinking, as it is freed below.
        if (p && !p->gameObject().destroying_) {
            auto& s = p->children_;
            s.erase(std::remove(s.begin(), s.end(), &o->transform_), s.end());
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

void Scene::clear() {
    // Roots only; destroyNow reaches the rest through the children.
    for (auto& o : objects_)
        if (!o->transform_.parent()) destroyNow(*o);
    // Hooks may have queued more destruction; it is dropped, as everything goes now.
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayed_.clear();
    startQueue_.clear();
    // The raw pointers are dropped before objects_ frees what they point to.
    for (Phase& p : phases_) p.items.clear();
    components_.clear();
    objects_.clear();
}

} // namespace host
