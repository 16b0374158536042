#pragma once
// Broadphase for a long, thin world where thousands of static colliders are
// teleported forward all the time and only a handful of bodies move.
//
// Bullet's tree broadphase degrades here: statics re-inserted at ever larger z
// make its tree a deep comb (depth 80 for 2000 leaves), and each teleport then
// costs microseconds. This one buckets statics by z cell in a fixed ring of
// buckets (a teleport moves a pointer between a few small arrays) and pairs
// only the movers (bodies and their triggers) with what lies in their cells.
// Statics never pair with statics.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace host {

class TrackBroadphase : public btBroadphaseInterface {
public:
    /// Proxies whose filter group has `staticGroup` set are statics.
    explicit TrackBroadphase(int staticGroup);
    ~TrackBroadphase() override;
    TrackBroadphase(const TrackBroadphase&) = delete;
    TrackBroadphase& operator=(const TrackBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int group, int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

private:
    struct Proxy;
    void link(Proxy& p);
    void unlink(Proxy& p);
    template <class F> void query(const btVector3& lo, const btVector3& hi, F&& visit);

    // Bullet's pair cache, walked in Bullet's deterministic order (pairs by
    // their proxies' ids, highest first) but with the index array kept from
    // step to step: Bullet's own walk allocates one every step.
    class Pairs : public btHashedOverlappingPairCache {
    public:
        using btHashedOverlappingPairCache::processAllOverlappingPairs;
        void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                        const btDispatcherInfo& info) override;

    private:
        struct Index { int uid0, uid1, at; };
        btAlignedObjectArray<Index> order_;
    };

    Pairs pairs_;
    int staticGroup_;
    int nextUid_ = 1;
    std::uint32_t stamp_ = 0;
    std::vector<std::vector<Proxy*>> buckets_;
    std::vector<Proxy*> large_;   // statics spanning too many cells
    std::vector<Proxy*> movers_;
    std::vector<Proxy*> spare_;   // recycled proxies
};

} // namespace host
