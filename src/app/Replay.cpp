/*
 * Writes a run as a text recording and feeds such a recording back into the engine. Recorder::open
 * puts down the starting conditions and the profile, beforeFrame adds a line when the input is not
 * what the previous frame leads to, and finish closes with the frame count and the final state.
 * Replayer::load reads these lines into `start_` and `changes_`, and its beforeFrame fills the
 * gaps between them. Both sides fill gaps with withoutEdges and background 0, so a change to that
 * rule on one side alone breaks playback. Open or load has to succeed before the first frame.
 */
#include "app/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <LinearMath/btScalar.h>

#include "app/Options.h"
#include "platform/Json.h"

namespace app {

namespace {

// Replayer::load compares the whole first line with this text, so changing it makes existing
// recordings unreadable.
constexpr const char* kMagic = "sprintline replay 1";

// The probes a replay must end with the same values of; nothing that hangs
// on the real clock or the window (sound, draw calls).
constexpr const char* kStateProbes[] = {
    "time.frame", "time.scale", "run.isplay", "run.speed", "run.score", "run.coins", "runner.pos", "runner.vel",
    "track.checkshowx", "track.pattern", "track.lasrandum", "track.valuecoinintance", "chaser.die",
    "flow.checkthedie", "ui.active",
};

// The build a recording names: the game's sources and the physics library's
// version. The version alone is not enough: it stays the same while the game
// changes, and a recording of yesterday's game would end elsewhere.
std::string thisBuild() { return std::string(sourceId()) + "-bullet" + std::to_string(BT_BULLET_VERSION); }

// One bit per key, at the key's index: keys 0 and 2 give 1 + 4 = 5. The bit positions go into the
// file, so reordering host::Key changes what a recorded number means.
unsigned keyMask(const std::array<bool, static_cast<std::size_t>(host::Key::Count)>& keys) {
    unsigned m = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) m |= 1u << i;
    return m;
}

// The reverse of keyMask. Every entry is written, so a mask of 5 sets keys 0 and 2 and clears the
// others.
void setKeys(std::array<bool, static_cast<std::size_t>(host::Key::Count)>& keys, unsigned m) {
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = (m >> i) & 1u;
}

// One frame's input as a line, without its frame number.
void describe(const host::Input& in, double dt, int background, std::string& out) {
    // The longest possible line is around 160 characters, so snprintf does not cut it; recheck
    // this when adding a field.
    char line[256];
    // -1 stands for no code pressed; load makes a CodePress only from a code of 0 or more.
    const int code = in.codePressed ? in.codePressed->code : -1;
    const int codeDevice = in.codePressed ? static_cast<int>(in.codePressed->device) : -1;
    // 17 significant digits bring a double back exactly and 9 do the same for a float, so playback
    // gets the same bits. The order of the fields is the file format and must match the extraction
    // in Replayer::load. The pointer flags add up: pressed and held in one frame is 1 + 4 = 5.
    std::snprintf(line, sizeof line, "%.17g %.9g %.9g %d %u %u %.9g %.9g %d %d %d %d", dt, in.pointer.position.x,
                  in.pointer.position.y,
                  (in.pointer.pressed ? 1 : 0) | (in.pointer.released ? 2 : 0) | (in.pointer.held ? 4 : 0),
                  keyMask(in.keyPressed), keyMask(in.keyHeld), in.screenSize.x, in.screenSize.y,
                  static_cast<int>(in.device), codeDevice, code, background);
    out.assign(line);
}

// The input of the frame after one with `in`, when nothing new comes.
host::Input withoutEdges(host::Input in) {
    // `in` is a copy, so ending the frame here leaves the engine's own input as it was.
    in.endFrame();
    return in;
}

} // namespace

// The result is compared as text, so the order of the members matters: it follows kStateProbes,
// then the store's keys. A probe the engine lacks is left out instead of failing.
std::string replayState(host::Engine& engine) {
    host::Probes& probes = engine.probes();
    host::Json::Members m;
    for (const char* name : kStateProbes)
        if (probes.has(name)) m.emplace_back(name, probes.get(name));
    if (engine.hasStore()) {
        host::Store& store = engine.store();
        host::Json::Members profile;
        for (const std::string& key : store.keys())
            // Where the window stood is the desktop's business, not the game's.
            if (key.rfind("window", 0) != 0) profile.emplace_back(key, store.isText(key) ? host::Json(store.getString(key))
                                                        : host::Json(static_cast<double>(store.getInt(key))));
        m.emplace_back("profile", host::Json(std::move(profile)));
    }
    return host::Json(std::move(m)).dump();
}

