// The interface's icons, drawn from flat shapes: each draws something, and
// all of it inside its square, whatever the rectangle it is given.
#include <gtest/gtest.h>

#include "platform/ui/DrawList.h"
#include "scene/ui/Icons.h"

namespace {

using scene::Icon;

TEST(Icons, EachDrawsInsideItsSquare) {
    for (int k = 0; k <= static_cast<int>(Icon::Kind::Person); ++k) {
        SCOPED_TRACE(k);
        for (const ui::Rect r : {ui::Rect{{50, 50}, {100, 100}}, ui::Rect{{0, 0}, {240, 60}}}) {
            const Icon icon(static_cast<Icon::Kind>(k));
            ui::DrawList out;
            icon.draw(out, r, 1);
            ASSERT_FALSE(out.commands.empty()) << "draws nothing";
            // The square: the rectangle's shorter side, centred in it.
            const float side = std::min(r.size.x, r.size.y);
            const ui::vec2 lo = r.center() - ui::vec2(side / 2), hi = r.center() + ui::vec2(side / 2);
            for (const auto& v : out.vertices) {
                EXPECT_GE(v.position.x, lo.x - 0.5f);
                EXPECT_GE(v.position.y, lo.y - 0.5f);
                EXPECT_LE(v.position.x, hi.x + 0.5f);
                EXPECT_LE(v.position.y, hi.y + 0.5f);
            }
        }
    }
}

} // namespace
