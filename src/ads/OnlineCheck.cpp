/*
 * Polls the network service for an online answer, runs a notice's timed slide, and works out where
 * an interface element waits above the screen. Callers await the two tasks; the only state kept
 * between calls is lastOnline, set when a check reaches its end.
 */
#include "ads/OnlineCheck.h"

#include "runstate/managerdata.h"
#include "runstate/AnimParams.h"

namespace promo {

namespace {
// Gives a check up when its task ends before the answer (the panel closed).
struct PendingCheck {
    host::Connectivity::CheckId id;
    bool done = false;
    ~PendingCheck() {
        if (!done)
            if (host::Engine* e = host::Engine::current()) e->services().connectivity().cancel(id);
    }
};
} // namespace

host::Task checkOnline(bool& online) {
    // The task writes through the caller's reference, so that variable must outlive it; false
    // stands unless an Online answer arrives.
    online = false;
    const std::string address = managerdata::manager ? managerdata::manager->GetConnectivityAddress() : std::string();
    host::Connectivity& net = host::services().connectivity();
    PendingCheck check{net.check(address, kOnlineTimeout)};
    // The network gives up after the timeout; this bound only keeps a backend
    // that never answers from holding the panel for ever.
    const double giveUp = host::time().unscaledTime() + kOnlineTimeout + 1;
    for (;;) {
        const host::Connectivity::State s = net.poll(check.id);
        if (s != host::Connectivity::State::Pending) {
            check.done = true;
            online = s == host::Connectivity::State::Online;
            break;
        }
        // Leaving here, about 4 s after the start, keeps done false, so the destructor of check
        // cancels the request and the result is offline.
        if (host::time().unscaledTime() >= giveUp) break;
        co_await host::wait::unscaledSeconds(0);
    }
    lastOnline = online ? 1 : 0;
}

host::Task noticeAnimation(host::Ref<host::Animator> amin) {
    if (amin) amin->play("open");
    co_await host::wait::seconds(0.5);
    if (amin) amin->setEnabled(true);
    co_await host::wait::seconds(1.5);
    if (amin) amin->setBool(anim::open, true);
    co_await host::wait::seconds(1.5);
    if (amin) {
        amin->setBool(anim::open, false);
        amin->setEnabled(false);
    }
}

float parkedY(const ui::RectTransform& rt) {
    const int h = static_cast<int>(host::engine().input().screenSize.y);
    const float target = static_cast<float>(h + h / 10);
    const ui::Rect r = rt.screenRect();
    const float pivotY = r.min.y + r.size.y * rt.pivot.y;
    const float scale = r.size.y > 0 && rt.size().y > 0 ? r.size.y / rt.size().y : 1;
    // Dividing by scale turns screen pixels into anchored units: at height 1080 the target is
    // 1188, and a pivot at 900 with scale 2 moves up (1188 - 900) / 2 = 144.
    return rt.anchoredPosition.y + (target - pivotY) / scale;
}

void parkAboveScreen(const host::Ref<host::GameObject>& o) {
    if (!o) return;
    if (ui::RectTransform* rt = o->getComponent<ui::RectTransform>()) rt->anchoredPosition.y = parkedY(*rt);
}

} // namespace promo
