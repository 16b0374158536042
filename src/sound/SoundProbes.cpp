/*
 * Registers named probes that let a scenario read the sound state and, for pitch and the two
 * volumes, also set it. Volume changes go through `Soundmanager::SetVolume`, so they are stored in
 * the profile like a player's own change.
 */
#include "sound/SoundProbes.h"

#include "platform/Engine.h"
#include "sound/Soundmanager.h"

using host::Json;

void registerSoundProbes() {
    host::Probes& probes = host::probes();
    // Held as a pointer so the lambdas can copy it; they run after this function has returned.
    host::Engine* e = &host::engine();
    // Without a store or a saved key the probe gives an empty `Json`, which keeps "never set"
    // apart from 0.
    probes.add("sound.setting", [e] { return e->hasStore() && e->store().hasKey("setting") ? Json(e->store().getInt("setting")) : Json(); });
    probes.add(
        "sound.pitch", [] { return Json(Soundmanager::pitchsound); },
        [](const Json& v) {
            if (!v.isNumber()) return false;
            Soundmanager::pitchsound = static_cast<float>(v.asNumber());
            return true;
        });
    probes.add("sound.playing", [e] {
        Json::Array names;
        for (const std::string& n : e->audio().playing()) names.emplace_back(n);
        return Json(std::move(names));
    });
    probes.add("sound.music", [] {
        Soundmanager* s = Soundmanager::soundmanager.get();
        return Json(s ? s->musicState() : "stopped");
    });
    probes.add("sound.backend", [e] { return Json(e->audio().backend()); });
    const std::pair<const char*, host::SoundGroup> volumes[] = {{"sound.volume.music", host::SoundGroup::Music},
                                                                {"sound.volume.effects", host::SoundGroup::Effects}};
    for (const auto& [name, g] : volumes) {
        const host::SoundGroup group = g;  // a lambda cannot capture a structured binding before clang 16
        probes.add(
            name, [e, group] { return Json(e->audio().volume(group)); },
            [group](const Json& v) {
                Soundmanager* s = Soundmanager::soundmanager.get();
                // The type is checked before `asNumber()` is used. Values outside 0 to 1 are
                // refused here, whereas `SetVolume` would clamp them.
                if (!v.isNumber() || v.asNumber() < 0 || v.asNumber() > 1 || !s) return false;
                s->SetVolume(group, static_cast<float>(v.asNumber()));
                return true;
            });
    }
}
