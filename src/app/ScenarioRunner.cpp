/*
 * Plays a parsed script against an engine: it feeds input, runs frames of a fixed length, checks
 * probes and prints JSON lines. readScript() fills the Script and runScript() then carries out its
 * commands one by one through step(), which returns kExitOk or the code that ends the script. Game
 * time moves only in frame(), which also tests the standing checks. A check that fails there is
 * kept in broken_, which stops further frames until run() turns it into an error. Results go to
 * `out`, errors and leftover diagnostic lines to `err`.
 */
#include "app/ScenarioRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/Options.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UISystem.h"
#include "runner/Playermuving.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// Plays one script. The engine, the settings, the streams and the script must outlive it: it holds
// references to the first three, and always_ and broken_ point at the script's own commands.
class Runner {
public:
    Runner(host::Engine& e, const RunnerSettings& s, std::ostream& out, std::ostream& err)
        : e_(e), s_(s), out_(out), err_(err) {}

    // The diagnostic lines go into the snapshots rather than to stderr as they
    // come, so that a script can take the ones it expects (`logged`); those
    // that no snapshot took are written to `err` at the end.
    ~Runner() {
        if (pilot_) {
            // A run still going when the script ends reports how far it got.
            if (pilot_->inRun()) out_ << pilot_->currentRun().json() << '\n' << std::flush;
            // A pilot from the settings can outlive this object, so it must not keep a callback
            // tied to this run's stream. Both kinds of pilot leave the engine here, before own_ is
            // destroyed, so the engine is not left with a dangling driver.
            pilot_->onRunFinished = nullptr;
            e_.removeDriver(*pilot_);
        }
    }

    int run(const Script& script) {
        if (s_.autopilot) {
            pilot_ = s_.autopilot;
            // Watched before the first command, so its figures are reported even if the script has
            // no autopilot command. A later one finds pilot_ set and just switches it on or off.
            watch(*pilot_);
        }
        host::Log& log = e_.log();
        const bool echo = log.echo;
        log.echo = false;
        int rc = kExitOk;
        for (const ScriptCommand& c : script.commands) {
            rc = step(c);
            // frame() cannot return an error, so a broken check surfaces here, once the command
            // that ran the frames has returned. The message names the line of the `always`
            // command, not of the command that was running.
            if (rc == kExitOk && broken_) rc = fail(*broken_, brokenText_);
            if (rc != kExitOk || e_.quitRequested()) break;  // a quitting game makes the rest moot
        }
        log.echo = echo;
        // Lines that `logged` passed over are older than those still in the log, so they are
        // written first. If echo was off at the start, none are written.
        if (echo)
            for (const std::string& line : untaken_) err_ << line << '\n';
        if (echo)
            for (const std::string& line : log.take()) err_ << line << '\n';
        return rc;
    }

private:
    // No frame runs once the game has asked to quit. After each frame the
    // standing checks (`always`) must hold; the first one broken ends the script.
    void frame() {
        // Commands that run several frames need no test of their own: after a quit or a broken
        // check, their remaining calls end here.
        if (e_.quitRequested() || broken_) return;
        e_.frame(s_.dt);
        ++frame_;
        for (const ScriptCommand* c : always_) {
            host::Json v;
            std::string error;
            // A probe that can no longer be read breaks the check just as a wrong value does.
            if (!read(c->probe, v, error)) {
                broken_ = c;
                brokenText_ = error;
            } else if (!compareValues(v, c->op, c->value)) {
                broken_ = c;
                brokenText_ = "broken at frame " + std::to_string(frame_) + ": " + c->probe.text() + " " +
                              compareText(c->op) + " " + c->value.dump() + " (it is " + v.dump() + ")";
            }
            if (broken_) return;
        }
    }
    void frames(long long n) { for (long long k = 0; k < n; ++k) frame(); }
    // Whole frames that cover `seconds` of unscaled time.
    long long framesFor(double seconds) const { return static_cast<long long>(std::ceil(seconds / s_.dt - 1e-9)); }

    int fail(const ScriptCommand& c, const std::string& message) {
        err_ << "script:" << c.line << ": " << message << '\n';
        return kExitUsage;
    }

