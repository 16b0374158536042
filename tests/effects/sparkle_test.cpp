// The mystery box's sparkles: the spawner's pace, each piece's drawn step,
// its flight and its end.
#include <gtest/gtest.h>

#include <map>

#include "effects/UiBoxEffct.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace {

// Walks the whole range of draws, -15 to 14. A draw of -1, 0 or 1 would leave a piece almost
// still, so 10 replaces it, while -2 and 2 pass through unchanged.
TEST(Sparkles, ADrawOfMinusOneZeroOrOneBecomesTenAndEveryOtherIsUsedAsDrawn) {
    for (int draw = -15; draw < 15; ++draw) {
        SCOPED_TRACE(draw);
        const float want = draw >= -1 && draw <= 1 ? 10.0f : static_cast<float>(draw);
        EXPECT_EQ(UiBoxEffct::pieceSpeed(draw), want);
    }
}

TEST(Sparkles, TheBoxSpawnsAPieceEveryTenthOfASecondThatFliesStraightAndEndsAfterOneAndAHalf) {
    GameHarness game;
    game.frames(2);
    host::GameObject* spawner = game.scene().findAny("imgshow");
    ASSERT_TRUE(spawner);
    spawner->transform().parent()->gameObject().transform().parent()->gameObject().setActive(true);  // the box panel
    game.frames(1);

    auto pieces = [&] { return spawner->transform().childCount(); };
    // Sixty frames make one second. A wait of a tenth that runs over to a seventh frame still
    // gives 60 / 7, so 8 pieces.
    game.frames(60);
    // Ten a second, give or take the frame each one waits for.
    EXPECT_GE(pieces(), 8u);
    EXPECT_LE(pieces(), 10u);

    host::GameObject& piece = spawner->transform().child(0).gameObject();
    EXPECT_EQ(piece.tag, "bum");
    auto& fx = *piece.getComponent<UiBoxEffct>();
    for (float v : {fx.speedx, fx.speedy}) {
        EXPECT_TRUE(v == 10 || (v >= -15 && v <= 14 && (v < -1 || v > 1))) << v;
    }
    const host::vec2 at = piece.getComponent<ui::RectTransform>()->anchoredPosition;
    // The drawn speed is a step per frame, not per second: a draw of -4 moves the piece by -12 in
    // three frames.
    game.frames(3);
    const host::vec2 moved = piece.getComponent<ui::RectTransform>()->anchoredPosition - at;
    EXPECT_FLOAT_EQ(moved.x, 3 * fx.speedx);
    EXPECT_FLOAT_EQ(moved.y, 3 * fx.speedy);

    // Two more seconds outlast the first piece, so piece and fx must not be used from here on. Ten
    // a second living 1.5 s leaves about 15 alive, with two allowed either way.
    game.frames(120);
    EXPECT_LE(pieces(), 17u) << "each piece removes itself after 1.5 s";
    EXPECT_GE(pieces(), 13u);
}

} // namespace
