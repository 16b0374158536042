#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "boost/Slideraxspeed.h"
#include "cameras/Camerafolow.h"
#include "chaser/emty.h"
#include "flow/UImanager.h"
#include "platform/Json.h"
#include "platform/ui/UISystem.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/Tags.h"
#include "track/Makesupway.h"

using host::vec3;

namespace app {

namespace {

// The planner's clock is the physics step, so that its runner moves as the real one does.
constexpr float kTick = 0.02f;
constexpr int kDecisionTicks = Autopilot::kDecisionTicks;
constexpr float kLane = 2.5f;
constexpr float kLaneSpeed = 20;
constexpr float kGround = -0.165f;  // top of the ground: the runner stands 0.965 over it
constexpr float kRadius = 0.46f;
constexpr float kStandingBottom = -0.965f, kStandingTop = 0.805f;
constexpr float kLowBottom = -0.95f, kLowTop = 0.05f;
constexpr float kStepUp = 0.35f;  // a support this far over the feet is climbed, higher is a wall
constexpr float kFlightHeight = 7;  // head-on contacts above this are ignored
constexpr float kBehind = 12, kAhead = 75;  // what is looked at around the runner

// Margins round what the runner must not touch: the plan takes the last
// moment it can, and the frame's physics steps fall a step early or late.
constexpr float kDeadlyMarginZ = 0.25f, kDeadlyMarginY = 0.1f, kBumpMarginZ = 0.4f, kBumpMarginX = 0.12f;
constexpr float kDeath = -100000;
constexpr float kBump = -20000;
constexpr float kBoardCrash = -3000;
constexpr float kActionCost = 0.8f;
constexpr float kDashEndMargin = 0.1f;
// Frames after a key with no planning, until the runner's state shows the move.
constexpr int kLaneCooldown = 3, kMoveCooldown = 2;
constexpr double kRollSeconds = 0.5;  // how long a roll keeps the runner low  // scaled seconds: the end of a dash is not counted on to the step

constexpr std::size_t kMemoSize = std::size_t{1} << 19;
constexpr int kTicks = Autopilot::kSearchTicks;
// The search toward the next end is spread over the frames before the end moves
// on (about 20 at 60 frames a second), taken to be as large as the last one;
// each frame searches at least this many states of it.
constexpr std::int64_t kAheadLeast = 300;
// A plan held this much better than the one being played replaces it; less, and the
// two would trade places from frame to frame on a coin.
constexpr float kSwitchMargin = 1.5f;

// Worth of a pickup in coins. An unlisted tag gives 0, so the item stays in the list but draws no
// plan toward it.
float pickupValue(const std::string& tag) {
    if (tag == tags::bay || tag == tags::baycao) return 25;
    if (tag == tags::key) return 20;
    if (tag == tags::namcham || tag == tags::x2coin || tag == tags::van) return 15;
    if (tag == tags::iteamgiay || tag == tags::hopqua) return 10;
    return 0;
}

// Folds one value into the running hash. The result depends on the order of the calls, so search
// has to mix its fields in one fixed order.
std::uint64_t mix(std::uint64_t h, std::int64_t v) {
    h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Rounds half away from zero, as lround does, without its library call: the search keys every state with it.
std::int64_t q(float v, float step) {
    const float r = v / step;
    return static_cast<std::int64_t>(r + (r >= 0 ? 0.5f : -0.5f));
}

// The borders lie half a lane from the middle, 2.5 / 2 = 1.25; a runner exactly on one counts as
// middle.
const char* laneName(float x) {
    if (x < -1.25f) return "left";
    if (x > 1.25f) return "right";
    return "middle";
}

} // namespace

std::string Autopilot::RunFigures::json() const {
    char head[160];
    std::snprintf(head, sizeof head, "{\"autopilot\": {\"seconds\": %.2f, \"distance\": %.1f, \"score\": %d, \"coins\": %d, \"deaths\": [",
                  seconds, static_cast<double>(distance), score, coins);
    std::string out = head;
    auto list = [&out](const std::vector<Death>& events) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            char d[80];
            std::snprintf(d, sizeof d, "%s{\"seconds\": %.2f, \"z\": %.1f, \"cause\": ", i ? ", " : "", events[i].seconds,
                          static_cast<double>(events[i].z));
            out += d;
            out += host::Json(events[i].cause).dump();
            out += "}";
        }
    };
    list(deaths);
    out += "], \"escapes\": [";
    list(escapes);
    out += "]}}";
    return out;
}

Autopilot::Autopilot(Settings s) : settings_(s) {
    boxes_.reserve(512);
    tickBoxes_.reserve(16384);
    tickSupports_.reserve(16384);
    items_.reserve(512);
    runs_.reserve(16);
}

void Autopilot::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on && engine_) {
        // Nothing stays held down once it lets go.
        host::Input& in = engine_->input();
        for (std::size_t k = 0; k < held_.size(); ++k)
            if (held_[k]) in.keyUp(static_cast<host::Key>(k));
        held_.fill(false);
        // Step 1 means the press has gone out and its release has not, so the pointer would stay
        // down without this.
        if (tapStep_ == 1) in.pointerUp(tapAt_);
        tapStep_ = 0;
        tapsLeft_ = 0;
    }
}

void Autopilot::beforeFrame(host::Engine& e, double& unscaledDt) {
    engine_ = &e;
    host::Engine::Scope scope(e);
    if (!enabled_) {
        // Switched off it still keeps the figures of the run, but presses nothing.
        watchRun(e);
        return;
    }
    host::Input& in = e.input();
    for (std::size_t k = 0; k < held_.size(); ++k)
        if (held_[k]) {
            in.keyUp(static_cast<host::Key>(k));
            held_[k] = false;
        }
    if (tapsLeft_ > 0) {
        // A tap is a press in one frame and the release in the next.
        if (tapStep_ == 0) {
            in.pointerDown(tapAt_);
            tapStep_ = 1;
        } else {
            in.pointerUp(tapAt_);
            tapStep_ = 0;
            --tapsLeft_;
        }
    }
    drive(e, unscaledDt);
}

void Autopilot::drive(host::Engine& e, double unscaledDt) {
    watchRun(e);
    Playermuving* p = Playermuving::player.get();
    if (Playermuving::isplay && p && p->position().z > 1) {
        play(e, unscaledDt);
    } else {
        plan_.firstBoundary = -1;
        menus(e);
    }
}

// Marking the key in held_ is what makes the next beforeFrame release it; a key sent down without
// the mark would stay down.
void Autopilot::press(host::Key k) {
    engine_->input().keyDown(k);
    held_[static_cast<std::size_t>(k)] = true;
}

// Replaces any tap in progress, so callers first check that tapsLeft_ is 0. The press itself goes
// out in the next frame, since beforeFrame handles taps before it calls drive.
void Autopilot::tap(host::vec2 at) {
    tapAt_ = at;
    tapsLeft_ = 1;
    tapStep_ = 0;
}

