// The coins laid high above the track for a flight: a short dense run for the
// jetpack, a long single-file trail for the long flight. Both take pool coins in
// turn, end with three pickups, and put the end marker that ends the flight.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/GameObject.h"
#include "runstate/managerdata.h"
#include "track/Makesupway.h"
#include "runstate/Lanes.h"

using host::GameObject;
using host::vec3;

namespace {
constexpr int kPoolSize = 300;
constexpr int kHandedOut = kPoolSize - 2;  // the last two are the end markers
constexpr int kJetpackMarker = kHandedOut;
constexpr int kLongFlightMarker = kHandedOut + 1;
constexpr float kFlightCoinY = 14.5f;
constexpr float kStep = 2;
// Upgrade levels have no top, so a huge stored level would lay billions of
// coins in one frame (and overflow the count); a million is hours of flight.
constexpr long long kMostTrailCoins = 1'000'000;
constexpr int kJetpackRows = 18;
constexpr double kJetpackWait = 0.005;
} // namespace

// Takes the next slot from the same counter as the track coins. The coin may still lie active
// somewhere; the caller moves it. Null means a pool that is too small or an empty slot, which
// still uses up its turn.
GameObject* Makesupway::nextFlightCoin() {
    if (ManagerAllcoin.size() < static_cast<std::size_t>(kPoolSize)) return nullptr;
    if (valuecoinintance >= kHandedOut) valuecoinintance = 0;
    GameObject* c = ManagerAllcoin[static_cast<std::size_t>(valuecoinintance)].get();
    valuecoinintance += 1;
    return c;
}

void Makesupway::resetFlightPoints(float z) {
    tranformiteflybt = vec3(lanes::middle, kFlightCoinY, z);
    tranformiteflyl = vec3(lanes::left, kFlightCoinY, z);
    tranformiteflyr = vec3(lanes::right, kFlightCoinY, z);
}

void Makesupway::cloneFlightPickups() {
    const vec3* at[3] = {&tranformiteflybt, &tranformiteflyl, &tranformiteflyr};
    const host::Template* kinds[3] = {craate1, craate2, craate3};
    for (int k = 0; k < 3; ++k)
        if (kinds[k] && *kinds[k]) pickups.take(*kinds[k], *at[k], transform().rotation());
}

host::Task Makesupway::creacoinforitemfly(float tranformzst) {
    resetFlightPoints(tranformzst);
    co_await host::wait::seconds(kJetpackWait);
    // On the task's frame, not the heap: the run's rows and the coin beside the marker.
    std::array<host::Ref<GameObject>, kJetpackRows * 3 + 1> moved;
    std::size_t movedCount = 0;
    for (int i = 0; i <= kJetpackRows + 1; ++i) {
        if (i < kJetpackRows) {
            // A row across the three lanes, shown only once the whole run is laid.
            for (const vec3* at : {&tranformiteflybt, &tranformiteflyl, &tranformiteflyr}) {
                if (GameObject* c = nextFlightCoin()) {
                    c->transform().setPosition(*at);
                    moved[movedCount++] = c;
                }
            }
            for (vec3* at : {&tranformiteflybt, &tranformiteflyl, &tranformiteflyr}) at->z += kStep;
        } else if (i == kJetpackRows) {
            if (GameObject* c = nextFlightCoin()) {
                c->transform().setPosition(tranformiteflyr);
                moved[movedCount++] = c;
            }
            if (ManagerAllcoin.size() == static_cast<std::size_t>(kPoolSize)) {
                if (GameObject* marker = ManagerAllcoin[kJetpackMarker].get()) {
                    marker->transform().setPosition(tranformiteflybt);
                    marker->setActive(true);
                }
            }
        } else {
            const int s = host::random().rangeInclusive(0, 3);
            craate1 = s == 0 ? &makeitemhutcoin : s == 1 ? &makeitembaylong : s == 2 ? &makeitemx2coin : &makeitemvan;
            craate2 = s == 0 ? &makeitembaylong : s == 1 ? &makeitemx2coin : s == 2 ? &makeitemvan : &makeitembox;
            craate3 = s == 0 ? &makeitemx2coin : s == 1 ? &makeitemvan : s == 2 ? &makeitembox : &makeitemkey;
            cloneFlightPickups();
        }
        if (i <= kJetpackRows) co_await host::wait::seconds(kJetpackWait);
    }
    for (std::size_t k = 0; k < movedCount; ++k)
        if (moved[k]) moved[k]->setActive(true);
}

