// The title of the loading screen, in pieces that the intro moves.
#include <string>

#include "intro/openitrotxt.h"
#include "platform/animation/Animator.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"
#include "runstate/AnimParams.h"

namespace scene {

using namespace uikit;

namespace {
constexpr const char* kWord = "SPRINTLINE";
constexpr float kLetterWidth = 84, kLetterSize = 120;
constexpr float kExitSeconds = 1.8f;  // after the last letter starts to slide: about its whole way
} // namespace

void buildIntroTitle(host::Scene& s, host::GameObject& parent) {
    host::GameObject& title = element(s, parent, "openitrotxt", Fill{});
    // Each letter starts just under the bottom edge, in its place across.
    host::GameObject& letters = element(s, title, "load", Fill{});
    const std::string word = kWord;
    const float left = -kLetterWidth * static_cast<float>(word.size() - 1) / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const float x = left + kLetterWidth * static_cast<float>(i);
        label(s, letters, std::string("letter") + word[i], std::string(1, word[i]), kLetterSize,
              Place{{0.5f, 0}, {kLetterWidth + 20, kLetterSize + 10}, {x, -kLetterSize}}, ui::Alignment::MiddleCenter,
              kAccent);
    }

    auto& t = title.addComponent<openitrotxt>();
    t.load = &letters;
    // The clip's events: the title starts as soon as the scene runs, and its
    // exit switches it off once the letters are out of sight.
    auto& clip = title.addComponent<host::Animator>();
    clip.declare({"exir"});
    clip.transitions = {{"idle", "exit", [](const host::Animator& a) { return a.getBool(anim::exir); }}};
    host::Ref<openitrotxt> ref(&t);
    clip.events.push_back({"idle", 0.01f, [ref] { if (ref) ref->startopen(); }});
    clip.events.push_back({"exit", kExitSeconds, [ref] { if (ref) ref->off(); }});
}

} // namespace scene
