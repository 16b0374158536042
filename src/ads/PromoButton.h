#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

/// What one button of the earn-coins page passes to the panel: an app entry's
/// store link and its coin reward, or an offer's text.
class PromoButton : public host::Component {
public:
    std::string url;            ///< the app's store page
    host::Ref<ui::Text> reward; ///< the label with the app's coin reward
    std::string text;           ///< the offer's text for the information strip

    /// An app entry: its reward, then its store page.
    void OpenApp();
    /// An offer with a strip ("Get 3 keys").
    void Animate();
};
