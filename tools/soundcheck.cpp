// Writes every synthesized clip to a wave file and prints what a listener
// would check: length, peak and loudness, how the ends begin and finish, the
// largest sample-to-sample step (a click), and for loops the step across the seam.
//   soundcheck [FOLDER]   (default: the current folder)
#include <cstdio>
#include <string>

#include "audio/WaveAnalysis.h"
#include "scene/audio/SoundBank.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const scene::audio::SoundBank& b = scene::audio::soundBank();
    const std::pair<const char*, host::ClipPtr> clips[] = {
        {"backgroud", b.music},   {"police", b.police},       {"slide", b.slide},       {"coin", b.coin},
        {"rung", b.rung},         {"Getitem", b.getitem},     {"Uiclick", b.uiclick},   {"PlayAgian", b.playagain},
        {"newhighscore", b.newhighscore}, {"maxspeed", b.maxspeed}, {"xe", b.xe},       {"ball", b.ball},
    };
    std::printf("%-13s %7s %6s %6s %8s %8s %8s %8s\n", "clip", "seconds", "peak", "rms", "first", "last", "step",
                "seam");
    for (const auto& [name, clip] : clips) {
        const wave::Sound s = wave::fromClip(*clip);
        wave::write(folder + "/" + name + ".wav", *clip);
        const float seam = std::abs(s.samples.back() - s.samples.front());
        std::printf("%-13s %7.2f %6.3f %6.3f %8.5f %8.5f %8.5f %8.5f\n", name, s.seconds(), wave::peak(s.samples),
                    wave::rms(s.samples), std::abs(s.samples.front()), std::abs(s.samples.back()),
                    wave::largestStep(s.samples), seam);
    }
    return 0;
}
