// The probe table of the README against what a snapshot of the real game prints,
// so that a script writer can trust the list.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "platform/Json.h"
#include "store/TempDir.h"
#include "support/Program.h"

namespace fs = std::filesystem;

namespace {

// The names in the first column of the table under "### Probes".
std::set<std::string> documentedProbes(const std::string& readme) {
    std::set<std::string> names;
    const auto from = readme.find("### Probes");
    if (from == std::string::npos) return names;
    const auto to = readme.find("\n## ", from);
    std::istringstream section(readme.substr(from, to == std::string::npos ? std::string::npos : to - from));
    const std::regex name("`([^`]+)`");
    for (std::string line; std::getline(section, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator m(cell.begin(), cell.end(), name), end; m != end; ++m) names.insert((*m)[1]);
    }
    return names;
}

} // namespace

TEST(ReadmeProbes, TheTableListsExactlyTheProbesASnapshotPrints) {
    const std::string readme = readFile((fs::path(__FILE__).parent_path().parent_path().parent_path() / "README.md").string());
    ASSERT_FALSE(readme.empty());
    std::set<std::string> documented = documentedProbes(readme);
    ASSERT_FALSE(documented.empty());

    TempDir dir;
    const std::string bin = sprintlineProgram();
    writeFile(dir / "script", "frames 2\nsnapshot\n");
    const std::string cmd = "cd '" + dir.path.string() + "' && XDG_DATA_HOME='" + (dir / "data") + "' '" + bin +
                            "' --profile :memory: --script script >stdout 2>stderr";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(dir / "stderr");
    host::Json snapshot;
    ASSERT_TRUE(host::Json::parse(readFile(dir / "stdout"), snapshot));

    // Store and label probes are one per profile key or label: the table names
    // them as `store.<key>` and `ui.text.<name>`.
    auto perItem = [](const std::string& key) { return key.rfind("store.", 0) == 0 || key.rfind("ui.text.", 0) == 0; };
    std::set<std::string> printed;
    for (const auto& [key, value] : snapshot.asObject())
        if (key != "label" && key != "log" && !perItem(key)) printed.insert(key);
    for (auto it = documented.begin(); it != documented.end();) it = perItem(*it) ? documented.erase(it) : std::next(it);

    for (const std::string& p : printed) EXPECT_TRUE(documented.count(p)) << p << " is printed but not in the README";
    for (const std::string& p : documented) EXPECT_TRUE(printed.count(p)) << p << " is in the README but not printed";
}
