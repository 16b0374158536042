// Every pattern can be run through, and every coin of its layout can be taken,
// by a runner that may change lanes, jump and roll at the speed of a run. The
// obstacles are the real templates: their box colliders, as the scene places them.
#include <cmath>
#include <map>
#include <tuple>

#include "platform/physics/Physics.h"
#include "TrackFixture.h"

namespace {

using host::vec3;

// The runner as the game moves it (its capsule, jump, roll and lane change).
constexpr float kSpeed = 16;          // units/s, the speed a run settles at
constexpr float kDz = 0.25f;          // one simulation step along the track
constexpr float kDt = kDz / kSpeed;
constexpr float kStand = 1.77f, kLow = 1.0f, kRadius = 0.46f;
constexpr float kJumpSpeed = 15, kGravity = 40, kRollDrop = 20, kRoofHop = 5;
constexpr float kSideSpeed = 20;
// The runner's ground: where its standing capsule's bottom is with the object at 0.8.
constexpr float kGround = 0.8f - 0.08f - kStand / 2;
constexpr int kRollSteps = static_cast<int>(0.5f / kDt);
constexpr float kClimb = 0.35f;       // what a forward step rides up (ramp slopes)
constexpr int kDecideEvery = 4;       // a player acts at most once per unit

struct Box {
    vec3 centre;
    host::quat rot;
    vec3 half;
    std::string tag;
    vec3 lo, hi;  // world bounds, for a quick reject
};

struct Span { float bottom, top; bool walkable; };

/// Heights a vertical line at (x, z) spends inside the box, if any.
bool crossing(const Box& b, float x, float z, Span& out) {
    const host::quat inv = glm::inverse(b.rot);
    const vec3 a = inv * (vec3(x, 0, z) - b.centre);
    const vec3 d = inv * vec3(0, 1, 0);
    float t0 = -1e9f, t1 = 1e9f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (std::abs(a[i]) > b.half[i]) return false;
            continue;
        }
        float lo = (-b.half[i] - a[i]) / d[i], hi = (b.half[i] - a[i]) / d[i];
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
    }
    if (t0 > t1) return false;
    // Roofs and ramps are run on; touching any other part kills or bumps.
    const bool walkable = b.tag == "headship" || b.tag == "upcamera" || b.tag == "mai" || b.tag == "taungang" || b.tag == "wall";
    out = {t0, t1, walkable};
    return true;
}

struct World {
    std::vector<Box> boxes;

    void collect(host::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto* c : o.getComponents<host::BoxCollider>()) {
            if (c->isTrigger() || !c->enabled()) continue;
            const auto& t = o.transform();
            Box b{t.transformPoint(c->center()), t.rotation(), c->size() / 2.f, o.tag, vec3(0), vec3(0)};
            const glm::mat3 r = glm::mat3_cast(b.rot);
            vec3 ext(0);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) ext[i] += std::abs(r[j][i]) * b.half[j];
            b.lo = b.centre - ext;
            b.hi = b.centre + ext;
            boxes.push_back(b);
        }
        for (host::Transform* ch : o.transform().children()) collect(ch->gameObject());
    }
    /// Solid spans under the runner's footprint at (x, z).
    template <class F> void spans(float x, float z, float reach, F f) const {
        for (const Box& b : boxes) {
            if (z + reach < b.lo.z || z - reach > b.hi.z || x + reach < b.lo.x || x - reach > b.hi.x) continue;
            for (float dx : {-reach, 0.f, reach})
                for (float dz : {-reach, 0.f, reach}) {
                    Span s;
                    if (crossing(b, x + dx, z + dz, s)) f(s);
                }
        }
    }
};

struct State {
    float x;
    int lane, target;  // lane index 0..2; a lane change runs while they differ
    float y, vy;       // bottom of the capsule and its vertical speed
    bool grounded;
    int roll;          // steps of rolling left
    bool operator<(const State& o) const {
        auto k = [](const State& s) {
            return std::make_tuple(std::lround(s.x * 16), s.target, std::lround(s.y * 10), std::lround(s.vy),
                                   s.grounded, s.roll);
        };
        return k(*this) < k(o);
    }
};