    // "runner.anim.die": a member of an object probe, named after its last dot.
    bool member(const std::string& name, host::Json& v) {
        const auto dot = name.rfind('.');
        if (dot == std::string::npos) return false;
        host::Probes& probes = e_.probes();
        const std::string owner = name.substr(0, dot);
        if (!probes.has(owner)) return false;
        const host::Json whole = probes.get(owner);
        if (!whole.isObject()) return false;
        const std::string key = name.substr(dot + 1);
        for (auto& [k, value] : whole.asObject())
            if (k == key) { v = value; return true; }
        return false;
    }

    // A probe's value; store probes of keys not written yet read as null.
    bool read(const ProbeRef& p, host::Json& v, std::string& error) {
        host::Probes& probes = e_.probes();
        // The name is tried as a probe, then in the full list, then as a member of an object
        // probe. Only a name starting with "store." may be missing from all three and read as
        // null; others are an error, so a misspelt probe does not pass for an empty one.
        bool found = probes.has(p.name);
        if (found) {
            v = probes.get(p.name);
        } else {
            for (auto& [k, value] : probes.all())
                if (k == p.name) { v = value; found = true; break; }
        }
        if (!found) found = member(p.name, v);
        if (!found) {
            if (p.name.rfind("store.", 0) != 0) { error = "no probe " + p.name; return false; }
            v = host::Json();
        }
        // A negative index asks for the whole value. Null stays null under any index, and an index
        // past the end also gives null: index 3 of a three-element array is no error.
        if (p.index < 0) return true;
        if (v.isNull()) return true;
        if (!v.isArray()) { error = "probe " + p.name + " is not an array"; return false; }
        const auto& a = v.asArray();
        v = static_cast<std::size_t>(p.index) < a.size() ? a[static_cast<std::size_t>(p.index)] : host::Json();
        return true;
    }

    host::vec2 centre() const { return e_.input().screenSize * 0.5f; }

    int step(const ScriptCommand& c) {
        host::Input& in = e_.input();
        switch (c.kind) {
        case Kind::Frames: frames(c.count); break;
        case Kind::Wait: frames(framesFor(c.seconds)); break;
        case Kind::Until: return until(c);
        case Kind::Always: {
            host::Json v;
            std::string error;
            // The check must hold already when it is set, so a condition that starts out false is
            // reported here and not after the next frame.
            if (!read(c.probe, v, error)) return fail(c, error);
            if (!compareValues(v, c.op, c.value))
                return fail(c, c.probe.text() + " " + compareText(c.op) + " " + c.value.dump() + " does not hold (it is " +
                                   v.dump() + ")");
            always_.push_back(&c);
            break;
        }
        case Kind::AlwaysOff: always_.clear(); break;
        case Kind::Swipe: {
            // Ends well past the swipe threshold (a fifteenth of the width) and
            // stays clear of the HUD strip at the top.
            const host::vec2 from = centre();
            // c.point serves as a direction here, scaled by reach. On a 1280 by 720 screen the two
            // limits are 256 and 216, so the drag covers 216 pixels, in four steps of 54.
            const float reach = std::min(in.screenSize.x / 5, in.screenSize.y * 0.3f);
            const host::vec2 to = from + host::vec2(c.point.x, c.point.y) * reach;
            in.pointerDown(from);
            frame();
            constexpr int kDragFrames = 4;
            for (int k = 1; k <= kDragFrames; ++k) {
                in.pointerMove(from + (to - from) * (static_cast<float>(k) / kDragFrames));
                frame();
            }
            in.pointerUp(to);
            frame();
            break;
        }
        case Kind::Tap:
            // Press and release each get a frame of their own; fed together, they would reach the
            // game in the same frame.
            in.pointerDown({c.point.x, c.point.y});
            frame();
            in.pointerUp({c.point.x, c.point.y});
            frame();
            break;
        case Kind::Press: in.pointerDown({c.point.x, c.point.y}); frame(); break;
        case Kind::Move: in.pointerMove({c.point.x, c.point.y}); frame(); break;
        case Kind::Release: in.pointerUp(in.pointer.position); frame(); break;
        case Kind::TapUi: {
            const auto rect = ui::findActiveElement(e_.scene(), c.text);
            if (!rect) return fail(c, "no active UI element " + c.text);
            const host::vec2 at = rect->center();
            in.pointerDown(at);
            frame();
            in.pointerUp(at);
            frame();
            break;
        }
        // The key goes up after the frame and no frame follows, so the game meets the release in
        // the first frame of a later command.
        case Kind::Key: in.keyDown(c.key); frame(); in.keyUp(c.key); break;
        case Kind::Physical: {
            const int code = static_cast<int>(c.count);
            e_.bindings().press(c.device, code, in);
            frame();
            e_.bindings().release(c.device, code, in);
            break;
        }
        case Kind::Focus: e_.setBackground(c.flag); frame(); break;
        case Kind::Autopilot:
            // Created at the first autopilot command unless the settings brought a pilot.
            // Switching it off only disables it, so it is added to the engine once, however often
            // the script toggles it.
            if (!pilot_) {
                own_ = std::make_unique<Autopilot>();
                pilot_ = own_.get();
                watch(*pilot_);
            }
            pilot_->setEnabled(c.flag);
            break;
        case Kind::Teleport: return teleport(c);
        case Kind::Set: {
            host::Probes& probes = e_.probes();
            if (!probes.has(c.probe.name)) return fail(c, "no probe " + c.probe.name);
            if (!probes.settable(c.probe.name)) return fail(c, "probe " + c.probe.name + " cannot be set");
            if (!probes.set(c.probe.name, c.value)) {
                const std::string takes = probes.accepts(c.probe.name);
                return fail(c, "probe " + c.probe.name + " does not take " + c.value.dump() +
                                   (takes.empty() ? "" : " (it takes " + takes + ")"));
            }
            break;
        }
        case Kind::StoreInt:
        case Kind::StoreString:
        case Kind::StoreDelete:
            if (!e_.hasStore()) return fail(c, "there is no profile store");
            writeStore(c);
            break;
        case Kind::Snapshot: snapshot(c); break;
        case Kind::Logged: return logged(c);
        case Kind::Object: {
            host::GameObject* o = e_.scene().findAny(c.text);
            if (!o) return fail(c, "no object " + c.text);
            host::Json::Members m;
            m.emplace_back("object", o->name);
            m.emplace_back("tag", o->tag);
            m.emplace_back("active", o->activeInHierarchy());
            m.emplace_back("pos", host::Json(o->transform().position()));
            m.emplace_back("euler", host::Json(o->transform().eulerAngles()));
            out_ << host::Json(std::move(m)).dump() << '\n' << std::flush;
            break;
        }
        }
        return kExitOk;
    }

