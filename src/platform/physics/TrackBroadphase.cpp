#include "platform/physics/TrackBroadphase.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
constexpr float kCell = 8;           // units of z per cell
constexpr int kBuckets = 1024;       // cells wrap around this ring (8192 units)
// Room made once, so that teleports and a long run do not allocate: an hour of
// play or of flight fills a cell with at most 64 statics (the start area,
// denser, grows its dozen cells as the scene is built).
constexpr std::size_t kBucketRoom = 64;
// Bodies and the triggers they carry: the runner's, and a dash's wrecks in the air.
constexpr std::size_t kMoverRoom = 256;
constexpr std::size_t kLargeRoom = 64;
// Proxies waiting to be used again: what a scene switches off at once.
constexpr std::size_t kSpareRoom = 4096;
constexpr int kMaxCells = 16;        // statics longer than this go to the large list

// Floor, not truncation, keeps cells even across zero: z = -0.5 gives cell -1, while a cast alone
// would give 0. The clamp keeps huge bounds within int, and also the cell count in link(), at most
// 2e9 + 1.
int cellOf(btScalar z) {
    const float c = std::floor(z / kCell);
    return static_cast<int>(std::clamp(c, -1e9f, 1e9f));
}
// The mask works as a wrap only while kBuckets is a power of two. It holds for negative cells too:
// -1 goes to bucket 1023, and 1024 goes to bucket 0.
int bucketOf(int cell) { return cell & (kBuckets - 1); }

bool overlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() <= b.m_aabbMax.x() && b.m_aabbMin.x() <= a.m_aabbMax.x() &&
           a.m_aabbMin.y() <= b.m_aabbMax.y() && b.m_aabbMin.y() <= a.m_aabbMax.y() &&
           a.m_aabbMin.z() <= b.m_aabbMax.z() && b.m_aabbMin.z() <= a.m_aabbMax.z();
}
bool overlap(const btBroadphaseProxy& a, const btVector3& lo, const btVector3& hi) {
    return a.m_aabbMin.x() <= hi.x() && lo.x() <= a.m_aabbMax.x() && a.m_aabbMin.y() <= hi.y() &&
           lo.y() <= a.m_aabbMax.y() && a.m_aabbMin.z() <= hi.z() && lo.z() <= a.m_aabbMax.z();
}
} // namespace

struct TrackBroadphase::Proxy : btBroadphaseProxy {
    // The default range is empty, lo above hi, so a loop over the cells of an unfiled proxy does
    // nothing.
    int cellLo = 0, cellHi = -1;  // linked cells (statics in buckets)
    int index = -1;               // in large_ or movers_
    std::uint32_t stamp = 0;      // last query that saw it
    bool mover = false;
    bool large = false;
};

void TrackBroadphase::Pairs::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                                        const btDispatcherInfo& info) {
    if (!info.m_deterministicOverlappingPairs) return processAllOverlappingPairs(callback, dispatcher);
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    order_.resize(pairs.size());
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& p = pairs[i];
        order_[i] = {p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1, p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1, i};
    }
    // Higher ids come first, with the second proxy's id breaking ties, so the order depends on the
    // ids and not on where pairs sit in the cache. A null proxy counts as -1.
    order_.quickSort([](const Index& a, const Index& b) { return a.uid0 > b.uid0 || (a.uid0 == b.uid0 && a.uid1 > b.uid1); });
    // The world's callbacks never ask for a pair's removal; were one to, the
    // walk goes on with the next index rather than loop on a moved slot.
    for (int i = 0; i < order_.size(); ++i) {
        btBroadphasePair* pair = &pairs[order_[i].at];
        if (callback->processOverlap(*pair)) removeOverlappingPair(pair->m_pProxy0, pair->m_pProxy1, dispatcher);
    }
}

TrackBroadphase::TrackBroadphase(int staticGroup) : staticGroup_(staticGroup), buckets_(kBuckets) {
    for (auto& b : buckets_) b.reserve(kBucketRoom);
    movers_.reserve(kMoverRoom);
    large_.reserve(kLargeRoom);
    spare_.reserve(kSpareRoom);
}

TrackBroadphase::~TrackBroadphase() {
    // A static sits in the bucket of each of its cells; free it from its first.
    for (Proxy* p : movers_) delete p;
    for (Proxy* p : large_) delete p;
    for (std::size_t i = 0; i < buckets_.size(); ++i)
        for (Proxy* p : buckets_[i])
            if (bucketOf(p->cellLo) == static_cast<int>(i)) delete p;
    for (Proxy* p : spare_) delete p;
}

void TrackBroadphase::link(Proxy& p) {
    if (p.mover) {
        p.index = static_cast<int>(movers_.size());
        movers_.push_back(&p);
        return;
    }
    p.cellLo = cellOf(p.m_aabbMin.z());
    p.cellHi = cellOf(p.m_aabbMax.z());
    // Bounds from z = 3 to z = 20 cover cells 0 to 2 and go into three buckets; a span of 17 cells
    // goes to the large list. The limit also stays far below the ring size, so one static never
    // enters the same bucket twice.
    p.large = p.cellHi - p.cellLo + 1 > kMaxCells;
    if (p.large) {
        p.index = static_cast<int>(large_.size());
        large_.push_back(&p);
        return;
    }
    for (int c = p.cellLo; c <= p.cellHi; ++c) buckets_[static_cast<std::size_t>(bucketOf(c))].push_back(&p);
}