constexpr float kLaneX[3] = {-2.5f, 0, 2.5f};

/// One step forward; false when the runner hits something.
bool step(const World& w, State& s, float z) {
    if (s.lane != s.target) {
        const float goal = kLaneX[s.target];
        const float dx = kSideSpeed * kDt;
        s.x = std::abs(goal - s.x) <= dx ? goal : s.x + (goal > s.x ? dx : -dx);
        if (s.x == goal) s.lane = s.target;
    }
    const float before = s.y;
    if (!s.grounded) {
        s.vy -= kGravity * kDt;
        s.y += s.vy * kDt;
    }
    if (s.roll > 0) --s.roll;
    // What can be stood on: the ground, and tops no higher than a forward step rides up.
    float support = kGround;
    w.spans(s.x, z, 0.3f, [&](Span sp) {
        if (sp.walkable && sp.top <= std::max(before, s.y) + kClimb) support = std::max(support, sp.top);
    });
    if (s.y <= support + 1e-3f && s.vy <= 0) {
        s.y = support;
        s.vy = 0;
        s.grounded = true;
    } else if (s.grounded && support < s.y - 0.05f) {
        s.grounded = false;  // ran off an edge
    }
    const float height = s.roll > 0 ? kLow : kStand;
    bool hit = false;
    w.spans(s.x, z, kRadius - 0.06f, [&](Span sp) {
        // A roof or ramp the feet ride over is ground; anything else touched is a hit.
        const float reach = sp.walkable ? s.y + kClimb : s.y - 0.05f;
        if (sp.top > reach && sp.bottom < s.y + height) hit = true;
    });
    return !hit;
}

/// The moves a player may make now.
std::vector<State> choices(const State& s) {
    std::vector<State> out{s};
    if (s.grounded) {
        State j = s;
        j.grounded = false;
        j.vy = kJumpSpeed;
        out.push_back(j);
    }
    if (s.roll == 0 && s.lane == s.target) {
        State r = s;
        r.roll = kRollSteps;
        if (!r.grounded) r.vy = -kRollDrop;
        out.push_back(r);
    }
    if (s.lane == s.target)
        for (int d : {-1, 1}) {
            const int t = s.lane + d;
            if (t < 0 || t > 2) continue;
            State c = s;
            c.target = t;
            // A lane change from a roof gives a small hop.
            if (c.grounded && c.y > 3.9f - 0.8f + kGround && c.y < 4.3f - 0.8f + kGround) {
                c.grounded = false;
                c.vy = kRoofHop;
            }
            out.push_back(c);
        }
    return out;
}

struct Reach {
    bool through = false;
    std::vector<std::vector<State>> alive;  // per step, the states on some way through
};

Reach search(const World& w, float zStart, float zEnd, int startLane) {
    const int steps = static_cast<int>((zEnd - zStart) / kDz);
    std::vector<std::vector<State>> layers(static_cast<std::size_t>(steps) + 1);
    std::vector<std::vector<std::pair<int, int>>> edges(static_cast<std::size_t>(steps) + 1);  // (from, to)
    layers[0].push_back({kLaneX[startLane], startLane, startLane, kGround, 0, true, 0});
    for (int i = 0; i < steps; ++i) {
        std::map<State, int> next;
        const float z = zStart + kDz * static_cast<float>(i + 1);
        for (int from = 0; from < static_cast<int>(layers[static_cast<std::size_t>(i)].size()); ++from) {
            const State& s = layers[static_cast<std::size_t>(i)][static_cast<std::size_t>(from)];
            const auto options = i % kDecideEvery == 0 ? choices(s) : std::vector<State>{s};
            for (State n : options) {
                if (!step(w, n, z)) continue;
                auto [it, added] = next.emplace(n, static_cast<int>(layers[static_cast<std::size_t>(i) + 1].size()));
                if (added) layers[static_cast<std::size_t>(i) + 1].push_back(n);
                edges[static_cast<std::size_t>(i) + 1].push_back({from, it->second});
            }
        }
    }
    Reach r;
    std::vector<char> ok(layers.back().size(), 1);
    r.through = !layers.back().empty();
    r.alive.resize(layers.size());
    for (int i = steps; i >= 0; --i) {
        auto& layer = layers[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < layer.size(); ++k)
            if (ok[k]) r.alive[static_cast<std::size_t>(i)].push_back(layer[k]);
        if (i == 0) break;
        std::vector<char> prev(layers[static_cast<std::size_t>(i) - 1].size(), 0);
        for (auto [from, to] : edges[static_cast<std::size_t>(i)])
            if (ok[static_cast<std::size_t>(to)]) prev[static_cast<std::size_t>(from)] = 1;
        ok = std::move(prev);
    }
    return r;
}

