/*
 * Clones the obstacles of the fifteen patterns into one list per pattern, and later picks which
 * list to lay. emty places a pattern row by row through createemty and only then starts the next
 * link of the build chain, so the patterns are built one after another while sharing locationemty.
 * The last link gathers the lists into allemty, which Enable switches off as a whole.
 * randumtheemty draws a pattern and hands its list to Randummap.
 */
#include "platform/GameObject.h"
#include "runner/Playermuving.h"
#include "runstate/Lanes.h"
#include "runstate/Manageritem.h"
#include "track/Makesupway.h"
#include "track/PatternTable.h"

using host::GameObject;
using host::vec3;

namespace {
float laneX(int style) {
    switch (static_cast<Makesupway::stylecreate>(style)) {
    case Makesupway::stylecreate::left: return lanes::left;
    case Makesupway::stylecreate::betten: return lanes::middle;
    case Makesupway::stylecreate::righ: return lanes::right;
    }
    return lanes::middle;
}
} // namespace

// Numbered from 1; a number outside 1 to 15 gives null, which emty checks before it clones.
Makesupway::ObjectList* Makesupway::patternList(int n) {
    ObjectList* lists[] = {&mapemty1,  &mapemty2,  &mapemty3,  &mapemty4,  &mapemty5,
                           &mapemty6,  &mapemty7,  &mapemty8,  &mapemty9,  &mapemty10,
                           &mapemty11, &mapemty12, &mapemty13, &mapemty14, &mapemty15};
    return n >= 1 && n <= track::kPatternCount ? lists[n - 1] : nullptr;
}

// Takes z from locationemty, so emty must set the row first. An unknown name returns before x and
// y are stored, but an empty template returns after, so its height still carries over to a moving
// train that follows.
void Makesupway::createemty(std::string_view name, int style, ObjectList& target) {
    const auto st = static_cast<stylecreate>(style);
    host::Template* tpl = nullptr;
    float x = laneX(style);
    float y = locationemty.y;
    if (name == "makeemtyshipdie") {
        // Standing trains alternate in blocks of ten, counted across all patterns.
        ++cchangeship;
        // Counts 1 to 10 take the first template and 11 to 20 the second; at 20 the counter drops
        // to 0, so the next train counts as 1 again.
        if (cchangeship > 10) {
            makeemtyshipdie = makeemtyshipdie2;
            if (cchangeship >= 20) cchangeship = 0;
        } else {
            makeemtyshipdie = makeemtyshipdie1;
        }
        tpl = &makeemtyshipdie;
        y = 1.6f;
    } else if (name == "makeemtyship") {
        tpl = &makeemtyship;
        y = 0.6f;
    } else if (name == "makeemtyshipdiemuving") {
        tpl = &makeemtyshipdiemuving;  // keeps the height of the obstacle cloned before it
    } else if (name == "makeembars_smore") {
        tpl = &makeembars_smore;
        y = 0.5f;
    } else if (name == "makeembars_big") {
        tpl = &makeembars_big;
        y = 1.4f;
    } else if (name == "makeembars_biger") {
        tpl = &makeembars_biger;
        y = 2;
    } else if (name == "makeembridge" || name == "makeembridgeleft" || name == "makeembridgerigh") {
        tpl = name == "makeembridge" ? &makeembridge : name == "makeembridgeleft" ? &makeembridgeleft : &makeembridgerigh;
        // For a bridge the style picks only the height; x stays on the centre line.
        x = 0;
        y = st == stylecreate::betten ? 2.4f : 6;
    } else if (name == "powerpoles") {
        tpl = &powerpoles;
        x = st == stylecreate::left ? -1.25f : 1.25f;
        y = 2;
    } else {
        return;
    }
    locationemty.x = x;
    locationemty.y = y;
    if (!*tpl) return;
    GameObject& o = host::scene().instantiate(*tpl, locationemty, transform().rotation());
    target.emplace_back(o);
}

host::Task Makesupway::emty(int n, float tranformz) {
    // Pattern 2 waits one frame more before its first row.
    if (n == 2) co_await host::wait::frame();
    ObjectList* target = patternList(n);
    const auto obstacles = track::patternObstacles(n);
    for (int r = 1; r <= track::kPatternRows; ++r) {
        // Row 1 lies 8 units past tranformz and row 9 lies 72 past it. A row without obstacles
        // still takes its wait.
        locationemty.z = tranformz + track::kRowSpacing * static_cast<float>(r);
        co_await host::wait::seconds(delayy);
        for (const auto& o : obstacles)
            if (o.row == r && target) createemty(o.name, o.style, *target);
    }

    const auto chain = track::buildChain();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i].pattern != n) continue;
        if (i + 1 < chain.size()) {
            // A nextBack of 0 falls back to dx. Pattern 1 carries 500, so pattern 5 after it is
            // built from location.z - 500.
            const float back = chain[i].nextBack > 0 ? chain[i].nextBack : dx;
            startTask(emty(chain[i + 1].pattern, location.z - back));
        } else {
            // Addallitem copies the entries a list holds at that moment, so gathering has to wait
            // until the last pattern is built.
            for (int p = 1; p <= track::kPatternCount; ++p) Addallitem(*patternList(p));
        }
        break;
    }
}

void Makesupway::randumtheemty() {
    // No obstacles while a long flight's coin trail lies far ahead.
    if (Manageritem::baylongcoin && coinend) {
        // With the end marker at z 500, nothing is drawn until the runner reaches 380. Returning
        // before call is cleared leaves the next request free to go through at once.
        GameObject* runner = runnerObject();
        if (runner && runner->transform().position().z < coinend->transform().position().z - 120) return;
    }
    if (!call) return;
    call = false;
    startTask(whatcallbackmap());

    // Draws again until the number differs from the last one. Each draw maps to a different
    // pattern, so comparing draws is enough to keep a pattern from coming twice in a row.
    int k = host::random().rangeInclusive(0, track::kPatternCount - 1);
    while (k == lasrandum) k = host::random().rangeInclusive(0, track::kPatternCount - 1);
    lasrandum = k;
    const int n = track::patternForDraw(k);
    startTask(Randummap(*patternList(n), n));
}

host::Task Makesupway::whatcallbackmap() {
    co_await host::wait::seconds(0.5);
    call = true;
}

void Makesupway::Enable() {
    for (auto& o : allemty)
        if (o) o->setActive(false);
}

void Makesupway::Addallitem(const ObjectList& map) {
    allemty.insert(allemty.end(), map.begin(), map.end());
}
