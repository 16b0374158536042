#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <vector>

/// Switches between the main menu and the character and board shop: the shop
/// shows, the menu and the track scenery go, and the camera becomes the shop's
/// orthographic view (far clip 1.81, so only the previews in front of it show).
class Showandhide : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Showandhide>> instance;
    using Object = host::Ref<host::GameObject>;
    Object MEnubuy;   ///< the shop
    Object thismenu;  ///< the main menu
    Object map;       ///< the track scenery
    Object cam;       ///< the camera's object: this object's third child, taken when the shop opens

    void onCreate() override { instance = this; }
    void backcameratobehigh();  ///< opens the shop
    void gotothemain();         ///< back to the main menu
};

/// Shows, of the models under `allplayer`, the one named like the stored
/// character, on start and each time it is shown.
class ShowCharacterinmenulost : public host::Component {
public:
    host::Ref<host::GameObject> allplayer;
    std::vector<host::Ref<host::GameObject>> Allplayer;  ///< filled on start

    void start() override;
    void onEnable() override;

private:
    void showSelected();
};

/// The game-over panel's character preview follows this object's being shown.
class ShowCcterlost : public host::Component {
public:
    void onEnable() override;
    void onDisable() override;
};