// Two taps take four frames: down, up, down, up. play uses this to ask for a board when it finds
// no way through.
void Autopilot::doubleTap() {
    const host::vec2 size = engine_->input().screenSize;
    tapAt_ = host::vec2(size.x / 2, size.y / 3);
    tapsLeft_ = 2;
    tapStep_ = 0;
}

// ---------------------------------------------------------------- menus

void Autopilot::menus(host::Engine& e) {
    // Counts only the frames in which menus runs. The pause after each press gives the panel time
    // to react, so that one panel is not answered twice.
    if (menuWait_ > 0) {
        --menuWait_;
        return;
    }
    if (tapsLeft_ > 0) return;
    UImanager* ui = UImanager::uimanager.get();
    if (!ui) return;
    auto shown = [](const host::Ref<host::GameObject>& o) { return o && o->activeInHierarchy(); };
    if (shown(ui->paneloading)) return;
    if (shown(ui->panelseleckey)) {
        // With revive on and needkey at 2, 3 keys lead to Enter and 1 key to Escape. While
        // selectkey is set or notinapkey is showing, a runner with enough keys presses nothing and
        // only the wait starts again.
        const int keys = e.store().getInt("key");
        // Enter presses the focused revive; Escape lets the offer go.
        if (settings_.revive && !UImanager::selectkey && keys >= ui->needkey && !shown(ui->notinapkey))
            press(host::Key::Enter);
        else if (!settings_.revive || keys < ui->needkey)
            press(host::Key::Escape);
        menuWait_ = 20;
        return;
    }
    if (shown(ui->newcoinmaxmung)) {
        press(host::Key::Escape);
        menuWait_ = 30;
        return;
    }
    if (shown(ui->panelbox)) {
        // The wait is set even when the element is not found, so the search is repeated after 40
        // frames and not in every one.
        if (auto r = ui::findActiveElement(e.scene(), "tabtoclosebox")) tap(r->center());
        menuWait_ = 40;
        return;
    }
    // Everything above clears panels that can interrupt a run, so it works even when starting runs
    // is switched off; what follows begins a new run.
    if (!settings_.startRuns) return;
    if (shown(ui->panellost)) {
        press(host::Key::Enter);  // play again has the focus
        menuWait_ = 40;
        return;
    }
    if (shown(ui->panelmain) && !shown(ui->shoppanel) && !shown(ui->showsetting) && !shown(ui->showbuyvaninthemain)) {
        press(host::Key::Enter);  // play has the focus
        menuWait_ = 60;
    }
}

// ---------------------------------------------------------------- watching the run

void Autopilot::watchRun(host::Engine& e) {
    UImanager* ui = UImanager::uimanager.get();
    Playermuving* p = Playermuving::player.get();
    // Without the interface or the runner there is nothing to read, so an open run is closed with
    // the figures it has.
    if (!ui || !p) {
        if (runOpen_) finishRun();
        return;
    }
    const double t = e.time().unscaledTime();
    const float z = p->position().z;
    const bool playing = Playermuving::isplay;
    if (!runOpen_) {
        // A run opens only while no death has been counted, so one that is joined after a revive
        // is not taken for a new run.
        if (playing && ui->checkthedie == 0) {
            runOpen_ = true;
            current_ = RunFigures{};
            deathsSeen_ = 0;
            runStart_ = t;
            lastZ_ = z;
            // Far enough in the past that the 4 s test below cannot blame a bump from an earlier
            // run, although lastBumpWhat_ keeps its old text.
            lastBump_ = -100;
            blocked_ = false;
        }
        wasPlaying_ = playing;
        return;
    }
    if (playing) {
        const float dz = z - lastZ_;
        // Only plausible forward steps count: going from 24.9 to 25.3 adds 0.4, while a move back
        // or a leap of 5 or more is a relocation and adds nothing.
        if (dz > 0 && dz < 5) current_.distance += dz;
        current_.seconds = t - runStart_;
        // A bump is noted at most once in half a second. It is described at once because a catch
        // may follow seconds later, when the obstacle is already out of reach of describeHit.
        if (p->touchtheship && t - lastBump_ > 0.5) {
            lastBump_ = t;
            perceive();
            lastBumpWhat_ = describeHit(BoxKind::Bump);
        }
    }
    lastZ_ = z;
    // Keeping the highest value seen protects the result if a counter drops back before the run is
    // closed.
    current_.score = std::max(current_.score, static_cast<int>(UImanager::coinmuving));
    current_.coins = std::max(current_.coins, static_cast<int>(UImanager::coin));
    // The death counter grows over a run with revives, so each rise adds one record. The world is
    // read again first, because describeHit looks only at the boxes of the last perceive.
    if (ui->checkthedie > deathsSeen_) {
        perceive();
        Death d;
        d.seconds = t - runStart_;
        d.z = z;
        // A head-on hit leaves the runner against a deadly face; a catch
        // follows a side bump.
        const std::string front = describeHit(BoxKind::Deadly);
        const std::string side = front.empty() ? describeHit(BoxKind::Bump) : std::string();
        if (!front.empty()) d.cause = "head-on into " + front;
        else if (!side.empty()) d.cause = "caught after a side bump into " + side;
        else if (t - lastBump_ < 4 && !lastBumpWhat_.empty()) d.cause = "caught after a side bump into " + lastBumpWhat_;
        else d.cause = "caught by the pursuer";
        // blocked_ still holds the verdict of the last plan made before the death, which tells a
        // forced death from a misjudged one.
        if (blocked_) d.cause = "no way through: " + d.cause;
        if (std::getenv("SPRINTLINE_AUTOPILOT_TRACE")) {
            std::fprintf(stderr, "death at %.2f %.2f %.2f: %s\n", p->position().x, p->position().y, z, d.cause.c_str());
            for (const Box& b : boxes_)
                if (b.z1 > z - 10 && b.z0 < z + 15)
                    std::fprintf(stderr, "  kind %d x %.2f..%.2f y %.2f..%.2f z %.2f..%.2f ramp %.2f..%.2f vz %.1f %s\n",
                                 static_cast<int>(b.kind), b.x0, b.x1, b.y0, b.y1, b.z0, b.z1, b.rampY0, b.rampY1, b.vz,
                                 describe(b.obstacle).c_str());
        }
        current_.deaths.push_back(std::move(d));
        deathsSeen_ = ui->checkthedie;
    }
    auto shown = [](const host::Ref<host::GameObject>& o) { return o && o->activeInHierarchy(); };
    // Not playing is not enough to end a run, since a revive may still be on offer; only the lost,
    // main or loading panel closes it.
    if (!playing && (shown(ui->panellost) || shown(ui->panelmain) || shown(ui->paneloading))) finishRun();
    wasPlaying_ = playing;
}

