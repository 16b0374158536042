/*
 * Lays the railway ahead of the runner by moving pieces that already exist. `start` lays the
 * opening track and obstacle patterns over a series of waits; from then on `update` compares the
 * runner's z with `checkshowx`, and each trigger starts `randumallmap`, which takes the next of
 * eight groups to the end of the track if it is free and then calls for obstacles. Both tasks
 * share `location.z`, the end of the track so far. A pattern moves as a whole, by the distance
 * measured for its first obstacle, and its coins start from where that obstacle landed.
 */
#include "track/Makesupway.h"

#include "platform/GameObject.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "track/PatternTable.h"
#include "track/TrackPropProbes.h"

using host::GameObject;
using host::vec3;

namespace {
void placeAt(GameObject& piece, float z) {
    piece.setActive(true);
    piece.transform().setPosition(vec3(0, 0, z));
}
// Distance that takes `from` onto `to` when moved along the track.
float distanceTo(GameObject& from, const vec3& to) { return glm::distance(from.transform().position(), to); }
} // namespace

host::GameObject* Makesupway::runnerObject() const {
    Playermuving* p = Playermuving::player.get();
    return p ? &p->gameObject() : nullptr;
}

void Makesupway::start() {
    startTask(CheckshowGameOject(0));
    makemap = this;
    valueofmap = 0;
    // Static, so it outlives the object: a value left by a longer run would hold back the first
    // trigger until the runner got that far.
    checkshowx = 100;
    if (!host::store().hasKey("hd")) {
        isnewgame = true;
        if (MapHowToPlay) MapHowToPlay->setActive(true);
    }
    Createcoin();
}

void Makesupway::update() {
    GameObject* runner = runnerObject();
    if (!runner) return;
    checkshow = runner->transform().position().z;
    if (checkshow >= checkshowx) {
        // Raised before the task starts, because `Randummap` aims at `checkshowx` + 16. The
        // triggers come at z 100, 180, 260 and so on, at most one per frame.
        checkshowx += 80;
        clearPassedPickups();
        startTask(randumallmap(0));
    }
}

// With everything configured, the two single pieces cover z 0 to 160 and the six clones go to 160,
// 200, 240, 280, 320 and 360, which leaves `location.z` at 400.
host::Task Makesupway::CheckshowGameOject(int /*value*/) {
    // Groups 0 and 1: one 80-unit piece each, laid in ten steps of 8.
    for (int group = 0; group < 2; ++group) {
        host::Ref<GameObject>& piece = group == 0 ? Map1 : Map2;
        for (int j = 1; j <= 10; ++j) {
            co_await host::wait::seconds(0.01);
            if (!makesupway) continue;
            // A piece the scene already put on the track stays where it is.
            if (piece && piece->transform().position().z < 0) placeAt(*piece, location.z);
            location = vec3(0, 0, addlocation + 8.0f * static_cast<float>(j));
        }
        if (group == 0) {
            startTask(emty(track::buildChain().front().pattern, location.z - 1000));
            co_await host::wait::seconds(0.5);
        }
        addlocation = location.z;
    }
    // Groups 2 to 4: two clones of the 40-unit piece each.
    for (ObjectList* list : {&map2, &map21, &map22}) {
        for (int j = 1; j <= 2; ++j) {
            co_await host::wait::seconds(0.01);
            if (!makesupway || !makesupwaymap3) continue;
            GameObject& piece = host::scene().instantiate(makesupwaymap3, vec3(0, 0, location.z), transform().rotation());
            list->emplace_back(piece);
            location = vec3(0, 0, addlocation + 40.0f * static_cast<float>(j));
        }
        addlocation = location.z;
    }

    // A pattern whose list is still empty after this wait places nothing, so the build started
    // above must have filled the lists by then.
    co_await host::wait::seconds(3);
    Enable();

    // Two opening patterns, different from each other and from the one chosen last.
    int k = host::random().rangeInclusive(0, 12);
    // On the second pass `k` still equals `lasrandum`, so the loop below draws again at least
    // once.
    for (int pick = 1; pick <= 2; ++pick) {
        while (k == lasrandum) k = host::random().rangeInclusive(0, 12);
        lasrandum = k;
        if (isnewgame) {
            if (pick == 1) continue;  // the tutorial piece takes the first place
            // The only pattern of a tutorial run gets 30 + 65 = 95 as its extra distance;
            // otherwise the two get 30 and 110.
            distinctplayer += 65;
        }
        const int n = track::patternForDraw(k);
        RandumMapInThestartGame(*patternList(n), n);
        distinctplayer += 80;
    }
}

