// The game played through the sprintline program by the scripts in this folder,
// as a player would play it. A script checks what it expects with `until`
// lines; a run passes when the script ends with exit code 0, nothing on stderr
// and no diagnostic line in any snapshot but the two that the advertising
// hooks write each time the scene loads.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "ads/initadmod.h"
#include "platform/Json.h"
#include "store/TempDir.h"
#include "support/Program.h"

namespace fs = std::filesystem;

namespace {

fs::path scriptFolder() { return fs::path(__FILE__).parent_path(); }

std::vector<std::string> scripts() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(scriptFolder()))
        if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A script, played at the default frame time or at a frame rate of its own.
struct Play {
    std::string script;
    int fps = 0;  // 0: the program's default
};

// Scripts about smoothness are played at the slowest and the fastest frame
// rates a player may have as well.
const Play kOtherFrameRates[] = {{"run_start_camera", 30}, {"run_start_camera", 144}};

std::vector<Play> plays() {
    std::vector<Play> all;
    for (const std::string& name : scripts()) all.push_back({name});
    for (const Play& p : kOtherFrameRates) all.push_back(p);
    return all;
}

void PrintTo(const Play& p, std::ostream* os) { *os << p.script << (p.fps ? " at " + std::to_string(p.fps) + " fps" : ""); }

class Scenario : public testing::TestWithParam<Play> {};

} // namespace

TEST_P(Scenario, PlaysThroughWithNothingLogged) {
    TempDir dir;
    const Play& play = GetParam();
    const std::string script = (scriptFolder() / (play.script + ".txt")).string();
    const std::string dt = play.fps ? " --dt " + std::to_string(1.0 / play.fps) : "";
    // A private data home, so no script ever touches the player's own profile.
    const std::string cmd = "cd '" + dir.path.string() + "' && XDG_DATA_HOME='" + (dir / "data") + "' '" + sprintlineProgram() +
                            "' --profile :memory:" + dt + " --script '" + script + "' >stdout 2>stderr";
    const int status = std::system(cmd.c_str());
    const std::string out = readFile(dir / "stdout"), err = readFile(dir / "stderr");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << play.script << ".txt" << dt << ": " << err;
    EXPECT_EQ(err, "");
    std::istringstream lines(out);
    int snapshots = 0;
    for (std::string line; std::getline(lines, line);) {
        host::Json j;
        ASSERT_TRUE(host::Json::parse(line, j)) << line;
        if (!j["log"].isArray()) continue;
        ++snapshots;
        host::Json::Array unexpected;
        for (const host::Json& l : j["log"].asArray())
            if (l.asString() != initadmod::kStartLine && l.asString() != initadmod::kSdkLine) unexpected.push_back(l);
        EXPECT_TRUE(unexpected.empty()) << "at snapshot '" << j["label"].asString() << "': " << host::Json(unexpected).dump();
    }
    EXPECT_GE(snapshots, 1) << "a script ends with a snapshot, so its log is seen";
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, testing::ValuesIn(plays()), [](const testing::TestParamInfo<Play>& info) {
    return info.param.script + (info.param.fps ? "_at_" + std::to_string(info.param.fps) + "fps" : "");
});
