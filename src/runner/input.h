#pragma once
#include "platform/Engine.h"

/// The double tap (or the board key) that puts the runner on its hoverboard, and a second swipe
/// recogniser the scene may bind to pointer events.
class input : public host::Component {
public:
    float delaytimerforitemvan = 0;  ///< own clock: frame time summed while the double tap is watched
    int alow = 0;                    ///< a first press has been seen
    int alow1 = 0;                   ///< a release has been seen after it
    float lasttimer = 0;             ///< own clock at the first press
    float secontme = 0;              ///< own clock at the second press
    int checkgetmosechange = 0;      ///< 1 while the bindable recogniser follows a press
    host::vec2 firstPressPos{0}, secondPressPos{0};
    host::vec2 currentSwipe{0};

    void start() override;
    void update() override;

    /// Bindable swipe recogniser; no length threshold, within 30 degrees of an axis.
    void Swipe();
    host::Task inthevanite();
    host::Task delayclicagain();

private:
    host::Task Getstopmose();
};
