#pragma once
/// Registers the runner's probes (runner.pos, runner.vel, runner.euler, runner.anim,
/// runner.alowjupm, runner.capsule, runner.gravity, runner.touchtheship,
/// runner.delayleftright, runner.allowcall, ik.runner, world.gravity). They read
/// through Playermuving::player and give null while no runner exists.
void registerRunnerProbes();
