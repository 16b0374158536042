// cmake --install into a fresh prefix: what a desktop needs to list, show and
// start the game, and nothing stray.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/Icon.h"
#include "app/Options.h"
#include "store/TempDir.h"
#include "support/PngSize.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;

// Returns the command's exit code, or -1 if the shell did not exit normally. Output is not
// captured, so callers redirect what they want to read or keep out of the test log.
int shell(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The keys of a desktop entry's [Desktop Entry] group.
std::map<std::string, std::string> desktopKeys(const std::string& text) {
    // A key that appears twice keeps its last value.
    std::map<std::string, std::string> keys;
    std::istringstream in(text);
    std::string line, group;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            group = line;
            continue;
        }
        const auto eq = line.find('=');
        // Splits at the first equals sign, so a value may contain more of them. Keys of other
        // groups, and those before any group header, are dropped.
        if (group == "[Desktop Entry]" && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// Each test gets its own temporary folder and its own install, so none sees files another left. If
// the install fails, the assertion in SetUp keeps the test body from running.
class Install : public ::testing::Test {
protected:
    void SetUp() override {
        // The game is built at the top of its build folder.
        const std::string build = fs::path(sprintlineProgram()).parent_path().string();
        // The log goes beside the prefix, not into it, or the exact list of installed files would
        // find it there.
        const std::string log = dir / "install.log";
        ASSERT_EQ(shell("cmake --install '" + build + "' --prefix '" + prefix.string() + "' >'" + log + "' 2>&1"), 0)
            << readFile(log);
    }

    std::string installed(const std::string& path) const { return readFile((prefix / path).string()); }

    // Must stay declared before prefix, whose initial value is made from this folder's path;
    // members are initialised in the order they are declared.
    TempDir dir;
    fs::path prefix = dir.path / "prefix";
};

// Comparing two sets catches both a file that is missing and one that should not be installed. A
// newly installed file therefore has to be added here.
TEST_F(Install, PutsTheProgramItsMenuEntryIconsAndManPageInPlace) {
    std::set<std::string> want = {"bin/sprintline", "share/applications/sprintline.desktop", "share/man/man6/sprintline.6"};
    for (const int size : app::kIconSizes)
        want.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/sprintline.png");
    std::set<std::string> found;
    // Folders are skipped and paths are taken relative to the prefix, so "bin/sprintline" compares
    // the same wherever the temporary folder is.
    for (const auto& e : fs::recursive_directory_iterator(prefix))
        if (e.is_regular_file()) found.insert(fs::relative(e.path(), prefix).generic_string());
    EXPECT_EQ(found, want);

    struct stat st {};
    ASSERT_EQ(::stat((prefix / "bin/sprintline").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXOTH) << "everyone may run the game";
    const std::string out = dir / "version.txt";
    EXPECT_EQ(shell("'" + (prefix / "bin/sprintline").string() + "' --version >'" + out + "'"), 0);
    EXPECT_EQ(readFile(out), std::string("sprintline ") + app::version() + "\n");

    for (const int size : app::kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        int w = 0, h = 0;
        EXPECT_TRUE(pngSize(installed("share/icons/hicolor/" + name + "/apps/sprintline.png"), w, h)) << name;
        // The size in the picture is written out as, say, "48x48" and must equal the folder it
        // lies in.
        EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), name);
    }
}

TEST_F(Install, TheMenuEntryStartsTheInstalledProgramWithItsIcon) {
    // Not const, because operator[] adds a missing key with an empty value. An absent key then
    // shows up as a failed comparison.
    auto keys = desktopKeys(installed("share/applications/sprintline.desktop"));
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Sprintline");
    EXPECT_EQ(keys["Terminal"], "false");
    // The menu finds the program on the PATH and the icon in the theme, by name.
    EXPECT_TRUE(fs::exists(prefix / "bin" / keys["Exec"])) << keys["Exec"];
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/48x48/apps" / (keys["Icon"] + ".png"))) << keys["Icon"];
    // The added semicolon lets Game match as the first entry too, and still only as a whole one:
    // "ArcadeGame;" alone would not do.
    EXPECT_NE((";" + keys["Categories"]).find(";Game;"), std::string::npos) << keys["Categories"];
    EXPECT_EQ(keys["Categories"].back(), ';') << "a desktop list ends with a semicolon";
}

TEST_F(Install, TheManPageCarriesTheVersionAndEveryOption) {
    const std::string page = installed("share/man/man6/sprintline.6");
    ASSERT_EQ(page.rfind(".TH SPRINTLINE 6 ", 0), 0u) << page.substr(0, 80);
    // Only the title line is searched, so a version mentioned further down does not count.
    EXPECT_NE(page.substr(0, page.find('\n')).find(std::string("sprintline ") + app::version()), std::string::npos);
    // Every option of --help, with roff's escaped hyphens.
    const std::string help = app::usage();
    const std::regex option(R"(--[a-z-]+)");
    // The iterators point into help and option, so both must be named variables that outlive the
    // loop; a temporary would leave them dangling. An option that the help mentions twice is
    // simply checked twice.
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it) {
        // "--write-icon" becomes "\-\-write\-icon", as the page's source spells it.
        const std::string roff = std::regex_replace(it->str(), std::regex("-"), "\\-");
        EXPECT_NE(page.find(roff), std::string::npos) << it->str() << " is not in the man page";
    }
}

} // namespace