void Autopilot::finishRun() {
    runOpen_ = false;
    runs_.push_back(current_);
    // The callback gets a reference into runs_, which the next push_back may invalidate, so a
    // receiver that keeps the figures must copy them.
    if (onRunFinished) onRunFinished(runs_.back(), onRunFinishedUser);
}

// ---------------------------------------------------------------- seeing

void Autopilot::perceive() {
    // Cleared before the checks, so that with no map or runner the lists are empty and not left
    // over from an earlier frame.
    boxes_.clear();
    items_.clear();
    Makesupway* m = Makesupway::makemap.get();
    Playermuving* p = Playermuving::player.get();
    if (!m || !p) return;
    if (m->allemty.size() != obstaclesSeen_) {
        // The obstacles are built once; their colliders are looked up once too.
        obstacles_.clear();
        for (auto& root : m->allemty) {
            if (!root) continue;
            Obstacle o;
            o.root = root;
            // Only this child moves while its root stays put, so the distance already rolled can
            // be read as the difference between the two.
            if (root->name == names::tauchetdiClone)
                if (host::Transform* c = root->transform().find("tauchetdi")) o.rolling = &c->gameObject();
            for (host::BoxCollider* b : root->getComponentsInChildren<host::BoxCollider>(true)) {
                if (b->isTrigger()) continue;
                // The tag settles how the plan treats a box: Deadly and Bump end a branch, Support
                // only bears the runner, and Ramp does either, depending on how it is met.
                // Colliders with other tags are ignored.
                const std::string& tag = b->gameObject().tag;
                BoxKind kind;
                if (tag == tags::die) kind = BoxKind::Deadly;
                else if (tag == tags::ship || tag == tags::shipnotdie || tag == tags::thanhchan || tag == tags::cau)
                    kind = BoxKind::Bump;
                else if (tag == tags::headship) kind = BoxKind::Support;
                else if (tag == tags::upcamera) kind = BoxKind::Ramp;
                else continue;
                o.boxes.emplace_back(b, kind);
            }
            obstacles_.push_back(std::move(o));
        }
        obstaclesSeen_ = m->allemty.size();
    }
    const float rz = p->position().z;
    now_ = rz;
    speed_ = Playermuving::speedmuving;
    const float from = rz - kBehind, to = rz + kAhead;
    for (std::size_t i = 0; i < obstacles_.size(); ++i) {
        Obstacle& o = obstacles_[i];
        if (!o.root || !o.root->activeInHierarchy()) continue;
        const vec3 home = o.root->transform().position();
        // A coarse test on the root, with slack because its boxes may reach well past it. With the
        // runner at 100 the window is 88 to 175, and roots from 58 to 185 are looked at.
        if (home.z < from - 30 || home.z > to + 10) continue;
        float vz = 0, startAfter = 0, travelLeft = 0;
        if (o.rolling) {
            // It rolls toward the runner from 50 units off, for at most 45 units.
            const float done = home.z - o.rolling->transform().position().z;
            travelLeft = std::max(0.f, 45 - done);
            // Example: home at 200, runner at 120 and speed 20 give (200 - 50 - 120) / 20 = 1.5 s
            // until it starts. Once the runner is within 50 units the result is clamped to 0, so
            // it is taken as rolling already.
            if (speed_ > 10 && travelLeft > 0) {
                vz = -10;
                startAfter = std::max(0.f, (home.z - 50 - rz) / std::max(speed_, 1.f));
            }
        }
        for (auto& [col, kind] : o.boxes) {
            if (!col || !col->enabled() || !col->gameObject().activeInHierarchy()) continue;
            const host::Transform& t = col->transform();
            const vec3 c = col->center(), h = col->size() * 0.5f;
            vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            // The three bits of k choose the sign on each axis, giving all eight corners. Their
            // extremes form an upright world box, which for a turned collider is larger than the
            // collider itself.
            for (int k = 0; k < 8; ++k) {
                const vec3 corner = c + vec3(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z);
                const vec3 w = t.transformPoint(corner);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            if (hi.z < from || lo.z > to + 50) continue;
            Box b{lo.x, hi.x, lo.y, hi.y, lo.z, hi.z, 0, 0, vz, startAfter, travelLeft, kind,
                  static_cast<std::uint16_t>(i)};
            if (kind == BoxKind::Ramp) {
                // The slope's top face, from its front edge to its back edge.
                const vec3 front = t.transformPoint(c + vec3(0, h.y, -h.z));
                const vec3 back = t.transformPoint(c + vec3(0, h.y, h.z));
                b.z0 = std::min(front.z, back.z);
                b.z1 = std::max(front.z, back.z);
                // The heights are swapped together with the edges, so rampY0 belongs to z0 even
                // when the collider is turned to face the other way.
                b.rampY0 = front.z < back.z ? front.y : back.y;
                b.rampY1 = front.z < back.z ? back.y : front.y;
            }
            boxes_.push_back(b);
        }
    }
    auto addItem = [&](host::GameObject& o, float value) {
        if (!o.activeInHierarchy()) return;
        const vec3 at = o.transform().position();
        if (at.z < rz - 1 || at.z > to) return;
        items_.push_back({at, value});
    };
    for (auto& c : m->ManagerAllcoin)
        if (c) addItem(*c, 1);
    for (auto& it : m->ManagerAllitem)
        if (it) addItem(*it, pickupValue(it->tag));
    // simulate finds pickups by binary search on z and stops at the first one beyond the runner,
    // so this order is required.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.pos.z < b.pos.z; });
}

bool Autopilot::readRunner(Sim& s) const {
    Playermuving* p = Playermuving::player.get();
    if (!p || !p->rb || !p->capsule) return false;
    const vec3 at = p->position(), v = p->velocity();
    s.x = at.x;
    s.y = at.y;
    s.z = at.z;
    s.vy = v.y;
    s.vx = std::abs(v.x) > 1 ? (v.x > 0 ? kLaneSpeed : -kLaneSpeed) : 0;
    s.laneFrom = s.vx != 0 ? p->poinstart : at.x;
    s.g = -host::gravity().y;
    s.gravityOn = p->rb->useGravity();
    const float half = p->capsule->height() / 2, cy = p->capsule->center().y;
    s.bottom = cy - half;
    s.top = cy + half;
    s.low = p->capsule->height() < 1.5f;
    s.sneakers = Manageritem::giay;
    // Our roll ends in the first frame half a second after the one of its key;
    // a low shape that no roll of ours explains stays low.
    s.rollEnd = -1;
    if (s.low && !s.sneakers) {
        const double ahead = rollIssuedAt_ + kRollSeconds - engine_->time().time();
        const int end = static_cast<int>(std::ceil(ahead / frameSeconds_ - 1e-6));
        if (end >= 0) s.rollEnd = static_cast<std::int16_t>(std::min(end, 1000));
    }
    s.sneakerRise = s.sneakers && s.vy > 1 && s.y < 7 && std::abs(s.g - 15) < 0.1f;
    // Cruising: gravity off and the flight holds the height. A flight that
    // ends falls as anything does, onto whatever is below, but until the
    // runner is low and falling the game still counts it as flying: no
    // jump, no roll, and nothing it meets head-on is a death.
    const bool flight = Manageritem::baycoin || Manageritem::baylongcoin;
    s.flying = flight && !s.gravityOn;
    s.descending = flight && s.gravityOn;
    s.board = Manageritem::van;
    // The dash drains its meter a hundredth each tenth of a second.
    const Slideraxspeed* meter = Slideraxspeed::instance.get();
    s.dashLeft = Slideraxspeed::IntheuseingItem && meter ? meter->fill() * 10 : 0;
    s.pending = None;
    s.pendingIn = 0;
    s.pressFrom = 0;
    // The lane change's task checks every few frames from the one after its key.
    s.nextCheck = 0;
    if (s.vx != 0) {
        const std::uint64_t frame = engine_->time().frameCount() + 1;
        std::uint64_t check = laneKeyFrame_ + 1 + static_cast<std::uint64_t>(checkEvery_);
        while (check < frame) check += static_cast<std::uint64_t>(checkEvery_);
        s.nextCheck = static_cast<std::int16_t>(std::min<std::uint64_t>(check - frame, 100));
    }
    s.grounded = p->alowjupm && std::abs(s.vy) < 0.5f;
    return true;
}

// ---------------------------------------------------------------- planning

bool Autopilot::allowed(const Sim& s, Action a) const {
    if (a == None) return true;
    if (s.pending != None) return false;
    switch (a) {
    case Left:
    case Right: {
        if (speed_ <= 5) return false;
        // During a lane change the next one waits for it to end, one lane further on.
        const float lane = s.vx != 0 ? s.laneFrom + (s.vx > 0 ? kLane : -kLane) : std::round(s.x / kLane) * kLane;
        const float target = lane + (a == Left ? -kLane : kLane);
        return target >= -kLane - 0.01f && target <= kLane + 0.01f;
    }
    // In the air, a jump waits for the landing: the key is pressed then.
    case Jump: return (s.grounded || s.vy < 0 || s.vx != 0) && !s.flying && !s.descending;
    // A second roll while one runs would stand the runner up halfway.
    case Roll: return !(s.low && s.rollEnd >= 0) && s.vx == 0 && !s.flying && !s.descending;
    default: return false;
    }
}

bool Autopilot::ready(const Sim& s, Action a) {
    switch (a) {
    // A jump pressed in the air or in a lane change is lost in the game.
    case Jump: return s.grounded && s.vx == 0;
    // A lane change pressed during another would wait for it; pressed after, it starts at once.
    case Left:
    case Right: return s.vx == 0;
    default: return true;
    }
}

void Autopilot::start(Sim& s, Action a) const {
    s.pending = a;
    s.pendingIn = 0;
}

float Autopilot::supportUnder(const Sim& s, int tick, bool& ramp, float& slope) const {
    ramp = false;
    slope = 0;
    float best = kGround;
    const float feet = s.y + s.bottom;
    // A fast fall passes through more than a step's height in one physics step:
    // what the feet went through on the way down is landed on.
    const float reach = kStepUp + std::max(0.f, -s.vy * kTick);
    const float t = secondsAt_[static_cast<std::size_t>(tick)];
    for (std::size_t i = supportStart_[tick]; i < supportStart_[tick + 1]; ++i) {
        const Box& b = boxes_[tickSupports_[i]];
        const float off = b.vz * std::clamp(t - b.startAfter, 0.f, b.vz != 0 ? b.travelLeft / -b.vz : 0.f);
        const float z0 = b.z0 + off, z1 = b.z1 + off;
        if (s.z < z0 || s.z > z1 || s.x + 0.3f < b.x0 || s.x - 0.3f > b.x1) continue;
        float top = b.y1;
        if (b.kind == BoxKind::Ramp) top = b.rampY0 + (b.rampY1 - b.rampY0) * (s.z - z0) / std::max(z1 - z0, 0.01f);
        if (top > best && top <= feet + reach) {
            best = top;
            ramp = b.kind == BoxKind::Ramp;
            slope = ramp ? (b.rampY1 - b.rampY0) / std::max(z1 - z0, 0.01f) : 0;
        }
    }
    return best;
}

// Runs the engine's step clock forward over the coming frames, taking this
// frame's time for each: the frame each step falls in gives the runner's z then
// (it moves in the frame's update, after the frame's steps) and the step where a
// key's move begins (a jump or a roll from the first step after the frame it is
// pressed in, a lane change a frame later: its task waits one).
void Autopilot::timeSteps(host::Engine& e, double unscaledDt) {
    host::Time& time = e.time();
    double dt = std::clamp(unscaledDt, 0.0, static_cast<double>(host::Time::kMaxFrame)) * time.timeScale();
    if (dt <= 0) dt = 1.0 / 60;
    frameSeconds_ = dt;
    constexpr double kFixed = kTick;
    double carry = time.fixedCarry();
    for (int frame = 0, k = 0; k < kTimedTicks; ++frame) {
        carry += dt;
        while (carry + 1e-9 >= kFixed && k < kTimedTicks) {
            carry -= kFixed;
            const auto i = static_cast<std::size_t>(k++);
            frameOf_[i] = static_cast<std::int16_t>(frame);
            zAt_[i] = now_ + speed_ * static_cast<float>(dt * frame);
            secondsAt_[i] = static_cast<float>(dt * frame);
        }
    }
    firstTickOf_.assign(static_cast<std::size_t>(frameOf_.back()) + 1, kTimedTicks - 1);
    for (int k = kTimedTicks - 1; k >= 0; --k)
        for (int f = k == 0 ? 0 : frameOf_[static_cast<std::size_t>(k - 1)] + 1; f <= frameOf_[static_cast<std::size_t>(k)]; ++f)
            firstTickOf_[static_cast<std::size_t>(f)] = static_cast<std::int16_t>(k);
    // A task's wait of 0.02 s ends in the first frame at least that much later.
    checkEvery_ = std::max(1, static_cast<int>(std::ceil(kFixed / dt - 1e-6)));
    rollFrames_ = std::max(1, static_cast<int>(std::ceil(kRollSeconds / dt - 1e-6)));
}

// The boxes the runner may meet at each step of the plan: its z then is
// known but for the 0.2 that each jump and lane change adds.
void Autopilot::indexTicks() {
    tickBoxes_.clear();
    tickSupports_.clear();
    for (int tick = 0; tick <= kTicks; ++tick) {
        tickStart_[tick] = tickBoxes_.size();
        supportStart_[tick] = tickSupports_.size();
        const float t = secondsAt_[static_cast<std::size_t>(tick)];
        const float z = zAt_[static_cast<std::size_t>(tick)];
        // Behind as well: a slope holds the runner back by up to a unit and a half.
        const float lo = z - kRadius - 2.0f, hi = z + kRadius + 1.4f;
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const Box& b = boxes_[i];
            const float off = b.vz != 0 ? b.vz * std::clamp(t - b.startAfter, 0.f, b.travelLeft / -b.vz) : 0.f;
            if (b.z1 + off < lo || b.z0 + off > hi) continue;
            // What can be stood on and what can be run into are looked through apart, each every step.
            if (b.kind != BoxKind::Support) tickBoxes_.push_back(static_cast<std::uint16_t>(i));
            if (b.kind == BoxKind::Support || b.kind == BoxKind::Ramp) tickSupports_.push_back(static_cast<std::uint16_t>(i));
        }
    }
    tickStart_[kTicks + 1] = tickBoxes_.size();
    supportStart_[kTicks + 1] = tickSupports_.size();
}

