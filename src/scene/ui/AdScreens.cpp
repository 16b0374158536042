// What the local advertising package shows: the house video that stands in
// for a rewarded video on the revive offer, and the house banner of tips.
#include "ads/HouseBanner.h"
#include "ads/HouseVideo.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"

namespace scene {

using namespace uikit;
using K = Icon::Kind;

// Builds the card and gives HouseVideo pointers to the parts that change: the progress bar, the
// countdown, the skip button and the panel itself. The card starts hidden.
void buildHouseVideoCard(host::Scene& s, host::GameObject& canvas, HouseVideo& video) {
    host::GameObject& panel = backdrop(s, canvas, "housevideo", vec4(0, 0.005f, 0.02f, 0.92f));
    host::GameObject& box = card(s, panel, "housevideocard", Place{vec2(0.5f), {700, 440}});
    label(s, box, "title", "SPRINTLINE", kTitle, Place{{0.5f, 1}, {640, 90}, {0, -40}, {0.5f, 1}}, ui::Alignment::MiddleCenter, kAccent);
    label(s, box, "line", "Run, dodge, collect. You go on right after this.", kBody,
          Place{{0.5f, 1}, {640, 44}, {0, -150}, {0.5f, 1}}, ui::Alignment::MiddleCenter, kMuted);
    video.progress = &bar(s, box, "videoprogress", Place{{0.5f, 0}, {620, 12}, {0, 150}, {0.5f, 0}}, kAccent);
    icon(s, box, K::Video, Place{{0, 0}, {56, 56}, {40, 40}, {0, 0}}).color = kMuted;
    video.countdown = &label(s, box, "videocountdown", "15", kHeading, Place{{0, 0}, {120, 56}, {110, 40}, {0, 0}},
                             ui::Alignment::MiddleLeft);
    host::GameObject& skip = button(s, box, "Skip", "SKIP", K::Play, Place{{1, 0}, {240, kButtonHeight}, {-32, 28}, {1, 0}},
                                    {video, &HouseVideo::Skip}, Look::Primary).gameObject();
    // Switched off separately from the panel, so showing the card does not by itself bring up
    // SKIP; video.skip is the handle for that.
    skip.setActive(false);
    video.skip = &skip;
    panel.setActive(false);
    video.card = &panel;
}

void buildHouseBanner(host::Scene& s, host::GameObject& canvas) {
    // Small, just under the menu's title (kept to the top like it), clear of
    // the controls card beside the runner below it at every window shape.
    host::GameObject& strip = card(s, canvas, "housebanner", Place{{0.5f, 1}, {680, kHouseBannerHeight}, {0, -kHouseBannerTop}, {0.5f, 1}}, kChip);
    auto& banner = s.createObject("HouseBanner").addComponent<HouseBanner>();
    banner.tip = &label(s, strip, "housebannertip", HouseBanner::tips().front(), kSmall,
                        Place{{0, 0.5f}, {600, 40}, {16, 0}, {0, 0.5f}}, ui::Alignment::MiddleLeft, kMuted);
    button(s, strip, "Dismiss", "", K::Close, Place{{1, 0.5f}, {40, 40}, {-3, 0}, {1, 0.5f}}, {banner, &HouseBanner::Dismiss}, Look::Round);
    strip.setActive(false);
    banner.strip = &strip;
}

} // namespace scene
