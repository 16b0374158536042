#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "runner/Playermuving.h"
#include "track/Chekdestroi.h"
#include "track/CoinLayouts.h"
#include "track/Intheitem.h"
#include "track/Makesupway.h"
#include "runstate/Lanes.h"

using host::GameObject;
using host::vec3;

namespace {
// The flight trails keep their own copy of this number and compare the pool's size with it, so
// both must change together.
constexpr int kPoolSize = 300;
// The two last pool coins mark the ends of the flight trails and are never handed out.
constexpr int kHandedOut = kPoolSize - 2;

constexpr float kLaneX[3] = {lanes::left, lanes::middle, lanes::right};  // coin run starts: left, middle, right
constexpr float kItemX[3] = {lanes::left, lanes::right, lanes::middle};   // pickup places: left, right, middle
constexpr float kGroundCoinY = 0.5f;
constexpr float kRoofCoinY = 3.6f;
constexpr float kRunSpacing = 2;
constexpr float kArchSpacing = 1.6f;
constexpr float kBendStep = 1.25f;
// Past the activation window's back and every camera: what lies this far behind the runner is no longer seen.
constexpr float kPassedPickup = 80;
// Waiting pickups of each kind built with the coin pool, so that the first runs build none.
constexpr int kPickupsAhead = 3;
} // namespace

void Makesupway::Createcoin() {
    if (!makeitemcoin) return;
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject& c = host::scene().instantiate(makeitemcoin, vectorcoin, transform().rotation());
        ManagerAllcoin.emplace_back(c);
        c.setActive(false);
    }
    trailSeen_.reserve(ManagerAllcoin.size());
    // The end markers carry tall trigger boxes so that a flight ends even when
    // the runner passes them high or off to the side.
    GameObject& jetEnd = *ManagerAllcoin[kHandedOut].get();
    jetEnd.name = "coinend";
    auto& jetBox = jetEnd.addComponent<host::BoxCollider>();
    jetBox.setTrigger(true);
    jetBox.setCenter(vec3(-0.177f, -120, 2.467f));
    jetBox.setSize(vec3(18, 273, 4));

    GameObject& longEnd = *ManagerAllcoin[kHandedOut + 1].get();
    longEnd.name = "coinendtem2";
    auto& longBox = longEnd.addComponent<host::BoxCollider>();
    longBox.setCenter(vec3(-0.389f, -100, 9.8f));
    longBox.setTrigger(true);
    longBox.setSize(vec3(20, 307, 20.1f));
    if (auto* sphere = longEnd.getComponent<host::SphereCollider>()) sphere->setCenter(vec3(0, 0, 4.4f));

    for (const host::Template* kind : {&makeitemx2coin, &makeitemnhay, &makeitemhutcoin, &makeitembay, &makeitembaylong,
                                       &makeitemkey, &makeitembox, &makeitemvan})
        pickups.reserve(*kind, kPickupsAhead);
}

void Makesupway::GetPositioncoin() {
    if (ManagerAllcoin.size() < static_cast<std::size_t>(kPoolSize)) return;
    // Slots 0 to 297 take turns; after 297 the index reads 298 and the next call starts again at
    // 0. An empty slot still uses up its turn.
    if (valuecoinintance >= kHandedOut) valuecoinintance = 0;
    if (GameObject* c = ManagerAllcoin[static_cast<std::size_t>(valuecoinintance)].get()) {
        c->transform().setPosition(tranformcoin);
        c->setActive(true);
    }
    valuecoinintance += 1;
}

host::Task Makesupway::Createitem(int value, float tranformz, int style, int styleposison) {
    co_await host::wait::frame();
    // The point is shared by all runs, so it is set after the wait and no wait may follow: runs
    // started together would otherwise continue from each other's position.
    tranformcoin.z = tranformz;
    // Place 4 gives 4 % 3 = 1, the middle, at roof height; a place outside 0 to 5 keeps the x and
    // y left by the run before.
    if (styleposison >= 0 && styleposison <= 5) {
        tranformcoin.x = kLaneX[styleposison % 3];
        tranformcoin.y = styleposison < 3 ? kGroundCoinY : kRoofCoinY;
    }
    switch (style) {
    case static_cast<int>(stylecreatecoin::line):
        for (int k = 0; k < value; ++k) {
            GetPositioncoin();
            tranformcoin.z += kRunSpacing;
        }
        break;
    case static_cast<int>(stylecreatecoin::backtolef):
    case static_cast<int>(stylecreatecoin::backtoright): {
        // A bend always takes three coins: one lane over in two half-lane steps.
        const float dx = style == static_cast<int>(stylecreatecoin::backtolef) ? -kBendStep : kBendStep;
        // The coins stand 0, 1.25 and 2.5 units to the side; value is not read.
        for (int k = 0; k < 3; ++k) {
            GetPositioncoin();
            tranformcoin.z += kRunSpacing;
            tranformcoin.x += dx;
        }
        break;
    }
    case static_cast<int>(stylecreatecoin::up): {
        // An arch: up one unit per coin to the middle, then down again.
        const int h = (value + 2) / 2;  // smallest integer not below (value + 1) / 2
        // Going down, the step comes before the coin, so the top height occurs twice: four coins
        // from 0.5 lie at 0.5, 1.5, 1.5 and 0.5.
        for (int k = 1; k <= value; ++k) {
            if (k < h) {
                GetPositioncoin();
                tranformcoin.z += kArchSpacing;
                tranformcoin.y += 1;
            } else {
                tranformcoin.y -= 1;
                GetPositioncoin();
                tranformcoin.z += kArchSpacing;
            }
        }
        break;
    }
    default:
        break;  // an unknown shape places nothing
    }
}

