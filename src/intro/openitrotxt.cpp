#include "intro/openitrotxt.h"

#include "platform/ui/RectTransform.h"
#include "runstate/AnimParams.h"

namespace wait = host::wait;

namespace {
ui::RectTransform* rectOf(const host::Ref<host::GameObject>& o) {
    return o ? o->getComponent<ui::RectTransform>() : nullptr;
}
void moveOnScreen(ui::RectTransform& rt, host::vec2 by) { rt.setScreenPosition(rt.screenPosition() + by); }
} // namespace

float openitrotxt::riseTop() {
    // The height in whole pixels, divided by ten as a whole number first.
    const int h = static_cast<int>(host::input().screenSize.y);
    return static_cast<float>(h / 10 * 4);
}

void openitrotxt::start() {
    text.clear();
    if (load)
        for (std::size_t i = 0; i < load->transform().childCount(); ++i)
            text.emplace_back(&load->transform().child(i).gameObject());
    amin = gameObject().getComponent<host::Animator>();
}

void openitrotxt::startopen() { startTask(open()); }

void openitrotxt::off() { gameObject().setActive(false); }

host::Task openitrotxt::open() {
    // The list as it is now: a piece added later has no part in this title.
    const std::vector<host::Ref<host::GameObject>> pieces = text;
    for (const auto& piece : pieces) {
        co_await wait::seconds(0.05);
        startTask(rise(piece));
    }
}

host::Task openitrotxt::rise(host::Ref<host::GameObject> piece) {
    ++x;
    for (int step = 0; step < riseSteps; ++step) {
        ui::RectTransform* rt = rectOf(piece);
        if (!rt || rt->screenPosition().y >= riseTop()) break;
        moveOnScreen(*rt, host::vec2(0, riseStep));
        co_await wait::seconds(0.001);
    }
    // Each rise that ends once every piece has started leads to an exit.
    if (x != static_cast<int>(text.size())) co_return;
    co_await wait::seconds(1.5);
    co_await exit();
}

host::Task openitrotxt::exit() {
    for (std::size_t i = 0; i < text.size(); ++i) {
        co_await wait::seconds(0.05);
        startTask(slide(text[i]));
    }
    if (!text.empty() && amin) amin->setBool(anim::exir, true);
}

host::Task openitrotxt::slide(host::Ref<host::GameObject> piece) {
    for (int step = 0; step < 100; ++step) {
        co_await wait::seconds(0.01);
        if (ui::RectTransform* rt = rectOf(piece)) moveOnScreen(*rt, host::vec2(-10, 0));
    }
}
