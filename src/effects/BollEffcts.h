#pragma once
#include "platform/Engine.h"

/// The glowing ball around the runner during a dash: an open grows it by 9 on
/// each axis of its local scale over 3 s, a close shrinks it by as much and
/// then hides it; it spins all the while. Its own looping sound player (the
/// hum) is enabled only while the stored sound setting is on, switched as the
/// setting is, and holds while the game stands still (a pause and its countdown).
class BollEffcts : public host::Component {
public:
    static inline host::ClassValue<host::Ref<BollEffcts>> instance;
    static constexpr float kGrowSeconds = 3;

    bool issow = false;  ///< the scale is changing
    float speed = 3;     ///< scale units a second; negative while closing

    void onCreate() override;
    void start() override;
    void onEnable() override;
    void update() override;
    void Open();
    void Close();
    /// A dash cut short: the ball goes at once, back to its resting size.
    void Hide();

private:
    host::vec3 rest_{0};
    /// Ends the growth 3 s after it began; with `hide`, hides the ball too.
    host::Task stop(bool hide);
};
