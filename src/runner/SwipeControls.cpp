/*
 * Each frame of a run, turns pointer movement or a key press into one direction and starts the
 * matching move on the runner. trackPointer follows a press and leaves its result in
 * sSwipeDirection, readKeys fills that in only if no swipe was found, and dispatch carries it out.
 * The direction rules sit in the static classify, which depends on nothing but its arguments.
 */
#include "runner/SwipeControls.h"

#include <cmath>

#include "runner/Playermuving.h"

using Dir = SwipeControls::SwipeDirection;

void SwipeControls::start() {
    fInitialX = fInitialY = fFinalX = fFinalY = 0;
    inputX = inputY = 0;
    iTouchStateFlag = 0;
    sSwipeDirection = Dir::Null;
}

void SwipeControls::update() {
    Playermuving* p = Playermuving::player.get();
    // Input is also ignored until the runner has passed z = 1 on the track.
    if (!Playermuving::isplay || !p || p->position().z <= 1) return;
    trackPointer();
    if (sSwipeDirection == Dir::Null) readKeys();
    if (sSwipeDirection != Dir::Null) {
        const Dir d = sSwipeDirection;
        // Cleared before dispatch so that one swipe gives one move and is not repeated on the next
        // frame.
        sSwipeDirection = Dir::Null;
        dispatch(d);
    }
}

void SwipeControls::trackPointer() {
    const host::Input& in = host::input();
    // The top eighth of the screen belongs to the HUD buttons.
    const int h = static_cast<int>(in.screenSize.y);
    const float y = in.pointer.position.y;
    // With a height of 1280, h / 8 is 160 and only 0 < y < 1120 counts. Outside that band no press
    // starts and a followed one is not updated.
    if (!(y < static_cast<float>(h - h / 8) && y > 0)) return;

    if (iTouchStateFlag == 0 && in.pointer.pressed) {
        fInitialX = in.pointer.position.x;
        fInitialY = y;
        iTouchStateFlag = 1;
        sSwipeDirection = Dir::Null;
    }
    // Deliberately not an else: the frame of the press also runs this, but its distance is zero,
    // so no direction comes out yet.
    if (iTouchStateFlag == 1) {
        fFinalX = in.pointer.position.x;
        fFinalY = y;
        sSwipeDirection = swipeDirection();
        // One swipe per press: a held finger does not swipe again.
        if (sSwipeDirection != Dir::Null || in.pointer.released) iTouchStateFlag = 0;
    }
}

void SwipeControls::readKeys() {
    const host::Input& in = host::input();
    // At most one key counts per frame; if several are pressed together, the first match in this
    // order wins.
    if (in.pressed(host::Key::Right)) sSwipeDirection = Dir::Right;
    else if (in.pressed(host::Key::Left)) sSwipeDirection = Dir::Left;
    else if (in.pressed(host::Key::Up) || in.pressed(host::Key::Space)) sSwipeDirection = Dir::Jump;
    else if (in.pressed(host::Key::Down) || in.pressed(host::Key::Back)) sSwipeDirection = Dir::Duck;
}

// Relies on update having checked that the runner exists, and does not test the pointer again.
void SwipeControls::dispatch(Dir d) {
    Playermuving* p = Playermuving::player.get();
    switch (d) {
    case Dir::Duck: p->startTask(p->Muvingdow()); break;
    case Dir::Jump: p->Jump(); break;
    // A swipe toward +x on screen moves the runner toward +x.
    case Dir::Right: p->startTask(p->Muvingleft()); break;
    case Dir::Left: p->startTask(p->Muvingright()); break;
    case Dir::Null: break;
    }
}

SwipeControls::SwipeDirection SwipeControls::getSwipeDirection() {
    const Dir d = sSwipeDirection;
    if (d != Dir::Null) sSwipeDirection = Dir::Null;
    return d;
}

SwipeControls::SwipeDirection SwipeControls::swipeDirection() {
    // Measured from the press to the current position, so a swipe is recognised while the finger
    // is still down, as soon as it is long enough.
    inputX = fFinalX - fInitialX;
    inputY = fFinalY - fInitialY;
    slope = inputY / inputX;
    fDistance = std::sqrt(inputX * inputX + inputY * inputY);
    return classify(inputX, inputY, host::input().screenSize.x, fSensitivity);
}

SwipeControls::SwipeDirection SwipeControls::classify(float dx, float dy, float screenWidth, float sensitivity) {
    // On a screen 1080 wide with sensitivity 15 the limit is 72 pixels, and exactly 72 is still
    // too short. A zero vector also leaves here, before the division below could give NaN.
    if (std::sqrt(dx * dx + dy * dy) <= screenWidth / sensitivity) return Dir::Null;
    // A vertical swipe has an infinite slope; exactly 45 degrees matches nothing.
    const float s = dy / dx;
    // Steeper than 45 degrees and upward. For dx = 0 the slope is plus infinity, which the first
    // half accepts.
    if ((dx >= 0 && dy > 0 && s > 1) || (dx <= 0 && dy > 0 && s < -1)) return Dir::Jump;
    // Flatter than 45 degrees: (100, 30) has length 104 and slope 0.3, so it gives Right.
    if (dx > 0 && ((dy >= 0 && s >= 0 && s < 1) || (dy <= 0 && s > -1 && s <= 0))) return Dir::Right;
    if (dx < 0 && ((dy >= 0 && s > -1 && s <= 0) || (dy <= 0 && s >= 0 && s < 1))) return Dir::Left;
    // Steep and downward: (30, -100) has slope -3.33 and gives Duck.
    if ((dx >= 0 && dy < 0 && s < -1) || (dx <= 0 && dy < 0 && s > 1)) return Dir::Duck;
    return Dir::Null;
}