void fillProfile(host::Store& store, const ReplayStart& start) {
    for (const auto& v : start.profile) {
        if (v.text) store.setString(v.key, v.string);
        else store.setInt(v.key, static_cast<std::int32_t>(v.number));
    }
    store.flush();
}

// ---------------------------------------------------------------- recording

bool Recorder::open(const std::string& path, const ReplayStart& start, host::Store& profile, std::string& error) {
    // Binary mode keeps the line ends as a bare \n on every platform; load compares the first line
    // exactly, and an added \r would make it differ.
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    path_ = path;
    out_ << kMagic << '\n';
    out_ << "version " << start.version << '\n';
    out_ << "build " << thisBuild() << '\n';
    out_ << "seed " << start.seed << '\n';
    char dt[64];
    // A stream writes six significant digits by default, which would turn 1/60 into 0.0166667 and
    // shift the replay's clock.
    std::snprintf(dt, sizeof dt, "%.17g", start.dt);
    out_ << "dt " << dt << '\n';
    out_ << "screen " << start.width << ' ' << start.height << '\n';
    out_ << "autopilot " << (start.autopilot ? 1 : 0) << '\n';
    // The profile as the game finds it: a replay starts from a copy of it.
    for (const std::string& key : profile.keys()) {
        // Keys and texts go out as JSON strings so that a line break inside one cannot split the
        // profile line.
        if (profile.isText(key)) out_ << "text " << host::Json(key).dump() << ' ' << host::Json(profile.getString(key)).dump() << '\n';
        else out_ << "int " << host::Json(key).dump() << ' ' << profile.getInt(key) << '\n';
    }
    out_ << "frames\n";
    host::Input idle;
    describe(withoutEdges(idle), start.dt, 0, last_);
    last_.clear();  // the first frame is always written
    // A failed write leaves the stream in a failed state, so this one check stands for all the
    // header lines that have reached the file.
    open_ = static_cast<bool>(out_);
    if (!open_) error = "cannot write the recording " + path;
    return open_;
}

// `dt` is only read here. With a steady dt and no input, a run gets a line for frame 0 and no
// more.
void Recorder::beforeFrame(host::Engine& engine, double& dt) {
    if (!open_) return;
    std::string line;
    describe(engine.input(), dt, engine.pendingBackground(), line);
    // A frame like the one before it, its edges gone, is left out.
    if (line != last_) out_ << frame_ << ' ' << line << '\n';
    // The prediction holds background 0, so a frame with a focus change differs from it and is
    // written.
    describe(withoutEdges(engine.input()), dt, 0, last_);
    // Counts frames whether or not a line was written, so line numbers are true frame indexes:
    // frames 0 to 599 end with "end 600".
    ++frame_;
}