// Moves the modelled runner `ticks` steps on from tick `fromTick`; the
// reward of the coins and pickups it crosses, or a penalty and `dead` when
// it meets an obstacle.
float Autopilot::simulate(Sim& s, int fromTick, int ticks, bool& dead) const {
    float reward = 0;
    for (int k = 0; k < ticks; ++k) {
        const int tick = fromTick + k;
        const float t = secondsAt_[static_cast<std::size_t>(tick)];
        // The dash's volume reaches well ahead of the runner: what it meets is gone before the runner gets there.
        const bool smashed = t < s.dashLeft - kDashEndMargin;
        const int frame = frameOf_[static_cast<std::size_t>(tick)];
        // A lane change ends at the first of its checks, each after a frame's
        // steps, to find the runner a lane over; it runs on past the lane till then.
        while (s.vx != 0 && s.nextCheck < frame) {
            if (std::abs(s.x - s.laneFrom) >= kLane - 1e-3f) {
                s.x = s.laneFrom + (s.vx > 0 ? kLane : -kLane);
                s.vx = 0;
                s.vy = 0;  // the end of the move stops the runner dead, up and down too
                s.pressFrom = static_cast<std::int16_t>(std::max<int>(s.pressFrom, s.nextCheck + 1));
            }
            s.nextCheck = static_cast<std::int16_t>(s.nextCheck + checkEvery_);
        }
        // Our roll's task stands the runner up after the frame it ends in.
        if (s.low && s.rollEnd >= 0 && frame > s.rollEnd) {
            s.low = false;
            s.rollEnd = -1;
            s.bottom = kStandingBottom;
            s.top = kStandingTop;
        }
        // An action waits until it can be pressed, and then for its key to reach
        // the runner: a jump or a roll in the first step after the frame of the
        // key, a lane change a frame later (its task waits one).
        if (s.pending != None && s.pendingIn == 0 && ready(s, static_cast<Action>(s.pending))) {
            const bool lane = s.pending == Left || s.pending == Right;
            const int pressed = std::max<int>(s.pressFrom, tick == 0 ? 0 : frameOf_[static_cast<std::size_t>(tick - 1)] + 1);
            const int startTick = std::max(tick, firstTickFrom(pressed + (lane ? 2 : 1)));
            s.pendingIn = static_cast<std::int8_t>(std::min(startTick - tick + 1, 100));
            // No key goes down for a few frames after one: the planner waits to see it taken.
            s.pressFrom = static_cast<std::int16_t>(pressed + (lane ? kLaneCooldown : kMoveCooldown) + 1);
            if (lane) s.nextCheck = static_cast<std::int16_t>(pressed + 1 + checkEvery_);
            if (s.pending == Roll) s.rollEnd = static_cast<std::int16_t>(pressed + rollFrames_);
        }
        if (s.pendingIn > 0 && --s.pendingIn == 0) {
            const Action a = static_cast<Action>(s.pending);
            s.pending = None;
            if (a == Jump) {
                s.vy = s.sneakers ? 27 : 15;
                s.g = s.sneakers ? 15 : 40;
                s.sneakerRise = s.sneakers;
                s.gravityOn = true;
                s.grounded = false;
                s.z += 0.2f;
            } else if (a == Roll) {
                s.vy = s.sneakers ? -25 : -20;
                if (!s.sneakers) {
                    s.low = true;
                    s.bottom = kLowBottom;
                    s.top = kLowTop;
                }
            } else if (a == Left || a == Right) {
                s.laneFrom = s.x;
                s.vx = a == Left ? -kLaneSpeed : kLaneSpeed;
                if (!(s.flying && Manageritem::baycoin && Manageritem::baylongcoin)) s.z += 0.2f;
                if (s.y > 3.9f && s.y < 4.3f) s.vy = 5;
                else if (s.y >= 4.3f) s.vy = s.flying || s.descending ? 0 : -3.5f;
                if (s.vy != 0) s.grounded = false;
            }
        }
        // Where the step finds the runner before it moves it: contacts met there count too.
        const float stepX = s.x, stepY = s.y;
        // Sideways, held inside the track's edges (the outer lanes in a flight or a dash).
        if (s.vx != 0) {
            const float edge = s.flying || s.descending || smashed ? kLane : 3.5f;
            s.x = std::clamp(s.x + s.vx * kTick, -edge, edge);
        }
        // Up and down.
        float forward = 1;
        if (!s.flying) {
            if (s.gravityOn && !(s.grounded && s.vy == 0)) s.vy -= s.g * kTick;
            if (s.sneakerRise && s.y >= 7) {
                s.vy = 0;
                s.g = 9.8f;
                s.sneakerRise = false;
            }
            s.y += s.vy * kTick;
            bool ramp = false;
            float slope = 0;
            const float under = smashed ? kGround : supportUnder(s, tick, ramp, slope);
            if (s.y + s.bottom <= under + 0.02f && (s.vy <= 0 || ramp)) {
                s.y = under - s.bottom;
                s.vy = 0;
                s.grounded = true;
                if (ramp) s.gravityOn = false;
                // The slope pushes the runner out along its normal, part of it
                // back: on it the runner gains cos^2 of what the frames carry it on.
                if (ramp) forward = 1 / (1 + slope * slope);
            } else {
                s.grounded = false;
            }
            if (!ramp && !s.gravityOn && s.grounded) s.gravityOn = true;
            if (s.descending && s.y <= Camerafolow::flightEndY && s.vy < Camerafolow::flightEndVy) s.descending = false;
        }
        const float zBefore = s.z;
        s.z += forward * (zAt_[static_cast<std::size_t>(tick)] - (tick == 0 ? now_ : zAt_[static_cast<std::size_t>(tick - 1)]));
        // What the capsule meets: the step reports what touches after its move, and
        // what it pushed apart before it, at the z the frame has carried the runner
        // to. Before the move only a deadly face counts: a climb onto a roof has
        // the runner's feet a little under the roof's edge there, and the game
        // lifts it on.
        float penalty = 0;
        if (!smashed) {
            bool hit = hits(s, tick, penalty);
            if (!hit && (stepX != s.x || stepY != s.y)) {
                const float movedX = s.x, movedY = s.y;
                s.x = stepX;
                s.y = stepY;
                hit = hits(s, tick, penalty, true);
                s.x = movedX;
                s.y = movedY;
            }
            if (hit) {
                dead = true;
                return reward + penalty;
            }
        }
        // Coins and pickups crossed in this step.
        auto it = std::lower_bound(items_.begin(), items_.end(), zBefore,
                                   [](const Item& i, float z) { return i.pos.z <= z; });
        for (; it != items_.end() && it->pos.z <= s.z; ++it)
            if (std::abs(it->pos.x - s.x) < 1.0f && it->pos.y > s.y + s.bottom - 0.6f && it->pos.y < s.y + s.top + 0.6f)
                reward += it->value;
    }
    return reward;
}

