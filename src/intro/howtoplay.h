#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The first run's four hints. A hint image sweeps across the screen, fading,
/// when the runner passes the distance of each move the tutorial stretch asks
/// for: right, left, up, down. The last one ends the tutorial's slow motion.
/// Lives on the tutorial panel, which the game flow shows at the start of a
/// first run; the panel goes off as soon as the run stops.
class howtoplay : public host::Component {
public:
    static inline host::ClassValue<host::Ref<howtoplay>> Howtoplay;

    /// The runner's z past which each hint starts (strictly greater).
    static constexpr float rightAt = 7.89f, leftAt = 28, upAt = 40, downAt = 55;

    host::Ref<host::GameObject> howtostyle;       ///< the panel's child "stylemuving": the hint that moves
    host::Ref<host::GameObject> howtostylerotay;  ///< its child "img": turned to the move and faded
    // Pending hints; each is cleared when its hint starts and never set again.
    bool rightbol = true;
    bool Leftbol = true;
    bool upbol = true;
    bool downbol = true;

    void start() override;
    void update() override;

    host::Task right();
    host::Task left();
    host::Task up();
    host::Task down();

    /// The hint's screen position in pixels, its image's angle about z in
    /// degrees (-180 to 180) and its alpha.
    host::vec2 hintPosition() const;
    float hintAngle() const;
    float hintAlpha() const;

private:
    struct Sweep;
    host::Task sweep(Sweep s);
    void place(host::vec2 at, float angle);
    void moveBy(host::vec2 step);
    void setAlpha(float a);
    void resetColor();
};