// Works from the stored cells, index and flags, not from the bounds, so setAabb may overwrite the
// bounds first. The stored values must stay as link() left them until this has run.
void TrackBroadphase::unlink(Proxy& p) {
    auto dropAt = [](std::vector<Proxy*>& v, Proxy& q) {
        v[static_cast<std::size_t>(q.index)] = v.back();
        v[static_cast<std::size_t>(q.index)]->index = q.index;
        v.pop_back();
        // Must come last: when q is itself the last entry, the lines above write its old index
        // back into it.
        q.index = -1;
    };
    if (p.mover) return dropAt(movers_, p);
    if (p.large) return dropAt(large_, p);
    for (int c = p.cellLo; c <= p.cellHi; ++c) {
        auto& b = buckets_[static_cast<std::size_t>(bucketOf(c))];
        auto it = std::find(b.begin(), b.end(), &p);
        if (it != b.end()) {
            *it = b.back();
            b.pop_back();
        }
    }
}

btBroadphaseProxy* TrackBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                                int group, int mask, btDispatcher*) {
    Proxy* p = nullptr;
    if (!spare_.empty()) {
        p = spare_.back();
        spare_.pop_back();
        *p = Proxy{};
    } else {
        p = new Proxy();
    }
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = group;
    p->m_collisionFilterMask = mask;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->m_uniqueId = nextUid_++;
    // Decided once from the group bits and kept for the proxy's life. It picks the list the proxy
    // is filed in and whether it searches for pairs.
    p->mover = (group & staticGroup_) == 0;
    link(*p);
    return p;
}

void TrackBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    // Pairs hold plain pointers to the proxy, so they go first, while it is still intact.
    // Afterwards the memory is kept in spare_ for the next createProxy.
    pairs_.removeOverlappingPairsContainingProxy(p, dispatcher);
    unlink(*p);
    spare_.push_back(p);
}

void TrackBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher*) {
    auto* p = static_cast<Proxy*>(proxy);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    if (p->mover) return;
    const int lo = cellOf(aabbMin.z()), hi = cellOf(aabbMax.z());
    // Most small moves stay within the same cells, and then the new bounds are all that is needed.
    // Otherwise link() files the static afresh, which may also move it between the buckets and the
    // large list.
    if (lo == p->cellLo && hi == p->cellHi) return;
    unlink(*p);
    link(*p);
}

void TrackBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

// Visits each proxy whose bounds overlap [lo, hi] once.
template <class F>
void TrackBroadphase::query(const btVector3& lo, const btVector3& hi, F&& visit) {
    const std::uint32_t stamp = ++stamp_;
    const int c0 = cellOf(lo.z());
    // One lap of the ring already visits every bucket. A range from z = 0 to z = 10000 would be
    // cells 0 to 1250 and is cut to 0 to 1023. Cells 8192 units apart share a bucket, so the
    // bounds test below is what rejects the far ones.
    const int c1 = std::min(cellOf(hi.z()), c0 + kBuckets - 1);
    for (int c = c0; c <= c1; ++c)
        for (Proxy* p : buckets_[static_cast<std::size_t>(bucketOf(c))]) {
            // A static is listed once for each cell it covers; the stamp lets only the first
            // sighting in this query through. The large and mover lists hold a proxy once and need
            // no stamp.
            if (p->stamp == stamp) continue;
            p->stamp = stamp;
            if (overlap(*p, lo, hi)) visit(*p);
        }
    for (Proxy* p : large_)
        if (overlap(*p, lo, hi)) visit(*p);
    for (Proxy* p : movers_)
        if (overlap(*p, lo, hi)) visit(*p);
}

void TrackBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // New pairs: each mover against what lies in its cells and the other movers.
    for (Proxy* m : movers_) {
        query(m->m_aabbMin, m->m_aabbMax, [&](Proxy& o) {
            // Mover pairs are added once, from the one created first.
            if (&o == m || (o.mover && o.m_uniqueId < m->m_uniqueId)) return;
            pairs_.addOverlappingPair(m, &o);
        });
    }
    // Pairs whose bounds parted. Removal moves the last pair into the slot.
    btBroadphasePairArray& arr = pairs_.getOverlappingPairArray();
    // Walking down means the pair moved into a freed slot has already been checked. The size test
    // covers a removal that shortens the array by more than one.
    for (int i = arr.size() - 1; i >= 0; --i) {
        if (i >= arr.size()) continue;
        btBroadphasePair& pair = arr[i];
        if (!overlap(*pair.m_pProxy0, *pair.m_pProxy1)) pairs_.removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    }
}

void TrackBroadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    // Searches the box around the whole segment, widened by the given extents, so a slanted ray
    // also reports proxies it passes by; the callback has to do the exact test. A ray from z = 0
    // to z = -20 with no extents looks in cells -3 to 0.
    query(lo + aabbMin, hi + aabbMax, [&](Proxy& p) { callback.process(&p); });
}

void TrackBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    query(aabbMin, aabbMax, [&](Proxy& p) { callback.process(&p); });
}

void TrackBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // The ring wraps and the other lists have no limit, so there is no world edge to report.
    aabbMin.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    aabbMax.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
}

} // namespace host
