#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

/// Leading zeros on the HUD's score and coin labels. It runs after the flow
/// has written the raw numbers in the same frame.
class autoscale : public host::Component {
public:
    static inline host::ClassValue<host::Ref<autoscale>> atsc;
    host::Ref<ui::Text> distance;      ///< the score label: six digits
    host::Ref<ui::Text> valuecointxt;  ///< the coin label: four digits

    void start() override { atsc = this; }
    void update() override;
    void toscale();

    /// The prefix for a label of `n` characters.
    static std::string scorePrefix(std::size_t n);
    static std::string coinPrefix(std::size_t n);
};
