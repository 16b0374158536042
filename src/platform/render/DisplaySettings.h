#pragma once
#include "platform/Component.h"
#include "platform/render/Registry.h"

namespace host {

/// How the window shows the picture: set by the game from the player's
/// settings, read by the window backend before each frame is drawn (the
/// first active one counts; with none, these defaults). A headless run has
/// nothing to show, so there they only hold the values.
class DisplaySettings : public Component, public Registered<DisplaySettings> {
public:
    bool fullscreen = false;  ///< the window fills its display; the window writes back a switch made with its key
    bool vsync = true;        ///< each frame waits for the display's refresh
    float renderScale = 1;    ///< the scene is drawn at this fraction of the window's pixels (0.5 to 1) and
                              ///< stretched over it; the interface stays at full sharpness
    bool shadows = true;      ///< the sun's shadows are drawn
};

} // namespace host
