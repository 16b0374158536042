#pragma once
/// Registers the probes of the tutorial and the intro scene: tutorial.flags,
/// tutorial.hint, intro.x, intro.vehicle, intro.bus and intro.wheel. They
/// give null without the objects they read.
void registerIntroProbes();
