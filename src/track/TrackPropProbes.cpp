/*
 * Publishes the state of the flight trails, marker coins, trains and poles as named values.
 * Registration stores only readers: each one looks up the scene or the Makesupway when it is
 * asked, so no pointer is held from one reading to the next.
 */
#include "track/TrackPropProbes.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "track/Cotdien.h"
#include "track/Makesupway.h"
#include "track/Shipmuving.h"

using host::Json;

namespace {
// Objects that are inactive or being destroyed are passed over, and f decides whether to add an
// entry, so the list can be shorter than the number of components found.
template <class C, class F> Json eachActive(F f) {
    Json::Array out;
    for (const auto& o : host::scene().objects())
        if (o->activeInHierarchy() && !o->destroying())
            if (C* c = o->getComponent<C>()) f(*c, out);
    return Json(std::move(out));
}
} // namespace

void registerTrackPropProbes() {
    host::Probes& p = host::probes();
    // Wraps a reader of the trail note so that it gives null while there is no Makesupway.
    auto trail = [](auto read) {
        return [read] {
            Makesupway* m = Makesupway::makemap.get();
            return m ? read(m->lasttrail) : Json();
        };
    };
    p.add("trail.count", trail([](const Makesupway::TrailNote& t) { return Json(t.count); }));
    p.add("trail.first", trail([](const Makesupway::TrailNote& t) { return t.count ? Json(t.first) : Json(); }));
    p.add("trail.last", trail([](const Makesupway::TrailNote& t) { return t.count ? Json(t.last) : Json(); }));
    p.add("track.markers", [] {
        Makesupway* m = Makesupway::makemap.get();
        if (!m) return Json();
        // A pool of 300 gives indices 298 and 299; one of 298 or fewer gives an empty object.
        Json::Members out;
        // The two last coins of the pool.
        for (std::size_t i = 298; i < m->ManagerAllcoin.size(); ++i)
            if (host::GameObject* c = m->ManagerAllcoin[i].get())
                out.emplace_back(c->name, Json(Json::Members{{"pos", Json(c->transform().position())},
                                                             {"active", Json(c->activeSelf())}}));
        return Json(std::move(out));
    });
    p.add("props.movingtrains", [] {
        return eachActive<Shipmuving>([](Shipmuving& s, Json::Array& out) {
            // It only ever rolls along the track.
            if (s.con) out.emplace_back(s.con->transform().position().z - s.transform().position().z);
        });
    });
    p.add("props.poles", [] {
        return eachActive<Cotdien>([](Cotdien& c, Json::Array& out) {
            if (c.Child) out.emplace_back(c.Child->activeSelf());
        });
    });
}
