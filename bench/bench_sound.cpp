// What the game's sounds cost to make at start-up: every clip, the 32 s music
// track among them, synthesized afresh (target: under 150 ms in a release build).
#include <benchmark/benchmark.h>

#include "scene/audio/SoundBank.h"

static void BM_SynthesizeSounds(benchmark::State& state) {
    for (auto _ : state) {
        scene::audio::SoundBank bank = scene::audio::synthesizeSounds();
        benchmark::DoNotOptimize(bank.music->samples.data());
    }
}
BENCHMARK(BM_SynthesizeSounds)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_SynthesizeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scene::audio::makeMusic()->samples.data());
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