// Whether the modelled runner touches an obstacle at step `tick`, and the
// penalty: a death, or a bump that the pursuer may turn into one.
bool Autopilot::hits(const Sim& s, int tick, float& penalty, bool deadlyOnly) const {
    const float t = secondsAt_[static_cast<std::size_t>(tick)];
    // With the pursuer close behind, a bump is the end too.
    const float bump = emty::die >= 1 ? kDeath + t * 100 : kBump;
    const float x0 = s.x - kRadius, x1 = s.x + kRadius;
    const float y0 = s.y + s.bottom + 0.06f, y1 = s.y + s.top;
    const float z0 = s.z - kRadius, z1 = s.z + kRadius;
    for (std::size_t i = tickStart_[tick]; i < tickStart_[tick + 1]; ++i) {
        const Box& b = boxes_[tickBoxes_[i]];
        const float off = b.vz != 0 ? b.vz * std::clamp(t - b.startAfter, 0.f, b.travelLeft / -b.vz) : 0.f;
        if (z1 < b.z0 + off - kBumpMarginZ || z0 > b.z1 + off + kBumpMarginZ) continue;
        if (x1 < b.x0 - kBumpMarginX || x0 > b.x1 + kBumpMarginX) continue;
        if (deadlyOnly && b.kind != BoxKind::Deadly) continue;
        if (b.kind == BoxKind::Ramp) {
            // A slope is only ever taken from its foot: its side, or its
            // edge under a runner coming in sideways, upsets the run.
            const float along = std::clamp(s.z, b.z0 + off, b.z1 + off) - (b.z0 + off);
            const float top = b.rampY0 + (b.rampY1 - b.rampY0) * along / std::max(b.z1 - b.z0, 0.01f);
            const bool inside = s.x - 0.25f >= b.x0 && s.x + 0.25f <= b.x1;
            const bool above = s.y + s.bottom >= top - 0.05f;
            if ((!inside && !above && along > 0.2f) || (top > s.y + s.bottom + kStepUp && !above)) {
                penalty = bump;
                return true;
            }
            continue;
        }
        if (b.kind == BoxKind::Deadly) {
            if (z1 < b.z0 + off - kDeadlyMarginZ || z0 > b.z1 + off + kDeadlyMarginZ) continue;
            if (y1 < b.y0 - kDeadlyMarginY || y0 > b.y1 + kDeadlyMarginY) continue;
            if (s.flying || s.descending || s.y >= kFlightHeight) continue;
            penalty = s.board ? kBoardCrash : kDeath + t * 100;
            return true;
        }
        if (y1 < b.y0 - 0.05f || y0 > b.y1 + 0.05f) continue;
        if (s.flying && s.y >= kFlightHeight) continue;
        // Out of a flight a side bump only pushes the runner back.
        penalty = s.board ? kBoardCrash : s.descending ? kBump : bump;
        return true;
    }
    return false;
}