    // Each write is flushed at once, as the game does.
    void writeStore(const ScriptCommand& c) {
        host::Store& store = e_.store();
        if (c.kind == Kind::StoreInt) store.setInt(c.text, static_cast<std::int32_t>(c.value.asNumber()));
        else if (c.kind == Kind::StoreString) store.setString(c.text, c.value.asString());
        else store.deleteKey(c.text);
        store.flush();
    }

    int until(const ScriptCommand& c) {
        const double timeout = c.seconds < 0 ? s_.defaultTimeout : c.seconds;
        const long long limit = framesFor(timeout);
        // The condition is tested before each frame, so one that already holds costs no time. With
        // a limit of 120 frames there are up to 121 tests, the last one after frame 120.
        for (long long k = 0; !e_.quitRequested(); ++k) {
            host::Json v;
            std::string error;
            if (!read(c.probe, v, error)) return fail(c, error);
            // A broken standing check also returns kExitOk, because run() reports it right after;
            // failing here would give the wrong line and message.
            if (compareValues(v, c.op, c.value) || broken_) return kExitOk;
            if (k >= limit)
                return fail(c,
                            "timed out after " + host::str(timeout) + " s waiting for " + c.probe.text() + " " +
                                compareText(c.op) + " " + c.value.dump() + " (it is " + v.dump() + ")");
            frame();
        }
        return kExitOk;
    }

    // The runner publishes itself on start, a frame or more after the scene loads.
    int teleport(const ScriptCommand& c) {
        const long long limit = framesFor(s_.defaultTimeout);
        for (long long k = 0; !Playermuving::player; ++k) {
            if (e_.quitRequested() || broken_) return kExitOk;
            if (k >= limit) return fail(c, "the runner did not appear within " + host::str(s_.defaultTimeout) + " s");
            frame();
        }
        host::GameObject& o = Playermuving::player->gameObject();
        o.transform().setPosition(c.point);
        // Without this the body would carry its old speed on from the new place.
        if (auto* body = o.getComponent<host::Rigidbody>()) body->setVelocity(host::vec3(0));
        return kExitOk;
    }

