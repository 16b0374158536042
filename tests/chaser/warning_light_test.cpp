// The light on the pursuer's cap: a lamp that flashes while it is shown.
#include <gtest/gtest.h>

#include "ChaserFixture.h"
#include "platform/render/MeshRenderer.h"

namespace {

class WarningLight : public ChaserTest {};

TEST_F(WarningLight, FlashesAQuarterSecondOnAndOffWhileShown) {
    ASSERT_TRUE(con());
    host::GameObject* glow = con()->findChild("glow");
    host::GameObject* dome = con()->findChild("dome");
    ASSERT_TRUE(glow && dome);
    con()->setActive(true);
    std::vector<bool> lit;
    std::vector<float> brightness;
    for (int frame = 0; frame < 60; ++frame) {
        lit.push_back(glow->activeInHierarchy());
        brightness.push_back(dome->getComponent<host::MeshRenderer>()->color.x);
        frames(1);
    }
    EXPECT_TRUE(lit.front()) << "lit as soon as it is shown";
    int flips = 0;
    for (std::size_t i = 1; i < lit.size(); ++i) {
        if (lit[i] != lit[i - 1]) ++flips;
        // The dome is bright exactly while the glow is on.
        EXPECT_EQ(brightness[i] > 1, lit[i]) << "frame " << i;
    }
    EXPECT_GE(flips, 3);  // a second holds four quarters
    EXPECT_LE(flips, 4);
    con()->setActive(false);
}

}  // namespace