struct Passable : TrackFixture {};

TEST_F(Passable, EveryPatternHasAWayThroughFromEveryLaneAndEveryCoinCanBeTaken) {
    finishStartUp();
    h.frames(3 * 60);  // the start-up coins are laid
    Makesupway& m = gen();
    constexpr float z0 = 3000;
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE("pattern " + std::to_string(n));
        m.Enable();
        auto& list = *m.patternList(n);
        const float shift = z0 - z(list[0]);
        for (auto& o : list) {
            o->setActive(true);
            o->transform().translate(vec3(0, 0, shift));
        }
        for (auto& c : m.ManagerAllcoin) c->setActive(false);
        m.valuecoinintance = 0;
        m.startTask(m.Createcoinformap(n, z0));
        h.frames(2 * 60);

        World w;
        std::vector<vec3> rolling;  // where moving trains start
        for (auto& o : list) {
            w.collect(*o);
            if (o->name == "tauchetdi(Clone)") rolling.push_back(o->transform().position());
        }
        ASSERT_FALSE(w.boxes.empty());

        const float zStart = z0 - 14, zEnd = z0 + 76;
        std::vector<std::vector<State>> alive(static_cast<std::size_t>((zEnd - zStart) / kDz) + 1);
        for (int lane = 0; lane < 3; ++lane) {
            const Reach r = search(w, zStart, zEnd, lane);
            EXPECT_TRUE(r.through) << "no way through from lane " << lane;
            for (std::size_t i = 0; i < alive.size() && i < r.alive.size(); ++i)
                alive[i].insert(alive[i].end(), r.alive[i].begin(), r.alive[i].end());
        }
        // A coin can be taken when some runner on a way through passes over it.
        for (int c = 0; c < m.valuecoinintance; ++c) {
            const vec3 p = m.ManagerAllcoin[static_cast<std::size_t>(c)]->transform().position();
            if (p.z < zStart || p.z > zEnd) continue;
            // A moving train has rolled off toward the runner before the runner gets
            // there: the coins on its starting place are taken behind it. Until then
            // they do not show through it.
            bool underTrain = false;
            for (const vec3& t : rolling)
                underTrain |= std::abs(p.x - t.x) < 1.1f && std::abs(p.z - t.z) < 4.2f && p.y < 3.15f;
            if (underTrain) {
                EXPECT_FALSE(m.ManagerAllcoin[static_cast<std::size_t>(c)]->transform().child(0).gameObject().activeSelf())
                    << "coin " << c << " shows inside a moving train at (" << p.x << ", " << p.y << ", " << p.z - z0 << ")";
                continue;
            }
            bool taken = false;
            const int mid = static_cast<int>(std::lround((p.z - zStart) / kDz));
            for (int i = std::max(0, mid - 3); i <= std::min(static_cast<int>(alive.size()) - 1, mid + 3) && !taken; ++i)
                for (const State& s : alive[static_cast<std::size_t>(i)]) {
                    const float height = s.roll > 0 ? kLow : kStand;
                    if (std::abs(s.x - p.x) < kRadius + 0.5f && p.y > s.y - 0.5f && p.y < s.y + height + 0.5f) {
                        taken = true;
                        break;
                    }
                }
            EXPECT_TRUE(taken) << "coin " << c << " at (" << p.x << ", " << p.y << ", " << p.z - z0 << ")";
        }
    }
}

}  // namespace