std::uint64_t Autopilot::keyOf(const Sim& s, int decision) const {
    std::uint64_t key = mix(0, step_ + decisionStart(decision));
    key = mix(key, q(s.x, 0.25f));
    key = mix(key, q(s.y, 0.2f));
    key = mix(key, q(s.vy, 1));
    key = mix(key, q(s.vx, 20));
    key = mix(key, q(s.laneFrom, kLane));
    key = mix(key, q(s.g, 1));
    key = mix(key, q(s.z - zAt_[static_cast<std::size_t>(decisionStart(decision))], 1.0f));
    key = mix(key, (s.grounded ? 1 : 0) | (s.gravityOn ? 2 : 0) | (s.low ? 4 : 0) | (s.sneakerRise ? 8 : 0) |
                       (s.descending ? 16 : 0) | (s.pending << 5) | (s.pendingIn << 9));
    const int frame = frameOf_[static_cast<std::size_t>(decisionStart(decision))];
    key = mix(key, std::clamp(s.pressFrom - frame, 0, 8) | (s.vx != 0 ? std::clamp(s.nextCheck - frame, -1, 8) + 1 : 0) << 4 |
                       (s.low && s.rollEnd >= 0 ? std::clamp(s.rollEnd - frame, -1, 60) + 2 : 0) << 8);
    return key;
}

// The best value reachable from `s` at `decision` to the end of the horizon
// searched in, remembered with the move that gives it. Out of budget it gives
// up: what it finished is kept, the rest is searched another time.
float Autopilot::search(const Sim& s, int decision) {
    if (decision == decisions_) return 0;
    const std::uint64_t key = keyOf(s, decision);
    Memo& slot = table_->slots[key & (kMemoSize - 1)];
    if (slot.generation == table_->generation && slot.key == key) return slot.value;
    if (budget_ <= 0) {
        outOfBudget_ = true;
        return 0;
    }
    --budget_;
    ++statesSearched_;

    float best = -std::numeric_limits<float>::max();
    Action bestMove = None;
    for (int i = 0; i < ActionCount; ++i) {
        const Action a = static_cast<Action>(i);
        if (!allowed(s, a)) continue;
        Sim n = s;
        float v = 0;
        if (a != None) {
            start(n, a);
            v -= kActionCost;
        }
        bool dead = false;
        v += simulate(n, decisionStart(decision), decisionTicks(decision), dead);
        if (!dead) v += search(n, decision + 1);
        if (outOfBudget_) return 0;
        if (v > best) {
            best = v;
            bestMove = a;
        }
    }
    slot.key = key;
    slot.value = best;
    slot.generation = table_->generation;
    slot.best = bestMove;
    return best;
}

// A table's values hold for one end of the horizon (and the flags the keys leave out).
bool Autopilot::useTable(MemoTable& t, std::uint64_t horizonFor) {
    if (t.horizonFor == horizonFor) return false;
    t.horizonFor = horizonFor;
    t.forget();
    return true;
}

