#include "app/AttractMode.h"

#include "flow/UImanager.h"
#include "platform/store/SqliteStore.h"
#include "scene/MainScene.h"

namespace app {

namespace {
constexpr const char* kBanner = "attractbanner";

bool shown(const host::Ref<host::GameObject>& o) { return o && o->activeInHierarchy(); }

// The main menu with nothing open over it.
bool onMenu() {
    UImanager* ui = UImanager::uimanager.get();
    return ui && shown(ui->panelmain) && !shown(ui->paneloading) && !shown(ui->shoppanel) && !shown(ui->showsetting) &&
           !shown(ui->showbuyvaninthemain);
}

// Every value of `from`, as it is now, in a store that lives in memory.
std::unique_ptr<host::Store> copyOf(host::Store& from) {
    auto copy = host::SqliteStore::memory();
    for (const std::string& key : from.keys()) {
        if (from.isText(key)) copy->setString(key, from.getString(key));
        else copy->setInt(key, from.getInt(key));
    }
    return copy;
}
} // namespace

AttractMode::AttractMode() : pilot_(Autopilot::Settings{}) { pilot_.setEnabled(false); }

bool AttractMode::anyInput(const host::Input& in) {
    if (in.pointer.pressed) return true;
    for (bool k : in.keyPressed)
        if (k) return true;
    return false;
}

void AttractMode::beforeFrame(host::Engine& e, double& dt) {
    host::Engine::Scope scope(e);
    if (restoring_) {
        // The scene has loaded again on the copy: the player's own profile
        // comes back before anything of the new scene starts.
        e.swapStore(std::move(ownStore_));
        restoring_ = false;
    }
    host::Input& in = e.input();
    if (demo_) {
        if (anyInput(in)) {
            endDemo(e);
            // The press that ends the demo does nothing else.
            in.endFrame();
            return;
        }
        pilot_.beforeFrame(e, dt);
        return;
    }
    if (onMenu() && !anyInput(in)) idle_ += dt;
    else idle_ = 0;
    if (idle_ >= kIdleSeconds) startDemo(e);
}

void AttractMode::startDemo(host::Engine& e) {
    idle_ = 0;
    demo_ = true;
    ownStore_ = e.swapStore(copyOf(e.store()));
    if (host::GameObject* banner = e.scene().findAny(kBanner)) banner->setActive(true);
    pilot_.setEnabled(true);
}

void AttractMode::endDemo(host::Engine& e) {
    demo_ = false;
    pilot_.setEnabled(false);
    // Home, as the home button goes (the time scale back to 1, no run left
    // going): the scene loads again at the end of this frame, still on the
    // copy, so that nothing the demo leaves behind is kept.
    if (UImanager* ui = UImanager::uimanager.get()) ui->gotohome();
    else e.loadScene(scene::kMainScene);
    restoring_ = true;
}

} // namespace app