// Returns true when nothing is open, so it may be called without a recording or twice.
bool Recorder::finish(host::Engine& engine, std::string& error) {
    if (!open_) return true;
    out_ << "end " << frame_ << '\n';
    out_ << "final " << replayState(engine) << '\n';
    out_.close();
    open_ = false;
    // Tested after close(), because the last buffered bytes are written there and can still fail.
    if (!out_) {
        error = "cannot write the recording " + path_;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- playing back

bool Replayer::load(const std::string& path, std::string& error) {
    // Values are added to `start_` and `changes_` as they are read and nothing is cleared first,
    // so use a Replayer for one load, and only if that returned true.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the recording " + path;
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = path + " is not a recording of sprintline";
        return false;
    }
    auto bad = [&](const std::string& what) {
        error = path + ": " + what;
        return false;
    };
    bool inFrames = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        if (!inFrames) {
            std::string word;
            words >> word;
            if (word == "version") {
                words >> start_.version;
                // Checked as soon as it is read, so that a later line in another version's format
                // does not hide the real reason.
                if (start_.version != app::version())
                    return bad("recorded by sprintline " + start_.version + "; this is sprintline " + app::version() +
                               ", which would not play it the same way");
            } else if (word == "build") {
                words >> start_.build;
            } else if (word == "seed") {
                words >> start_.seed;
            } else if (word == "dt") {
                words >> start_.dt;
            } else if (word == "screen") {
                words >> start_.width >> start_.height;
            } else if (word == "autopilot") {
                int on = 0;
                words >> on;
                start_.autopilot = on != 0;
            } else if (word == "int" || word == "text") {
                // "KEY" VALUE, the key and a text value as JSON strings.
                const std::string rest = line.substr(word.size() + 1);
                // Cuts after the key's closing quote: in "coins" 12 the quote is at 6, the key is
                // the first 7 characters and the value starts at 8.
                const auto split = rest.find("\" ");
                host::Json key, value;
                if (split == std::string::npos || !host::Json::parse(rest.substr(0, split + 1), key) || !key.isString())
                    return bad("a bad profile line: " + line);
                ReplayStart::Value v;
                v.key = key.asString();
                v.text = word == "text";
                const std::string tail = rest.substr(split + 2);
                if (v.text) {
                    if (!host::Json::parse(tail, value) || !value.isString()) return bad("a bad profile line: " + line);
                    v.string = value.asString();
                } else {
                    char* end = nullptr;
                    v.number = std::strtoll(tail.c_str(), &end, 10);
                    if (end == tail.c_str()) return bad("a bad profile line: " + line);
                }
                start_.profile.push_back(std::move(v));
            } else if (word == "frames") {
                // The header is complete here, so a version or build line that is absent
                // altogether is caught too.
                if (start_.version.empty()) return bad("it names no version");
                if (start_.build != thisBuild())
                    return bad((start_.build.empty() ? std::string("recorded by an earlier build of sprintline ")
                                                     : "recorded by build " + start_.build + " of sprintline ") +
                               start_.version + "; this is build " + thisBuild() +
                               ", whose game may play it another way");
                inFrames = true;
            } else {
                return bad("an unknown line: " + line);
            }
            continue;
        }
        if (line.rfind("end ", 0) == 0) {
            frames_ = std::atoll(line.c_str() + 4);
            continue;
        }
        if (line.rfind("final ", 0) == 0) {
            final_ = line.substr(6);
            continue;
        }
        // Nothing has been taken from `words` yet, since header lines end in the `continue` above;
        // reading starts at the frame number.
        FrameInput f{};
        int flags = 0, device = 0, codeDevice = -1, code = -1;
        unsigned pressed = 0, held = 0;
        float px = 0, py = 0, sw = 0, sh = 0;
        words >> f.frame >> f.dt >> px >> py >> flags >> pressed >> held >> sw >> sh >> device >> codeDevice >> code >>
            f.background;
        if (!words) return bad("a bad frame line: " + line);
        f.input.pointer.position = {px, py};
        f.input.pointer.pressed = flags & 1;
        f.input.pointer.released = flags & 2;
        f.input.pointer.held = flags & 4;
        setKeys(f.input.keyPressed, pressed);
        setKeys(f.input.keyHeld, held);
        f.input.screenSize = {sw, sh};
        f.input.device = static_cast<host::InputDevice>(device);
        if (code >= 0) f.input.codePressed = host::Input::CodePress{static_cast<host::Device>(codeDevice), code};
        changes_.push_back(f);
    }
    // Recorder::finish writes the final state last, so a run that broke off has none and is
    // refused.
    if (!inFrames || final_.empty()) return bad("the recording is cut short (no end)");
    current_.dt = start_.dt;
    current_.input.screenSize = {static_cast<float>(start_.width), static_cast<float>(start_.height)};
    return true;
}

void Replayer::beforeFrame(host::Engine& engine, double& dt) {
    if (next_ >= frames_) return;
    // `cursor_` moves only on an exact match, so the lines must be in rising frame order. With
    // lines for frames 0 and 10, frames 1 to 9 repeat frame 0 without its edges and keep its dt.
    if (cursor_ < changes_.size() && changes_[cursor_].frame == next_) {
        current_ = changes_[cursor_++];
    } else {
        current_.input = withoutEdges(current_.input);
        current_.background = 0;
    }
    // Replaces the whole input, so anything a driver fed earlier in this frame is lost.
    engine.input() = current_.input;
    dt = current_.dt;
    // The recorded focus changes only: the window's own would pause a run the
    // recording played on.
    if (current_.background != 0) engine.setBackground(current_.background > 0);
    else engine.dropBackgroundChange();
    // The window ends with the last recorded frame.
    if (++next_ >= frames_) engine.quit();
}

} // namespace app
