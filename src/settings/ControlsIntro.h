#pragma once
#include <array>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

/// The first start's card of controls beside the main menu: the keys or the
/// gamepad's buttons (as bound), or the mouse or finger's swipes, for
/// whichever the player used last. It leaves the menu's buttons free, so play
/// works at once; it goes for good when it is closed, when a run starts or
/// another panel opens over the menu, and the profile's "controlsshown" keeps
/// it from coming back.
class ControlsIntro : public host::Component {
public:
    enum class Device : int { Keyboard, Pointer, Gamepad };
    static inline host::ClassValue<host::Ref<ControlsIntro>> intro;
    static constexpr const char* kStoreKey = "controlsshown";
    static constexpr std::size_t kLines = 8;

    host::Ref<host::GameObject> card;      ///< hidden until the first menu
    host::Ref<ui::Text> heading;           ///< "KEYBOARD", "MOUSE OR TOUCH", "GAMEPAD"
    std::array<host::Ref<ui::Text>, kLines> lines;

    void onCreate() override { intro = this; }
    void update() override;
    /// The card's close button: gone, and not shown again.
    void close();
    Device device() const { return device_; }
    bool open() const { return card && card->activeSelf(); }

private:
    void write(Device d);
    Device device_ = Device::Keyboard;
    bool done_ = false;  // shown and gone this session, or never to be
};
