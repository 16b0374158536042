// Includes only point down the layers: host <- game <- scene content <- app,
// and only the backends see SDL, GL, OpenAL and libcurl.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Backends is kept apart from the rest of platform/ because it alone may see media headers.
// Unknown has no entry in the table of mayInclude, neither as a source nor as a target, so a path
// that lands there is refused both ways.
enum class Layer { Host, Backends, Game, Scene, App, Unknown };

const char* name(Layer l) {
    switch (l) {
    case Layer::Host: return "host";
    case Layer::Backends: return "backends";
    case Layer::Game: return "game";
    case Layer::Scene: return "scene";
    case Layer::App: return "app";
    default: return "unknown";
    }
}

// The layer of a path relative to src/ ("runner/Playermuving.h").
Layer layerOf(const std::string& path) {
    // With no slash in the path, find gives npos and substr returns the whole path. The last line
    // of this function relies on that: a file directly under src/ has top == path and becomes
    // Unknown.
    const std::string top = path.substr(0, path.find('/'));
    // rfind from position 0 is a prefix test, so "platform/backends/Font.h" is Backends and
    // "platform/render/Mesh.cpp" is Host.
    if (top == "platform") return path.rfind("platform/backends/", 0) == 0 ? Layer::Backends : Layer::Host;
    if (top == "scene") return Layer::Scene;
    if (top == "app") return Layer::App;
    // Every other folder under src/ is a game subsystem.
    return top.empty() || top == path ? Layer::Unknown : Layer::Game;
}

bool mayInclude(Layer from, Layer to) {
    // Each row lists its targets in full; nothing is derived from the order of the enum. A new
    // layer therefore needs its own row, and an entry in every row that may reach it.
    static const std::map<Layer, std::set<Layer>> allowed = {
        {Layer::Host, {Layer::Host}},
        {Layer::Backends, {Layer::Host, Layer::Backends}},
        {Layer::Game, {Layer::Host, Layer::Game}},
        {Layer::Scene, {Layer::Host, Layer::Game, Layer::Scene}},
        // The program's entry point opens the window it was built with.
        {Layer::App, {Layer::Host, Layer::Backends, Layer::Game, Layer::Scene, Layer::App}},
    };
    auto it = allowed.find(from);
    return it != allowed.end() && it->second.count(to);
}

// System headers of the window, GL, audio and network libraries.
bool isMediaHeader(const std::string& header) {
    // The anchor ties each alternative to the start of the name. "SDL2/SDL.h" matches through the
    // folder form and "SDL.h" through the form that wants a dot or underscore after SDL.
    static const std::regex media(R"(^(SDL2?/|SDL[_.]|GL/|GLES\d*/|EGL/|epoxy/|AL/|OpenAL/|curl/))");
    return std::regex_search(header, media);
}

// `file` is relative to the scanned root, while `header` is the text as written in the include,
// not the path it resolves to, so a report can be searched for in the source.
struct Crossing {
    std::string file;
    std::string header;
};

// Every include under `src` that crosses a layer the wrong way.
std::vector<Crossing> crossings(const fs::path& src) {
    // Group 1 is the opening quote or angle bracket, which decides the rule to apply, and group 2
    // is the name. Spaces around the # are accepted, but a line that starts with // does not
    // match.
    static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    std::vector<Crossing> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        // generic_string gives forward slashes on any platform, which layerOf needs to split off
        // the top folder.
        const std::string file = fs::relative(entry.path(), src).generic_string();
        const Layer from = layerOf(file);
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string header = m[2];
            // An angle include is judged by the media rule alone and is never resolved to a layer.
            if (m[1] == "<") {
                if (isMediaHeader(header) && from != Layer::Backends) found.push_back({file, header});
                continue;
            }
            // A quoted include is found beside the file first, then from src/.
            std::string target = header;
            const fs::path beside = entry.path().parent_path() / header;
            // Normalising matters for the layer. From scene/Main.h, "../app/Game.h" becomes
            // "app/Game.h", which is App; taken as written, its top folder would be ".." and count
            // as Game, which a scene file may include. Likewise "Runner.h" beside
            // runner/Runner.cpp becomes "runner/Runner.h" instead of Unknown.
            if (fs::exists(beside)) target = fs::relative(beside, src).lexically_normal().generic_string();
            else if (!fs::exists(src / header)) continue;  // a generated or third-party file
            if (!mayInclude(from, layerOf(target))) found.push_back({file, header});
        }
    }
    return found;
}

// Three steps up from this source file, through tests/layers and tests, lead to the project root.
// Moving the file to another depth means changing the number of steps.
fs::path sourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "src"; }

