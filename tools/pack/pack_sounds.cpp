// Every file of sounds\: the intro and menu music, the fish's splashes, the
// tackle noises, the silent loop, and the ambience and random sounds the
// sites name. All are synthesised (pack_synth) at 22050 Hz, 16-bit mono.
#include <functional>
#include <string>

#include "pack_registry.h"
#include "pack_synth.h"

namespace {

struct SoundFile {
    const char* name;  // under sounds\ .
    std::function<SynthSamples()> make;
};

// The seeds are fixed so every run gives the same bytes.
const SoundFile kSoundFiles[] = {
    // Music: st4 under the intro, music behind the menus; both loop.
    {"st4.wav", [] { return SynthMusicLoop(0); }},
    {"music.wav", [] { return SynthMusicLoop(1); }},
    // Rises, splashes, jumps and thrashing. The intro plays feed05 and
    // feed03 at the mayfly's and the fly's splash and feed07 at the leap.
    {"feed01.wav", [] { return SynthPlop(0.25, 300.0, 850.0, 0.3, 101); }},
    {"feed02.wav", [] { return SynthPlop(0.35, 190.0, 560.0, 0.5, 102); }},
    {"feed03.wav", [] { return SynthSplash(0.55, 103); }},
    {"feed04.wav", [] { return SynthSplash(0.25, 104); }},
    {"feed05.wav", [] { return SynthSplash(0.45, 105); }},
    {"feed06.wav", [] { return SynthThrash(4, 106); }},
    {"feed07.wav", [] { return SynthSplash(0.8, 107); }},
    {"splash1.wav", [] { return SynthSplash(1.0, 108); }},
    // Tackle.
    {"break.wav", [] { return SynthSnap(201); }},
    {"stripout.wav", [] { return SynthRatchet(0.8, 16.0, 7.0, 0.35, 202); }},
    {"reelin.wav", [] { return SynthRatchet(1.2, 9.0, 9.0, 0.0, 203); }},
    {"open.wav", [] { return SynthLid(true, 204); }},
    {"close.wav", [] { return SynthLid(false, 205); }},
    {"floatant.wav", [] { return SynthSpray(0.7, 206); }},
    {"recond.wav", [] { return SynthWhoosh(3, 207); }},
    // The loop a site plays when it names none.
    {"sil.wav", [] { return SynthSilence(0.5); }},
    // Site sounds: ambience loops for rivers and lakes, and random sounds.
    {"river.wav", [] { return SynthRiverLoop(12.0, 301); }},
    {"lake.wav", [] { return SynthLakeLoop(16.0, 302); }},
    {"bird1.wav", [] { return SynthBird(0, 303); }},
    {"bird2.wav", [] { return SynthBird(1, 304); }},
    {"bird3.wav", [] { return SynthBird(2, 305); }},
    {"farsplash.wav",
     [] {
         SynthSamples s = SynthSplash(0.6, 306);
         SynthLowPass(s, 1200.0);
         SynthNormalise(s, 0.5);
         return s;
     }},
};

bool WriteSounds(const PackContext& ctx) {
    bool ok = true;
    for (const SoundFile& f : kSoundFiles) {
        const SynthSamples samples = f.make();
        if (samples.empty()) {
            ok = PackFail("sounds", std::string("nothing synthesised for ") + f.name);
            continue;
        }
        if (!ctx.WriteBytes(std::string("sounds\\") + f.name, EncodeWave(samples))) ok = false;
    }
    return ok;
}

}  // namespace

BROOKVANE_PACK_STEP(sounds, kPackPhasePictures, WriteSounds);
