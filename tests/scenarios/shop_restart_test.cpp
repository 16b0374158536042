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
