#pragma once
/// Registers the runner's probes (runner.pos, runner.vel, runner.euler, runner.anim,
/// runner.alowjupm, runner.capsule, runner.gravity, world.gravity). They read
/// through Playermuving::player and give null while no runner exists.
void registerRunnerProbes();