TEST(Layers, EveryFolderUnderSrcBelongsToALayer) {
    for (const auto& entry : fs::directory_iterator(sourceRoot())) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        // x.h need not exist, since layerOf looks only at the text. The slash is needed: a bare
        // folder name would count as Unknown.
        EXPECT_NE(layerOf(folder + "/x.h"), Layer::Unknown) << folder;
    }
}

// Works on path text alone and reads no file, so the rules are tested apart from the scan and from
// what src/ happens to include.
TEST(Layers, TheRulesLetIncludesPointOnlyDown) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/Scene.cpp", "platform/GameObject.h", true},
        {"platform/Scene.cpp", "runner/Playermuving.h", false},
        {"platform/Scene.cpp", "scene/MainScene.h", false},
        {"platform/Scene.cpp", "app/Game.h", false},
        {"platform/render/Mesh.cpp", "platform/backends/Font.h", false},
        {"platform/backends/Font.cpp", "platform/ui/DrawList.h", true},
        {"platform/backends/Font.cpp", "flow/UImanager.h", false},
        {"runner/Playermuving.cpp", "track/Makesupway.h", true},
        {"runner/Playermuving.cpp", "scene/MainScene.h", false},
        {"runner/Playermuving.cpp", "app/Game.h", false},
        {"runner/Playermuving.cpp", "platform/backends/WindowApp.h", false},
        {"scene/MainScene.cpp", "runner/Playermuving.h", true},
        {"scene/MainScene.cpp", "app/Game.h", false},
        {"scene/MainScene.cpp", "platform/backends/Font.h", false},
        {"app/main.cpp", "platform/backends/WindowApp.h", true},
        {"app/main.cpp", "scene/MainScene.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayInclude(layerOf(c.from), layerOf(c.to)), c.allowed)
            << c.from << " -> " << c.to << " (" << name(layerOf(c.from)) << " -> " << name(layerOf(c.to)) << ")";

    for (const char* header : {"SDL2/SDL.h", "SDL.h", "epoxy/gl.h", "GL/gl.h", "GLES3/gl3.h", "AL/al.h", "AL/alc.h", "curl/curl.h"})
        EXPECT_TRUE(isMediaHeader(header)) << header;
    for (const char* header : {"vector", "glm/glm.hpp", "sqlite3.h", "btBulletDynamicsCommon.h", "stb_image_write.h"})
        EXPECT_FALSE(isMediaHeader(header)) << header;
}

// The scan finds crossings in a small tree, so a clean result on the real one
// means something.
TEST(Layers, TheScanFindsCrossingsInATree) {
    // The process id keeps test runs going on side by side out of each other's tree; remove_all
    // then clears what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("sl_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the scan reads it.
        std::ofstream(root / path) << text;
    };
    write("platform/Scene.h", "#pragma once\n");
    write("platform/Scene.cpp", "#include \"platform/Scene.h\"\n#include \"runner/Runner.h\"\n");
    write("platform/render/Mesh.cpp", "#include <SDL2/SDL.h>\n#include <vector>\n");
    write("platform/backends/Font.h", "#include <epoxy/gl.h>\n#include \"platform/Scene.h\"\n");
    write("runner/Runner.h", "#pragma once\n#include \"platform/Scene.h\"\n");
    // One line for each path through the scan: a header found beside the file, a directive with
    // odd spacing that must still be caught, and a header that exists nowhere and is skipped.
    write("runner/Runner.cpp", "#include \"Runner.h\"\n  #  include \"scene/Main.h\"\n#include \"generated/Font.h\"\n");
    write("scene/Main.h", "#pragma once\n#include \"runner/Runner.h\"\n#include \"../app/Game.h\"\n");
    write("app/Game.h", "#pragma once\n#include \"platform/backends/Font.h\"\n");

    // Directory iteration has no fixed order, so the results go into a set before they are
    // compared.
    std::set<std::string> found;
    for (const Crossing& c : crossings(root)) found.insert(c.file + " -> " + c.header);
    fs::remove_all(root);
    EXPECT_EQ(found, (std::set<std::string>{
                         "platform/Scene.cpp -> runner/Runner.h",
                         "platform/render/Mesh.cpp -> SDL2/SDL.h",
                         "runner/Runner.cpp -> scene/Main.h",
                         "scene/Main.h -> ../app/Game.h",
                     }));
}

TEST(Layers, NoIncludeInTheSourceCrossesALayerTheWrongWay) {
    // A wrong root stops the test here with a plain failure; the directory iterator would throw
    // instead.
    ASSERT_TRUE(fs::is_directory(sourceRoot()));
    for (const Crossing& c : crossings(sourceRoot()))
        ADD_FAILURE() << c.file << " includes " << c.header << ": " << name(layerOf(c.file))
                      << " code may not reach that layer (see docs/architecture.md)";
}

} // namespace