    // The lines since the last snapshot must hold TEXT; the ones that do are
    // taken, the others wait for the next snapshot.
    int logged(const ScriptCommand& c) {
        std::vector<std::string> lines = std::move(untaken_);
        // A moved-from vector has no promised content, so it is emptied before lines are put back.
        // On failure all lines are back in untaken_, and run() can still write them out.
        untaken_.clear();
        for (std::string& line : e_.log().take()) lines.push_back(std::move(line));
        bool found = false;
        for (std::string& line : lines) {
            if (line.find(c.text) != std::string::npos) found = true;
            else untaken_.push_back(std::move(line));
        }
        if (!found) return fail(c, "no diagnostic line holds \"" + c.text + "\"");
        return kExitOk;
    }

    void snapshot(const ScriptCommand& c) {
        host::Json::Members m;
        m.emplace_back("label", c.text);
        // Takes every probe as it is now, and then all waiting diagnostic lines, older ones first.
        // Both sources are emptied, so a later `logged` finds only lines that came after this
        // snapshot.
        for (auto& kv : e_.probes().all()) m.push_back(std::move(kv));
        host::Json::Array log;
        for (auto& line : untaken_) log.emplace_back(std::move(line));
        untaken_.clear();
        for (auto& line : e_.log().take()) log.emplace_back(std::move(line));
        m.emplace_back("log", std::move(log));
        out_ << host::Json(std::move(m)).dump() << '\n' << std::flush;
    }

    // The autopilot's figures go out with the snapshots, a JSON line per run.
    void watch(Autopilot& a) {
        // The lambda captures nothing; the stream reaches it through onRunFinishedUser, which is
        // handed back as `out`.
        a.onRunFinished = [](const Autopilot::RunFigures& f, void* out) {
            *static_cast<std::ostream*>(out) << f.json() << '\n' << std::flush;
        };
        a.onRunFinishedUser = &out_;
        e_.addDriver(a);
    }

    host::Engine& e_;
    const RunnerSettings& s_;
    std::unique_ptr<Autopilot> own_;
    Autopilot* pilot_ = nullptr;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<std::string> untaken_;  // taken by `logged` without holding its text
    std::vector<const ScriptCommand*> always_;  // the standing checks
    const ScriptCommand* broken_ = nullptr;     // the first standing check that failed
    std::string brokenText_;
    long long frame_ = 0;                       // frames this script has run
};

} // namespace

int runScript(host::Engine& engine, const Script& script, const RunnerSettings& settings, std::ostream& out,
              std::ostream& err) {
    // The temporary Runner is destroyed after run() has its result, so the figures of an
    // unfinished autopilot run come out last.
    return Runner(engine, settings, out, err).run(script);
}

namespace {

// Reads all of `in`, up to `limit` bytes; false with `error` set.
bool readAll(std::FILE* in, std::size_t limit, std::string& text, std::string& error) {
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) {
        // Tested before appending, so `text` never grows past the limit, while a script of exactly
        // `limit` bytes is accepted. The shift turns bytes into MiB: 1048576 >> 20 is 1.
        if (text.size() + n > limit) {
            error = "it is larger than " + std::to_string(limit >> 20) + " MiB";
            return false;
        }
        text.append(buf, n);
    }
    // fread gives 0 both at the end of the file and on an error; this tells them apart.
    if (std::ferror(in)) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

int readScript(const std::string& path, Script& script, std::ostream& err) {
    const std::string name = path == "-" ? "from standard input" : path;
    std::string text, why;
    bool ok = false;
    std::error_code ec;
    if (path == "-") {
        ok = readAll(stdin, kMaxScriptBytes, text, why);
    } else if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
    } else if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        ok = readAll(in, kMaxScriptBytes, text, why);
        std::fclose(in);
    } else {
        why = std::strerror(errno);
    }
    if (!ok) {
        err << "sprintline: cannot read the script " << name << ": " << why << '\n';
        return kExitCannotStart;
    }
    ScriptError error;
    if (parseScript(text, script, error)) return kExitOk;
    err << error.text() << '\n';
    return kExitUsage;
}

} // namespace app
