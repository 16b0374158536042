/*
 * Builds small physics scenes in code and records which objects touch. A test creates a
 * PhysicsFixture, adds boxes, spheres or the runner's capsule, attaches a ContactLog with listen()
 * and moves time on with steps(). All logs of one fixture append to its single `log` vector, in
 * the order the hooks arrive, and take() hands over what has gathered and starts afresh. Gravity
 * is not set here, so a test that depends on it calls setGravity itself.
 */
#pragma once
// A real engine with the Bullet world and an empty scene; one fixed step per
// frame. Objects made here go live at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

/// Writes every contact and trigger hook it receives, as "<who>.<hook>:<tag>/<name>".
class ContactLog : public host::Component {
public:
    // Keeps a pointer to the caller's vector, which must outlive this component.
    ContactLog(std::vector<std::string>& out, std::string who) : out_(&out), who_(std::move(who)) {}
    void onCollisionEnter(const host::Collision& c) override { add("enter", c.gameObject); last = c; }
    void onCollisionStay(const host::Collision& c) override { add("stay", c.gameObject); last = c; }
    void onCollisionExit(const host::Collision& c) override { add("exit", c.gameObject); }
    void onTriggerEnter(host::Collider& c) override { add("tenter", c.gameObject()); }
    void onTriggerStay(host::Collider& c) override { add("tstay", c.gameObject()); }
    void onTriggerExit(host::Collider& c) override { add("texit", c.gameObject()); }

    // The latest contact of an enter or stay hook, kept as plain values so that it can be read
    // after the hook has returned. Exit and trigger hooks leave it alone.
    struct Seen {
        host::vec3 point{0}, normal{0};
        bool hasBody = false;
        void operator=(const host::Collision& c) { point = c.point; normal = c.normal; hasBody = c.rigidbody != nullptr; }
    } last;

private:
    // For a log named "runner", a stay on the object "ground" tagged "mai" gives
    // "runner.stay:mai/ground".
    void add(const char* hook, const host::GameObject& o) { out_->push_back(who_ + "." + hook + ":" + o.tag + "/" + o.name); }
    std::vector<std::string>* out_;
    std::string who_;
};

struct PhysicsFixture {
    PhysicsFixture() {
        engine.setPhysics(host::makePhysicsWorld());
        engine.registerScene("fixture", [](host::Scene&) {});
        engine.loadScene("fixture");
    }
    host::Scene& scene() { return engine.scene(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
    // A moved-from vector has no guaranteed content, so clear() makes sure the next stretch starts
    // empty.
    std::vector<std::string> take() { auto out = std::move(log); log.clear(); return out; }

    // `pos` is the centre and `size` the full edge lengths. The box gets no Rigidbody; a test that
    // wants it to move adds one.
    host::GameObject& box(const std::string& name, const host::vec3& pos, const host::vec3& size, bool trigger = false,
                          const std::string& tag = "Untagged") {
        host::GameObject& o = scene().createObject(name);
        o.tag = tag;
        o.transform().setPosition(pos);
        auto& c = o.addComponent<host::BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return o;
    }
    host::GameObject& sphere(const std::string& name, const host::vec3& pos, float radius, bool trigger = false,
                             const std::string& tag = "Untagged") {
        host::GameObject& o = scene().createObject(name);
        o.tag = tag;
        o.transform().setPosition(pos);
        auto& c = o.addComponent<host::SphereCollider>();
        c.setRadius(radius);
        c.setTrigger(trigger);
        return o;
    }
    /// The runner's standing capsule on a body.
    host::GameObject& runner(const host::vec3& pos, bool gravity = true) {
        host::GameObject& o = scene().createObject("Player");
        o.tag = "Player";
        o.transform().setPosition(pos);
        auto& rb = o.addComponent<host::Rigidbody>();
        rb.setUseGravity(gravity);
        auto& cap = o.addComponent<host::CapsuleCollider>();
        // The height includes the round ends, so the capsule ends 0.08 + 1.77 / 2 = 0.965 below
        // the object's position. kGroundTop repeats these numbers and must change with them.
        cap.setCenter({0, -0.08f, 0});
        cap.setRadius(0.46f);
        cap.setHeight(1.77f);
        return o;
    }
    ContactLog& listen(host::GameObject& o, const std::string& who) { return o.addComponent<ContactLog>(log, who); }

    // Declared before the engine, so it is destroyed after it and outlives the ContactLog
    // components that point to it.
    std::vector<std::string> log;
    host::Engine engine;
};

using Lines = std::vector<std::string>;

/// Ground whose top face lies where the standing capsule of a runner at y = 0.8 ends.
constexpr float kGroundTop = 0.8f - 0.08f - 1.77f / 2;