// A share of the search to the next end, from where the runner is now: what
// is left of it over the frames left before the end moves on.
void Autopilot::searchAhead(const Sim& s, int framesLeft) {
    table_ = &tables_[static_cast<std::size_t>(1 - planTable_)];
    decisions_ = planDecisions_ + kHorizonTicks / kDecisionTicks;
    const std::int64_t left = std::max(aheadSize_ - aheadSpent_, aheadSize_ / 4);
    budget_ = std::max(kAheadLeast, left / std::max(framesLeft, 1) + 1);
    const std::int64_t given = budget_;
    search(s, 0);
    aheadSpent_ += given - budget_;
    outOfBudget_ = false;
    table_ = &tables_[static_cast<std::size_t>(planTable_)];
    decisions_ = planDecisions_;
    budget_ = std::numeric_limits<std::int64_t>::max();
}

// Plays `plan` from `from` step by step, exactly, and returns what it is worth.
// Open decisions take the search's best move there; a move that can no longer
// be made becomes none. The plan is left as it was played.
float Autopilot::follow(const Sim& from, Plan& plan) {
    Sim n = from;
    float value = 0;
    for (int d = 0; d < planDecisions_; ++d) {
        Action a = None;
        if (plan.moves[d] == kOpen) {
            search(n, d);
            const std::uint64_t key = keyOf(n, d);
            const Memo& slot = table_->slots[key & (kMemoSize - 1)];
            if (slot.generation == table_->generation && slot.key == key) a = static_cast<Action>(slot.best);
        } else {
            a = static_cast<Action>(plan.moves[d]);
        }
        if (!allowed(n, a)) a = None;
        plan.moves[d] = a;
        if (a != None) {
            start(n, a);
            value -= kActionCost;
        }
        bool dead = false;
        value += simulate(n, decisionStart(d), decisionTicks(d), dead);
        if (dead) {
            std::fill(plan.moves.begin() + d + 1, plan.moves.begin() + planDecisions_, static_cast<std::int8_t>(None));
            break;
        }
    }
    return value;
}

// Lines the plan being played up with this frame's decisions: once the game has
// reached its first decision's step, that decision's move is the one for now.
void Autopilot::carryPlan(std::int64_t firstBoundary) {
    if (plan_.firstBoundary < 0 || plan_.firstBoundary == firstBoundary) return;
    if (firstBoundary != plan_.firstBoundary + kDecisionTicks) {
        plan_.firstBoundary = -1;  // frames went by unplanned
        return;
    }
    auto& m = plan_.moves;
    // A move for now that still waits for its moment keeps its place.
    const std::int8_t next = m[0] != None && m[1] == None ? m[0] : m[1];
    std::copy(m.begin() + 2, m.end(), m.begin() + 1);
    m[0] = next;
    m[kMaxDecisions - 1] = kOpen;
    plan_.firstBoundary = firstBoundary;
}

