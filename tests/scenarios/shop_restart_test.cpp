// What the shop sells stays sold: a purchase made through the buttons is in
// the profile file when the program starts again on it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "store/TempDir.h"
#include "support/Program.h"

namespace {

// Runs one script on the profile at `profile`; the exit status and stderr.
std::pair<int, std::string> play(const TempDir& dir, const std::string& profile, const std::string& script) {
    const std::string file = dir / "script.txt";
    std::ofstream(file) << script;
    const std::string cmd = "cd '" + dir.path.string() + "' && XDG_DATA_HOME='" + (dir / "data") + "' '" + sprintlineProgram() +
                            "' --profile '" + profile + "' --script '" + file + "' >stdout 2>stderr";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "stderr")};
}

} // namespace

TEST(ShopRestart, PurchasesStayAfterTheProgramStartsAgain) {
    TempDir dir;
    const std::string profile = dir / "profile.sqlite";
    const auto [rc1, err1] = play(dir, profile, R"(frames 1
until ui.active == ["panelmain"] timeout 6
tapui onpenshop
tapui BuyitemSuperMagnet
tapui ClicBuyHoverboardInShop
until store.magnet == 1 timeout 0
until store.van == 1 timeout 0
until store.coin == 200 timeout 0
)");
    ASSERT_EQ(rc1, 0) << err1;
    const auto [rc2, err2] = play(dir, profile, R"(frames 1
until ui.active == ["panelmain"] timeout 6
until ui.text.showcoin == "200" timeout 0
until ui.text.showvan == "1" timeout 0
tapui onpenshop
until store.magnet == 1 timeout 0
until ui.text.counHoverboard == "You have 1" timeout 0
until ui.text.txtcoininshop == "200" timeout 0
)");
    EXPECT_EQ(rc2, 0) << err2;
}

// A runner bought in the looks shop by dragging its card to the middle and
// tapping the buy button is owned, selected and worn after a restart, and the
// shop opens on it then.
TEST(ShopRestart, ALookBoughtStaysBoughtAndWorn) {
    TempDir dir;
    const std::string profile = dir / "profile.sqlite";
    const auto [rc1, err1] = play(dir, profile, R"(store int coin 70000
until ui.active == ["panelmain"] timeout 6
until runner.model == "nvgirl" timeout 0
tapui backcameratobehigh
until ui.active == ["MEnubuy"] timeout 0
until shop.page == "character" timeout 0
# The shop opens on the runner worn.
until shop.chosen == "nvgirl" timeout 1
until shop.cost == "SELECTED" timeout 0
# A card to the left, held still before letting go: the next card rests in the middle.
press 900 235
move 800 235
move 720 235
frames 10
release
until shop.chosen == "nvgau" timeout 3
until shop.cost == "66000" timeout 0
until ui.text.cointxt == "70000" timeout 0
tapui ClicBuyvan
until store.coin == 4000 timeout 0
until store.nvgau == 1 timeout 0
until store.nowcharacter == "nvgau" timeout 0
until shop.cost == "SELECTED" timeout 0
until ui.text.cointxt == "4000" timeout 0
until runner.model == "nvgau" timeout 0
tapui gotothemain
until ui.active == ["panelmain"] timeout 1
)");
    ASSERT_EQ(rc1, 0) << err1;
    const auto [rc2, err2] = play(dir, profile, R"(until ui.active == ["panelmain"] timeout 6
until runner.model == "nvgau" timeout 0
until store.coin == 4000 timeout 0
tapui backcameratobehigh
until shop.chosen == "nvgau" timeout 1
until shop.cost == "SELECTED" timeout 0
key left
until shop.chosen == "nvgirl" timeout 2
until shop.cost == "SELECT" timeout 0
key left
until shop.chosen == "nvchinh" timeout 2
until shop.cost == "95000" timeout 0
)");
    EXPECT_EQ(rc2, 0) << err2;
}
