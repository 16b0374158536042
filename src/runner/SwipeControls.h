#pragma once
#include "platform/Engine.h"

/// Turns swipes (and the arrow keys and space) into the runner's four movement
/// commands, during a run only.
class SwipeControls : public host::Component {
public:
    enum class SwipeDirection { Null = 0, Duck = 1, Jump = 2, Right = 3, Left = 4 };

    /// A swipe must be longer than screen width / fSensitivity pixels.
    float fSensitivity = 15;
    float fInitialX = 0, fInitialY = 0;
    float fFinalX = 0, fFinalY = 0;
    float inputX = 0, inputY = 0;
    float slope = 0;
    float fDistance = 0;
    int iTouchStateFlag = 0;  ///< 0 waiting for a press; 1 following one
    SwipeDirection sSwipeDirection = SwipeDirection::Null;

    void start() override;
    void update() override;

    /// The recognised direction, consumed by the call.
    SwipeDirection getSwipeDirection();
    /// Direction of the swipe from the initial to the final position.
    SwipeDirection swipeDirection();

    /// The direction rules alone, for a swipe vector in pixels.
    static SwipeDirection classify(float dx, float dy, float screenWidth, float sensitivity);

private:
    void trackPointer();
    void readKeys();
    void dispatch(SwipeDirection d);
};
