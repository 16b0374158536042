#pragma once
#include <array>
#include <optional>

#include "platform/Bindings.h"
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

/// The controls page: every action by name with its keys and its gamepad
/// buttons. Pressing one of those asks for the new key (or button): the next
/// one pressed on that device becomes the action's only one, unless another
/// action holds it, which is refused with the reason. A tap elsewhere, or
/// five seconds with nothing pressed, keeps what was there. Every change is
/// stored at once. While it waits no other screen sees the keys.
class KeyRemap : public host::Component {
public:
    static constexpr std::size_t kActions = static_cast<std::size_t>(host::Key::Count);
    static constexpr double kWaitSeconds = 5;

    /// By position in host::actions(): the keys' and the buttons' labels.
    std::array<host::Ref<ui::Text>, kActions> keyTexts, padTexts;
    host::Ref<ui::Text> status;  ///< what happened, or what is awaited

    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// Waits for the key or button for `action` on `device`.
    void begin(host::Key action, host::Device device);
    void resetDefaults();
    bool waiting() const { return waiting_.has_value(); }

private:
    struct Waiting {
        host::Key action;
        host::Device device;
        std::uint64_t frame;  // the press that began it is not the answer
        double since;
    };
    void refresh();
    void finish(const std::string& message);
    std::optional<Waiting> waiting_;
};

/// A key or button label's button on the controls page.
class RemapButton : public host::Component {
public:
    host::Key action = host::Key::Left;
    host::Device device = host::Device::Keyboard;
    host::Ref<KeyRemap> remap;
    void pressed() {
        if (KeyRemap* r = remap.get()) r->begin(action, device);
    }
};
