#pragma once
/// Registers the chaser's probes and those of the catch it takes part in:
/// chaser.die, chaser.distance, chaser.height1, chaser.alowcallhere,
/// ik.chaser and runner.model. They read class-wide values or
/// check their handles, so they give null (or the load value) without a scene.
void registerChaserProbes();