host::Task Makesupway::randumallmap(int /*value*/) {
    auto singleBehind = [this](host::Ref<GameObject>& piece) {
        return piece && piece->transform().position().z < checkshow - 80;
    };
    // The first trigger puts Map1 at 400, the second Map2 at 480. Later groups move only when more
    // than 80 units behind the runner; one that is not keeps its place, and `location.z` then
    // stays put so that no gap opens.
    switch (valueofmap) {
    case 0:
    case 1: {
        host::Ref<GameObject>& piece = valueofmap == 0 ? Map1 : Map2;
        if (piece) placeAt(*piece, location.z);
        location.z += 80;
        break;
    }
    case 2:
    case 3:
    case 4: {
        ObjectList& list = valueofmap == 2 ? map2 : valueofmap == 3 ? map21 : map22;
        if (!list.empty() && list.front() && list.front()->transform().position().z < checkshow - 80) {
            for (auto& piece : list) {
                if (piece) placeAt(*piece, location.z);
                co_await host::wait::seconds(0.01);
                location.z += 40;
            }
        }
        break;
    }
    default: {
        host::Ref<GameObject>& piece = valueofmap == 5 ? Map6hamcho : valueofmap == 6 ? Map5 : Map4;
        if (singleBehind(piece)) {
            placeAt(*piece, location.z);
            location.z += 80;
        }
        break;
    }
    }
    valueofmap = valueofmap >= 7 ? 0 : valueofmap + 1;
    randumtheemty();
}

void Makesupway::RandumMapInThestartGame(ObjectList& map, int value) {
    bool first = true;
    for (auto& ref : map) {
        GameObject* o = ref.get();
        if (!o) continue;
        o->setActive(true);
        // The first live obstacle sets the move for all, which keeps the pattern's shape. From z
        // -920, with the generator at the origin and no sideways offset, it moves 920 + 30 and
        // lands at 30.
        if (first) distinct = distanceTo(*o, transform().position()) + distinctplayer;
        o->transform().translate(vec3(0, 0, distinct));
        if (first) {
            placedpattern = value;
            startTask(Createcoinformap(value, o->transform().position().z));
        }
        first = false;
    }
}

host::Task Makesupway::Randummap(ObjectList& list, int mapformake) {
    // Goes by index because the task is suspended before each obstacle, and the list may change
    // meanwhile.
    for (std::size_t i = 0; i < list.size(); ++i) {
        co_await host::wait::seconds(0);
        GameObject* o = list[i].get();
        if (!o) continue;
        o->setActive(true);
        if (i == 0) {
            // After the trigger at 100 the target is z 180 + 16 = 196, so an obstacle at z -804 on
            // the centre line moves 1000. The distance has no sign: the pattern must lie behind
            // the target.
            DistanceTranslate = distanceTo(*o, vec3(0, 0, checkshowx + 16));
            placedpattern = mapformake;
        }
        // Read at each move: the runner's restart may flip it meanwhile.
        o->transform().translate(vec3(0, 0, DistanceTranslate * backtobehigh));
        // Must follow the move, since the coins are laid from the obstacle's new z.
        if (i == 0 && !Manageritem::baylongcoin)
            startTask(Createcoinformap(mapformake, o->transform().position().z));
    }
}

void Makesupway::registerProbes() {
    host::Probes& p = host::probes();
    // Looks the generator up at each read instead of capturing `this`; until `start` has set
    // `makemap`, these probes give an empty value.
    auto self = [] { return makemap.get(); };
    p.add("track.checkshowx", [] { return host::Json(checkshowx); });
    p.add("track.isnewgame", [] { return host::Json(isnewgame); });
    p.add("track.valueofmap", [self] { auto* m = self(); return m ? host::Json(m->valueofmap) : host::Json(); });
    p.add("track.lasrandum", [self] { auto* m = self(); return m ? host::Json(m->lasrandum) : host::Json(); });
    p.add("track.valuecoinintance",
          [self] { auto* m = self(); return m ? host::Json(m->valuecoinintance) : host::Json(); });
    p.add("track.pattern", [self] { auto* m = self(); return m ? host::Json(m->placedpattern) : host::Json(); });
    registerTrackPropProbes();
    p.add("track.activecoins", [self] {
        auto* m = self();
        if (!m) return host::Json();
        int n = 0;
        for (auto& ref : m->ManagerAllcoin)
            if (auto* c = ref.get(); c && c->activeSelf()) ++n;
        return host::Json(n);
    });
}