host::Task Makesupway::Createcoinformap(int map, float tranormzz) {
    // Layout 4 lies 26 units further on; its table offsets include that already.
    const float z0 = tranormzz;
    bool firstStep = true;
    for (const track::CoinStep& s : track::coinLayout(map)) {
        // The first step is laid at once, so five steps at 0.2 s take 0.8 s. z0 is fixed from the
        // start: coins do not follow a pattern that is moved later.
        if (!firstStep) co_await host::wait::seconds(timedelay);
        firstStep = false;
        for (const track::CoinAction* a : {&s.first, &s.second}) {
            if (a->kind == track::CoinAction::Run)
                startTask(Createitem(a->count, z0 + a->offset, a->shape, a->place));
            else if (a->kind == track::CoinAction::Pickup)
                startTask(createallitem(z0 + a->offset, a->place));
        }
    }
}

// Null means that the draw gives no pickup; a returned template may still be unset, so the caller
// tests both.
host::Template* Makesupway::pickupTemplate(int kind) {
    switch (track::pickupForDraw(kind)) {
    case track::PickupKind::x2coin: return &makeitemx2coin;
    case track::PickupKind::giay: return &makeitemnhay;
    case track::PickupKind::hutcoin: return &makeitemhutcoin;
    case track::PickupKind::baycoin: return &makeitembay;
    case track::PickupKind::baylongcoin: return &makeitembaylong;
    case track::PickupKind::key: return &makeitemkey;
    case track::PickupKind::box: return &makeitembox;
    case track::PickupKind::van: return &makeitemvan;
    case track::PickupKind::none: break;
    }
    return nullptr;
}

host::Task Makesupway::createallitem(float transformz, int stylecreate) {
    tranformitem.z = transformz;
    if (stylecreate >= 0 && stylecreate <= 11) {
        tranformitem.x = kItemX[stylecreate % 3];
        switch (stylecreate / 3) {
        case 0: tranformitem.y = 0.7f; break;
        case 1: tranformitem.y = 4; break;
        case 2: break;  // the jump places keep the height of the pickup before
        default: tranformitem.y = 6.7f; break;
        }
    }
    const int r = host::random().rangeInclusive(0, track::kPickupDrawMax);
    if (host::Template* t = pickupTemplate(r); t && *t) ManagerAllitem.emplace_back(pickups.take(*t, tranformitem, transform().rotation()));
    co_await host::wait::frame();
}

void Makesupway::removePickup(GameObject& pickup) {
    Makesupway* m = makemap.get();
    if (!m || !m->pickups.giveBack(pickup)) {
        host::scene().destroy(pickup);
        return;
    }
    std::erase_if(m->ManagerAllitem, [&](const host::Ref<GameObject>& r) { return r.get() == &pickup; });
}

void Makesupway::clearPassedPickups() {
    pickups.giveBackBefore(checkshow - kPassedPickup);
    std::erase_if(ManagerAllitem, [this](const host::Ref<GameObject>& r) { return !r || !pickups.holds(*r); });
}

host::Task Makesupway::CreaTeCoinInmap5() {
    if (!ismakecoin) co_return;
    // Closed before the first wait, so that a further call returns at once until ten seconds after
    // the last run.
    ismakecoin = false;
    bool first = true;
    for (float offset : track::kMap4CoinOffsets) {
        if (!first) co_await host::wait::seconds(timedelay);
        first = false;
        // Map4 may have moved on meanwhile: read it at each run.
        if (Map4)
            startTask(Createitem(3, Map4->transform().position().z + offset, static_cast<int>(stylecreatecoin::line),
                                 static_cast<int>(stylecreatecoinposisition::bettwen)));
    }
    co_await host::wait::seconds(10);
    ismakecoin = true;
}

host::Task Makesupway::CreateCoinWenDie(float ztranform) {
    const int r = host::random().rangeInclusive(0, track::kResetCoinSets - 1);
    bool first = true;
    // Each run of the set starts at ztranform itself; the offset of an action is not used here.
    for (const track::CoinAction& a : track::resetCoinSet(r)) {
        if (!first) co_await host::wait::seconds(timedelay);
        first = false;
        startTask(Createitem(a.count, ztranform, a.shape, a.place));
    }
}
