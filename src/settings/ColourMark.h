#pragma once
#include "platform/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Registry.h"

/// On a track object: its colour-safe pattern (stripes on a deadly face, dots
/// on a side that bumps, arrows on a barrier to jump or roll under), drawn
/// only while the colour-blind-safe palette is on.
class ColourMark : public host::Component, public host::Registered<ColourMark> {
public:
    host::Ref<host::MeshRenderer> mark;

    /// A clone or an object coming back into play shows what the setting says.
    void onEnable() override;
    void show(bool on);
};
