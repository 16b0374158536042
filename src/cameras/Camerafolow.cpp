#include "cameras/Camerafolow.h"

host::Task Camerafolow::Effect() {
    ++calls.Effect;
    co_return;
}

host::Task Camerafolow::dowcamwenFly() {
    ++calls.dowcamwenFly;
    co_return;
}

void Camerafolow::Intanceectff() { ++calls.Intanceectff; }