host::Task Makesupway::createcoinforitemflylong(float tranformzst) {
    co_await host::wait::frame();
    managerdata* profile = managerdata::manager.get();
    const long long level = profile ? profile->GetDataItemFly() : 0;
    const int n = static_cast<int>(std::clamp(150 + 45 * level, 0LL, kMostTrailCoins));
    resetFlightPoints(tranformzst);
    const vec3* lane = &tranformiteflybt;
    float z = tranformzst;
    for (int i = 0; i < n; ++i) {
        const bool drawn = i > 0 && i % 10 == 0;
        if (drawn) {
            const int pick = host::random().rangeInclusive(0, 2);
            lane = pick == 0 ? &tranformiteflyl : pick == 1 ? &tranformiteflybt : &tranformiteflyr;
        }
        GameObject* c = nextFlightCoin();
        if (c) {
            c->transform().setPosition(vec3(lane->x, kFlightCoinY, z));
            c->setActive(true);
            mb.emplace_back(c);
        }
        if (drawn && c && mb.size() >= 2) {
            GameObject* prev = mb[mb.size() - 2].get();
            if (prev) bendTurn(prev->transform().position().x, lane->x);
        }
        for (vec3* at : {&tranformiteflybt, &tranformiteflyl, &tranformiteflyr}) at->z += kStep;
        if (i == n - 1) {
            // Two units past the last coin, where the points now are.
            const int s = host::random().rangeInclusive(0, 3);
            craate1 = s == 0 ? &makeitemhutcoin : s == 1 ? &makeitembox : s == 2 ? &makeitemx2coin : &makeitemvan;
            craate2 = s == 0 ? &makeitemx2coin : s == 1 ? &makeitemx2coin : s == 2 ? &makeitemvan : &makeitembox;
            craate3 = s == 0 ? &makeitemx2coin : s == 1 ? &makeitemvan : s == 2 ? &makeitembox : &makeitemkey;
            cloneFlightPickups();
        }
        z += kStep;
    }
    noteTrail();
    if (ManagerAllcoin.size() == static_cast<std::size_t>(kPoolSize)) {
        if (GameObject* marker = ManagerAllcoin[kLongFlightMarker].get()) {
            if (!mb.empty() && mb.back()) marker->transform().setPosition(mb.back()->transform().position());
            marker->setActive(true);
            coinend = marker;
        }
    }
    mb.clear();
}

void Makesupway::bendTurn(float from, float to) {
    if (from == to) return;
    // The coins before a turn, last first: one halfway to a neighbouring lane,
    // three into a diagonal across the track.
    struct Bend { float from, to; std::array<float, 3> x; int count; };
    constexpr float L = lanes::left, M = lanes::middle, R = lanes::right, H = lanes::width / 2;
    static constexpr Bend kBends[] = {
        {L, M, {-H}, 1},  {L, R, {H, 0, -H}, 3},
        {M, L, {-H}, 1},  {M, R, {H}, 1},
        {R, M, {H}, 1},   {R, L, {-H, 0, H}, 3},
    };
    // For a turn from left to right at coin 20, coins 19, 18 and 17 get x H, 0 and -H, so in
    // running order the line goes left, -H, 0, H, right. The equality tests are exact, which
    // relies on both values coming from the same lane constants.
    for (const Bend& b : kBends) {
        if (b.from != from || b.to != to) continue;
        for (int k = 0; k < b.count && static_cast<std::size_t>(k) + 2 <= mb.size(); ++k)
            if (GameObject* o = mb[mb.size() - 2 - static_cast<std::size_t>(k)].get()) {
                vec3 p = o->transform().position();
                p.x = b.x[static_cast<std::size_t>(k)];
                o->transform().setPosition(p);
            }
        return;
    }
}

void Makesupway::noteTrail() {
    // A trail longer than the pool takes its own first coins again: the coins it
    // is made of are the last ones laid, and once every coin the pool hands out
    // has been met the rest are repeats.
    std::vector<GameObject*>& seen = trailSeen_;
    seen.clear();
    lasttrail = {};
    for (auto it = mb.rbegin(); it != mb.rend() && seen.size() < static_cast<std::size_t>(kHandedOut); ++it) {
        GameObject* c = it->get();
        if (!c || std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        const vec3 p = c->transform().position();
        if (lasttrail.count == 0) lasttrail.last = p;
        lasttrail.first = p;
        ++lasttrail.count;
    }
}
