#pragma once
/// The sound probes of the scenario runner: `sound.setting`, `sound.pitch`,
/// `sound.playing`, `sound.music`, `sound.backend`, `sound.volume.music`,
/// `sound.volume.effects`.
void registerSoundProbes();