void Autopilot::play(host::Engine& e, double unscaledDt) {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (boardWait_ > 0) --boardWait_;
    // The search's memory is made for the first run it plays, not for a menu it only watches.
    if (tables_[0].slots.empty())
        for (MemoTable& t : tables_) t.slots.resize(kMemoSize);
    perceive();
    timeSteps(e, unscaledDt);
    Sim s;
    if (!readRunner(s)) {
        plan_.firstBoundary = -1;
        return;
    }
    // The steps the game has run number the next one.
    step_ = static_cast<std::int64_t>(e.time().physicsSteps());
    firstTicks_ = kDecisionTicks - static_cast<int>(step_ % kDecisionTicks);
    const std::int64_t firstBoundary = step_ + firstTicks_;
    const std::int64_t nearest = firstBoundary + (kMinDecisions - 1) * kDecisionTicks;
    const std::int64_t end = (nearest + kHorizonTicks - 1) / kHorizonTicks * kHorizonTicks;
    planDecisions_ = 1 + static_cast<int>((end - firstBoundary) / kDecisionTicks);
    indexTicks();
    ++framesPlanned_;
    // What the search found holds for the same end, unless what a state's key leaves out changed.
    const std::uint64_t flags = (emty::die >= 1 ? 1 : 0) | (s.board ? 2 : 0) | (s.sneakers ? 4 : 0) | (s.flying ? 8 : 0) |
                                (s.dashLeft > 0 ? 16 : 0) | (Manageritem::baycoin && Manageritem::baylongcoin ? 32 : 0);
    const std::uint64_t planFor = mix(mix(0, end), static_cast<std::int64_t>(flags));
    const std::uint64_t aheadFor = mix(mix(0, end + kHorizonTicks), static_cast<std::int64_t>(flags));
    // The end has moved on to the one searched ahead: that table holds the plan's values now.
    const bool movedOn = tables_[static_cast<std::size_t>(1 - planTable_)].horizonFor == planFor;
    const std::int64_t searchedAhead = aheadSpent_;
    if (movedOn) planTable_ = 1 - planTable_;
    useTable(tables_[static_cast<std::size_t>(planTable_)], planFor);
    if (useTable(tables_[static_cast<std::size_t>(1 - planTable_)], aheadFor)) aheadSpent_ = 0;
    table_ = &tables_[static_cast<std::size_t>(planTable_)];
    decisions_ = planDecisions_;
    budget_ = std::numeric_limits<std::int64_t>::max();
    const std::uint64_t searchedBefore = statesSearched_;
    carryPlan(firstBoundary);
    const bool holding = plan_.firstBoundary >= 0;
    const Plan heldBefore = plan_;
    float held = 0, bestValue = 0;
    Plan best;
    auto decide = [&] {
        plan_ = heldBefore;
        held = holding ? follow(s, plan_) : -std::numeric_limits<float>::max();
        // Every first move, each played on as the search would.
        bestValue = -std::numeric_limits<float>::max();
        for (int i = 0; i < ActionCount; ++i) {
            if (!allowed(s, static_cast<Action>(i))) continue;
            Plan c;
            c.firstBoundary = firstBoundary;
            c.moves.fill(kOpen);
            c.moves[0] = static_cast<std::int8_t>(i);
            const float v = follow(s, c);
            if (v > bestValue) {
                bestValue = v;
                best = c;
            }
        }
    };
    decide();
    // The values were found in earlier frames, on what the runner saw then. Where
    // no plan played out now lives, what changed since (a train set rolling a
    // little sooner) may have closed the way they knew or opened another: once
    // a decision, such a frame searches afresh.
    if (std::max(held, bestValue) < kBump / 2 && searchedFresh_ != firstBoundary) {
        searchedFresh_ = firstBoundary;
        for (MemoTable& t : tables_) t.forget();
        aheadSpent_ = 0;
        decide();
    }
    // The plan being played is kept while it lives and nothing clearly better turns up:
    // re-deciding every frame loses plans whose moves fit one frame's timing and not the next.
    float value = held;
    if (!holding || bestValue > held + (held < kBump / 2 ? 0 : kSwitchMargin)) {
        plan_ = best;
        value = bestValue;
    }
    // What the search to this end took, ahead and now, is what the next one is taken to need.
    if (movedOn) aheadSize_ = searchedAhead + static_cast<std::int64_t>(statesSearched_ - searchedBefore);
    // The end moves on once the game's steps reach this; the frames before it search ahead.
    const int ticksLeft = static_cast<int>(end - (kMinDecisions - 1) * kDecisionTicks - step_);
    searchAhead(s, frameOf_[static_cast<std::size_t>(ticksLeft - 1)] + 1);
    const Action first = static_cast<Action>(plan_.moves[0]);
    static const bool trace = std::getenv("SPRINTLINE_AUTOPILOT_TRACE") != nullptr;
    if (trace) {
        // The plan played and the one held from the last frame, a letter a decision ('?': open).
        char played[kMaxDecisions + 1], kept[kMaxDecisions + 1];
        for (int d = 0; d < planDecisions_; ++d) {
            played[d] = ".LRJD"[std::max<int>(0, plan_.moves[d])];
            kept[d] = heldBefore.moves[d] < 0 ? '?' : ".LRJD"[heldBefore.moves[d]];
        }
        played[planDecisions_] = kept[planDecisions_] = 0;
        std::fprintf(stderr, "plan z %.2f x %.2f y %.2f vy %.1f vx %.0f grounded %d low %d step %lld: %s value %.1f, held %s %.1f, best %.1f\n",
                     s.z, s.x, s.y, s.vy, s.vx, s.grounded, s.low, static_cast<long long>(step_), played, value,
                     holding ? kept : "-", held, bestValue);
    }
    const bool wasBlocked = blocked_;
    blocked_ = value < kBump / 2;
    if (blocked_ && !wasBlocked) ++noWayThrough_;
    if (dashWait_ > 0) --dashWait_;
    // The dash smashes what lies ahead; kept for a stretch with no way through,
    // it is the escape that is always at hand once the meter is full.
    const Slideraxspeed* meter = Slideraxspeed::instance.get();
    const bool dashReady = settings_.useDash && meter && meter->fill() >= 1 && !Slideraxspeed::IntheuseingItem &&
                           !Manageritem::baylongcoin && meter->_imgshowmaxspeed &&
                           meter->_imgshowmaxspeed->gameObject().activeInHierarchy();
    if (blocked_ && dashReady && dashWait_ == 0) {
        noteEscape("a dash");
        press(host::Key::Dash);
        dashWait_ = 30;
    }
    if (blocked_ && settings_.useBoards && !s.board && !s.flying && UImanager::getvan && boardWait_ == 0 &&
        tapsLeft_ == 0 && e.store().getInt("van") > 0) {
        noteEscape("a hoverboard");
        doubleTap();
        boardWait_ = 60;
    }
    // The plan's first move may wait for a landing or the end of a lane change: nothing is pressed until then.
    if (first == None || !ready(s, first)) return;
    plan_.moves[0] = None;
    switch (first) {
    case Left:
    case Right:
        press(first == Left ? host::Key::Left : host::Key::Right);
        laneKeyFrame_ = e.time().frameCount() + 1;
        cooldown_ = kLaneCooldown;
        break;
    case Jump: press(host::Key::Up); cooldown_ = kMoveCooldown; break;
    case Roll:
        press(host::Key::Down);
        rollIssuedAt_ = e.time().time();
        cooldown_ = kMoveCooldown;
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- telling what it met

void Autopilot::noteEscape(const char* how) {
    Playermuving* p = Playermuving::player.get();
    if (!p || !engine_) return;
    Death d;
    d.seconds = engine_->time().unscaledTime() - runStart_;
    d.z = p->position().z;
    d.cause = std::string("no way through: ") + how + " past " + aheadInLane();
    current_.escapes.push_back(std::move(d));
}

// The nearest obstacle ahead in the runner's lane, for a stretch it could not plan through.
std::string Autopilot::aheadInLane() const {
    Playermuving* p = Playermuving::player.get();
    if (!p) return "an obstacle";
    const vec3 at = p->position();
    const Box* nearest = nullptr;
    for (const Box& b : boxes_) {
        if (b.kind == BoxKind::Support || b.z1 < at.z || at.x + kRadius < b.x0 || at.x - kRadius > b.x1) continue;
        if (!nearest || b.z0 < nearest->z0) nearest = &b;
    }
    return nearest ? describe(nearest->obstacle) : std::string("an obstacle");
}

std::string Autopilot::describe(std::size_t i) const {
    if (i >= obstacles_.size() || !obstacles_[i].root) return "an obstacle";
    const host::GameObject& o = *obstacles_[i].root;
    const std::string& n = o.name;
    const char* what = "an obstacle";
    if (n == names::tauchet1Clone || n == names::tauchet2Clone) what = "a standing train";
    else if (n == names::tauchetdiClone) what = "a moving train";
    else if (n == names::toaClone) what = "a ramp car";
    else if (n == names::thanhchanthapClone) what = "a low barrier";
    else if (n == names::thanhchancaoClone) what = "a raised barrier";
    else if (n == names::thanhchancaolonClone) what = "a tall barrier";
    else if (n == names::pCylinder14Clone) what = "a power pole";
    else if (o.tag == tags::cau) what = "a bridge";
    vec3 at = o.transform().position();
    // A rolling train is reported where it is now, not where its root stands.
    if (obstacles_[i].rolling) at = obstacles_[i].rolling->transform().position();
    int pattern = 0;
    if (Makesupway* m = Makesupway::makemap.get())
        for (int k = 1; k <= 15 && !pattern; ++k)
            if (auto* list = m->patternList(k))
                for (auto& r : *list)
                    if (r.get() == &o) {
                        // Pattern lists 1 to 15 are searched in order and the first that holds
                        // this very object wins; 0 means that none does.
                        pattern = k;
                        break;
                    }
    char text[160];
    std::snprintf(text, sizeof text, "%s in the %s lane at z %.1f (pattern %d)", what, laneName(at.x), at.z, pattern);
    return text;
}

// Names the first box of the wanted kind that touches the runner's standing shape, grown on every
// side, or returns an empty string. For a bump the reach along x and z is 0.46 + 0.9 = 1.36 from
// the centre, otherwise 0.86. Ramps count as bumps, since their sides upset the run too.
std::string Autopilot::describeHit(BoxKind want) const {
    Playermuving* p = Playermuving::player.get();
    if (!p) return {};
    const vec3 at = p->position();
    // A side bump pushes the runner back off what it met.
    const float grow = want == BoxKind::Bump ? 0.9f : 0.4f;
    for (const Box& b : boxes_) {
        if (b.kind != want && !(want == BoxKind::Bump && b.kind == BoxKind::Ramp)) continue;
        if (at.x + kRadius + grow < b.x0 || at.x - kRadius - grow > b.x1) continue;
        if (at.y + kStandingTop + grow < b.y0 || at.y + kStandingBottom - grow > b.y1) continue;
        if (at.z + kRadius + grow < b.z0 || at.z - kRadius - grow > b.z1) continue;
        return describe(b.obstacle);
    }
    return {};
}

} // namespace app
