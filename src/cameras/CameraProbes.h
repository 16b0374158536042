#pragma once

/// Registers the camera rig's probes: camera.point, camera.body, camera.euler,
/// camera.height, camera.height1, camera.distance, camera.heightDamping,
/// camera.heightDamping2, camera.isfolowsoll, camera.isfolowwenstartnew,
/// camera.alow, camera.speed, camera.fov, camera.far, camera.ortho,
/// camera.runnerScreen, camera.lift, lookat.pos and marker.pos. camera.height,
/// camera.heightDamping and camera.speed are settable. They check their handles,
/// so they give null (or the class-wide value) without a scene.
void registerCameraProbes();

