/*
 * Synthesises the game's effects and music from arithmetic alone and lists them by name for
 * SoundLibrary. An effect recipe sums layers into a ClipBuilder, each a function of time in
 * seconds, and finishes with OneShot or Loop, which set the loudness, so layer gains only balance
 * one layer against another. A music recipe fills in a MusicLoop and renders it. Noise comes from
 * a seeded source local to each recipe, so the order in which clips are made does not change them.
 * Within a recipe the order of noisy layers does matter, since each continues the random sequence
 * where the last one stopped.
 */
#include <cmath>
#include <numbers>

#include "platform/audio/Biquad.h"
#include "platform/audio/ClipBuilder.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/MusicLoop.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SoundRecipe.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A struck body ringing at a few inharmonic frequencies.
struct Mode {
    // Frequency in Hz, time constant in seconds (after one decay the mode is down to 37%), and its
    // share of the sum.
    float hz, decay, gain;
};

// The returned voice computes everything from t and keeps no state, so a lambda wrapping it needs
// no mutable, unlike one wrapping Thump or Grain.
auto Ring(std::vector<Mode> modes) {
    return [modes = std::move(modes)](float t) {
        float s = 0.0f;
        for (const Mode& m : modes) s += m.gain * std::sin(kTwoPi * m.hz * t) * std::exp(-t / m.decay);
        return s * std::min(1.0f, t / 0.0005f);  // half a millisecond of attack: a tap, not a click
    };
}

// Long enough for an exponential decay to fall below hearing (-70 dB).
float Tail(float decay) { return 8.0f * decay; }

// A falling sine: the low body of an impact.
auto Thump(float fromHz, float toHz, float sweep, float decay) {
    // The oscillator accumulates its phase, so the pitch can slide without a jump. That makes the
    // voice stateful: it has to be called once per sample, in order, and each use needs its own
    // copy.
    return [osc = Oscillator(Wave::Sine), fromHz, toHz, sweep, decay](float t) mutable {
        // With 120 Hz falling to 48 Hz and a sweep of 0.05 s, the pitch at 0.05 s is 48 + 72 *
        // 0.37, about 74 Hz.
        return osc.Next(toHz + (fromHz - toHz) * std::exp(-t / sweep)) * std::exp(-t / decay);
    };
}

// A short band of noise: one grain of a crunch, a crack or a crackle.
auto Grain(NoiseSource& noise, float hz, float q, float decay) {
    // The filter is copied into the voice but the noise is held by reference, so the source must
    // outlive the voice. Drawing from the shared source also keeps overlapping grains from
    // repeating the same noise.
    return [band = Biquad::BandPass(hz, q), &noise, decay](float t) mutable {
        return band.Process(noise.Next()) * std::exp(-t / decay);
    };
}

// Grains scattered over `spread` seconds, denser and louder early on.
void Debris(ClipBuilder& b, NoiseSource& noise, int count, float start, float spread, float lowHz, float highHz,
            float minDecay, float maxDecay, float gain, bool wrap = false) {
    // Each grain draws four values and then its own noise, so changing the count or a length also
    // changes every later noisy layer of the recipe. Unless wrap is set, start plus spread must
    // lie inside the buffer.
    for (int i = 0; i < count; ++i) {
        const float u = noise.Unit();
        // Squaring u crowds the grains toward the start: the half with u below 0.5 falls in the
        // first quarter of the spread.
        const float t = start + spread * u * u;
        // Spreads pitches evenly by ratio rather than by Hz: between 900 and 4500 Hz a draw of 0.5
        // gives about 2012 Hz, not 2700.
        const float hz = lowHz * std::pow(highHz / lowHz, noise.Unit());
        const float decay = minDecay + (maxDecay - minDecay) * noise.Unit();
        // A random level from 40% to 100%, times a factor that drops from 1 for the earliest grain
        // to 0.3 for the latest.
        const float g = gain * (0.4f + 0.6f * noise.Unit()) * (1.0f - 0.7f * u);
        b.Add(t, Tail(decay), wrap, [grain = Grain(noise, hz, 1.5f, decay), g](float x) mutable { return g * grain(x); });
    }
}

// ---- countdown -----------------------------------------------------------------

AudioClip Pip() {
    ClipBuilder b(0.16f);
    // A sustain of 1 leaves the decay time without effect, so the tone stays level until its
    // release. Held for 0.1 s and released over 0.04 s, it is silent at 0.14 s, inside the 0.16 s
    // buffer.
    const Envelope env{0.003f, 1.0f, 1.0f, 0.04f};
    b.Add(0.0f, 0.16f, false, [env](float t) {
        const float f = 1046.5f;  // C6: clear over engine noise
        return (std::sin(kTwoPi * f * t) + 0.25f * std::sin(kTwoPi * 2 * f * t) + 0.1f * std::sin(kTwoPi * 3 * f * t)) *
               env.At(t, 0.1f);
    });
    return b.OneShot("pip", ClipBuilder::kEffectLoudness);
}

AudioClip Go() {
    ClipBuilder b(0.85f);
    // Held for 0.7 s with a 0.12 s release, the horn is silent at 0.82 s, before the buffer ends
    // at 0.85 s.
    const Envelope env{0.02f, 0.3f, 0.85f, 0.12f};
    // Two frequency-modulated voices a major third apart, the classic car horn.
    for (float hz : {349.2f, 440.0f}) {
        b.Add(0.0f, 0.85f, false, [hz, env](float t) {
            const float droop = 1.0f + 0.03f * std::exp(-t / 0.04f);  // the reed settles into pitch
            const float f = hz * droop;
            // The modulator runs at the carrier's own frequency, so the sidebands land on
            // harmonics of the note. The index falls from 2.8 to 2, which makes the attack
            // brighter than the held tone.
            const float index = 2.0f + 0.8f * std::exp(-t / 0.1f);
            return std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t)) * env.At(t, 0.7f);
        });
    }
    // Filtering after both voices are in rounds off the upper harmonics of the whole chord in one
    // pass.
    b.Filter(Biquad::LowPass(2800.0f));
    return b.OneShot("GO", ClipBuilder::kEffectLoudness);
}

// ---- impacts -------------------------------------------------------------------

AudioClip MetalHit(const char* name, uint32_t seed, float length, std::vector<Mode> modes, int grains) {
    ClipBuilder b(length);
    NoiseSource noise(seed);
    // The wrapper scales the thump and has to be mutable because calling it advances the
    // oscillator inside.
    b.Add(0.0f, length, false, [thump = Thump(120.0f, 48.0f, 0.05f, 0.1f)](float t) mutable { return 0.5f * thump(t); });
    b.Add(0.0f, length, false, [ring = Ring(std::move(modes))](float t) { return 0.35f * ring(t); });
    // The crunch of folding sheet metal, and the screech of it tearing.
    Debris(b, noise, grains, 0.0f, length * 0.55f, 900.0f, 4500.0f, 0.002f, 0.012f, 2.0f);
    b.Add(0.0f, length, false, [band = Biquad::BandPass(2600.0f, 4.0f), &noise](float t) mutable {
        return 1.2f * band.Process(noise.Next()) * std::exp(-t / 0.18f);
    });
    // A short low rumble under the screech; it reads the noise after the debris and the screech
    // have taken theirs.
    b.Add(0.0f, length, false, [low = Biquad::LowPass(400.0f), &noise](float t) mutable {
        return 0.5f * low.Process(noise.Next()) * std::exp(-t / 0.15f);
    });
    return b.OneShot(name, ClipBuilder::kEffectLoudness, 0.08f);
}

AudioClip HitMetal1() {
    return MetalHit("HitMetal1", 101, 0.7f, {{420, 0.12f, 0.6f}, {1130, 0.08f, 0.4f}, {2370, 0.05f, 0.3f}}, 45);
}
// The lowest and longest of the three hits, with the most grains; HitMetal3 is the highest and
// shortest.
AudioClip HitMetal2() {
    return MetalHit("HitMetal2", 202, 0.85f, {{310, 0.16f, 0.7f}, {870, 0.1f, 0.4f}, {1990, 0.06f, 0.3f}}, 60);
}
AudioClip HitMetal3() {
    return MetalHit("HitMetal3", 303, 0.6f, {{520, 0.1f, 0.5f}, {1420, 0.07f, 0.4f}, {3100, 0.04f, 0.3f}}, 35);
}

AudioClip Glass(const char* name, uint32_t seed, float length, int shards) {
    ClipBuilder b(length);
    NoiseSource noise(seed);
    // The initial crack: noise with its lows removed, gone after Tail(0.03), which is 0.24 s.
    b.Add(0.0f, Tail(0.03f), false, [high = Biquad::HighPass(2000.0f), &noise](float t) mutable {
        return high.Process(noise.Next()) * std::exp(-t / 0.03f);
    });
    // Falling shards: each rings at two bright frequencies.
    for (int i = 0; i < shards; ++i) {
        const float u = noise.Unit();
        // Shards start within the first 80% of the clip, crowded toward the beginning: in a 1 s
        // clip, u = 0.5 starts one at 0.2 s. What rings past the end is dropped, and the closing
        // fade softens that cut.
        const float t = length * 0.8f * u * u;
        const float hz = 2500.0f + 5500.0f * noise.Unit();
        const float decay = 0.015f + 0.045f * noise.Unit();
        const float g = 0.35f * (1.0f - 0.6f * u) * (0.5f + 0.5f * noise.Unit());
        // The gain is folded into the modes, so Ring can be passed without a wrapper. The upper
        // mode reaches at most 8000 * 1.53 = 12240 Hz, below half the sample rate.
        b.Add(t, Tail(decay), false, Ring({{hz, decay, g}, {hz * 1.53f, decay * 0.7f, g * 0.6f}}));
    }
    return b.OneShot(name, ClipBuilder::kEffectLoudness, 0.1f);
}

AudioClip GlassBreak1() { return Glass("GlassBreak1", 404, 1.0f, 40); }
AudioClip GlassBreak2() { return Glass("GlassBreak2", 505, 1.3f, 60); }

AudioClip Explosion(const char* name, uint32_t seed, float length, float boomHz, float roarDecay) {
    ClipBuilder b(length);
    NoiseSource noise(seed);
    // The boom slides down two octaves: a boomHz of 60 starts at 120 Hz and sinks toward 30 Hz.
    b.Add(0.0f, length, false, Thump(boomHz * 2.0f, boomHz * 0.5f, 0.25f, 0.5f));
    // The roar darkens as it dies away.
    b.Add(0.0f, length, false, [low = Biquad::LowPass(4000.0f), &noise, roarDecay, n = 0](float t) mutable {
        // Retunes only every 32 samples, about 0.7 ms, to spare the cost of doing it for each one.
        // SetLowPass keeps the filter's history, so the sweep does not click. The cutoff starts at
        // 4000 Hz, as constructed, and is near 1570 Hz after 0.35 s.
        if (n++ % 32 == 0) low.SetLowPass(150.0f + 3850.0f * std::exp(-t / 0.35f));
        return 0.9f * low.Process(noise.Next()) * std::exp(-t / roarDecay);
    });
    Debris(b, noise, 50, 0.05f, length * 0.6f, 600.0f, 3000.0f, 0.002f, 0.01f, 0.35f);
    return b.OneShot(name, ClipBuilder::kEffectLoudness, 0.4f);
}

AudioClip Explosion1() { return Explosion("Explosion1", 606, 2.5f, 60.0f, 0.6f); }
AudioClip Explosion2() { return Explosion("Explosion2", 707, 3.2f, 45.0f, 0.9f); }

AudioClip WoodBreak() {
    ClipBuilder b(0.6f);
    NoiseSource noise(808);
    b.Add(0.0f, Tail(0.006f), false, Grain(noise, 1200.0f, 1.0f, 0.006f));
    // 0.4 s is Tail(0.05), the full ring of the slowest of these modes.
    b.Add(0.0f, 0.4f, false, [ring = Ring({{180, 0.05f, 0.6f}, {420, 0.035f, 0.4f}, {730, 0.025f, 0.3f}})](float t) {
        return ring(t);
    });
    Debris(b, noise, 30, 0.01f, 0.3f, 600.0f, 1500.0f, 0.003f, 0.015f, 0.6f);
    return b.OneShot("WoodBreak", ClipBuilder::kEffectLoudness, 0.1f);
}

AudioClip BrickBreak() {
    ClipBuilder b(0.9f);
    NoiseSource noise(909);
    b.Add(0.0f, 0.9f, false, Thump(70.0f, 45.0f, 0.04f, 0.1f));
    // Grains of 10 to 30 ms below 900 Hz sound like dull lumps, where the metal's shorter and
    // higher ones sound like a crackle.
    Debris(b, noise, 60, 0.0f, 0.6f, 200.0f, 900.0f, 0.01f, 0.03f, 0.7f);
    b.Add(0.0f, 0.9f, false, [low = Biquad::LowPass(1500.0f), &noise](float t) mutable {
        return 0.15f * low.Process(noise.Next()) * std::exp(-t / 0.3f);
    });
    return b.OneShot("BrickBreak", ClipBuilder::kEffectLoudness, 0.15f);
}

// ---- the car -------------------------------------------------------------------

AudioClip EngineLoop() {
    // 40 firings a second (four cylinders at 1200 rpm) and a loop of exactly one
    // second, so the firing pattern meets itself at the seam.
    constexpr float kFiring = 40.0f;
    ClipBuilder b(1.0f);
    NoiseSource noise(1111);
    for (int i = 0; i < static_cast<int>(kFiring); ++i) {
        const float g = 0.8f + 0.2f * noise.Unit();  // uneven firings sound alive
        // Firings start 25 ms apart and last 20 ms, five time constants, so each has nearly died
        // before the next.
        b.Add(static_cast<float>(i) / kFiring, 0.02f, true,
              [g, &noise](float t) { return g * (1.0f + 0.3f * noise.Next()) * std::exp(-t / 0.004f); });
    }
    // The looped filter carries its history across the seam; a plain Filter would start from
    // silence and leave a step there.
    b.FilterLooped(Biquad::BandPass(140.0f, 1.5f));
    b.FilterLooped(Biquad::LowPass(900.0f));
    // Added after the filters so that they do not weaken it. 40 and 80 Hz both complete whole
    // cycles in the one-second loop.
    b.Add(0.0f, 1.0f, true, [](float t) {
        return 0.05f * std::sin(kTwoPi * kFiring * t) + 0.03f * std::sin(kTwoPi * 2.0f * kFiring * t);
    });
    return b.Loop("EngineLoop", ClipBuilder::kEffectLoudness);
}

AudioClip EngineStart() {
    // The starter motor whines and turns the engine over about seven times a
    // second for 0.7 s; then the engine catches with a few hard firings.
    ClipBuilder b(1.2f);
    NoiseSource noise(1414);
    b.Add(0.0f, 0.75f, false, [](float t) {
        const float crank = 0.55f + 0.45f * std::sin(kTwoPi * 7.0f * t);
        // Multiplying a rising frequency by t doubles the slope that is heard: the whine climbs
        // from 380 Hz at 120 Hz per second, reaching 470 Hz at 0.75 s.
        return 0.18f * crank * std::sin(kTwoPi * (380.0f + 60.0f * t) * t);
    });
    for (int i = 0; i < 5; ++i) {
        const float at = 0.1f * static_cast<float>(i);
        b.Add(at, 0.12f, false, Thump(90.0f, 60.0f, 0.03f, 0.05f));
    }
    for (int i = 0; i < 10; ++i) {
        // The last of the ten firings starts at 1.125 s and ends at 1.175 s, just inside the 1.2 s
        // buffer; their gain falls from 1 to 0.37.
        const float at = 0.72f + 0.045f * static_cast<float>(i);
        const float g = 1.0f - 0.07f * static_cast<float>(i);
        b.Add(at, 0.05f, false, [g, &noise](float t) { return g * (1.0f + 0.3f * noise.Next()) * std::exp(-t / 0.006f); });
    }
    return b.OneShot("EngineStart", ClipBuilder::kEffectLoudness, 0.1f);
}

AudioClip TyreSkid() {
    ClipBuilder b(1.0f);
    NoiseSource noise(1212);
    b.Add(0.0f, 1.0f, true, [&noise](float) { return noise.Next(); });
    b.FilterLooped(Biquad::BandPass(1100.0f, 3.0f));
    // The squeal wobbles at whole cycles per loop, so its phase meets itself at the seam.
    b.Add(0.0f, 1.0f, true, [](float t) {
        // This is phase in cycles, the integral of 950 + 30 * sin(2 pi * 3t), so the pitch swings
        // between 920 and 980 Hz. Putting the changing frequency straight into sin(f * t) would
        // make the swing grow with t.
        const float phase = 950.0f * t - 30.0f / (kTwoPi * 3.0f) * std::cos(kTwoPi * 3.0f * t);
        const float tremolo = 0.8f + 0.2f * std::sin(kTwoPi * 11.0f * t);
        return 0.25f * tremolo * std::sin(kTwoPi * phase);
    });
    return b.Loop("TyreSkid", ClipBuilder::kEffectLoudness);
}

AudioClip GearShift() {
    ClipBuilder b(0.3f);
    NoiseSource noise(1313);
    b.Add(0.0f, 0.3f, false, Thump(110.0f, 80.0f, 0.02f, 0.04f));
    b.Add(0.0f, Tail(0.008f), false, Grain(noise, 2500.0f, 2.0f, 0.008f));
    // A second, quieter and brighter click 90 ms after the first.
    b.Add(0.09f, Tail(0.006f), false, [g = Grain(noise, 3200.0f, 2.0f, 0.006f)](float t) mutable { return 0.6f * g(t); });
    return b.OneShot("GearShift", ClipBuilder::kEffectLoudness, 0.05f);
}

AudioClip ReverseBeep() {
    ClipBuilder b(1.0f);
    const Envelope env{0.008f, 1.0f, 1.0f, 0.008f};
    // The beep is silent at 0.498 s, just before its voice ends at 0.5 s, so neither edge clicks.
    // The other half of the loop is the pause between beeps.
    b.Add(0.0f, 0.5f, true, [env](float t) {
        return (std::sin(kTwoPi * 1000.0f * t) + 0.2f * std::sin(kTwoPi * 3000.0f * t)) * env.At(t, 0.49f);
    });
    return b.Loop("ReverseBeep", ClipBuilder::kEffectLoudness);
}

AudioClip FireCrackle() {
    ClipBuilder b(2.0f);
    NoiseSource noise(1414);
    b.Add(0.0f, 2.0f, true, [&noise](float) { return noise.Next(); });
    b.FilterLooped(Biquad::LowPass(500.0f));
    // The flames flicker at whole cycles per loop (2 and 7), so the seam is smooth.
    std::vector<float>& bed = b.samples();
    // Shapes the buffer in place, before the crackles are added, so the flicker affects only the
    // bed.
    for (size_t i = 0; i < bed.size(); ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        bed[i] *= 0.3f + 0.25f * std::sin(kTwoPi * 1.0f * t) + 0.15f * std::sin(kTwoPi * 3.5f * t);
    }
    // Wrapping lets a crackle that starts near the end finish at the beginning of the loop.
    Debris(b, noise, 30, 0.0f, 2.0f, 1500.0f, 6000.0f, 0.001f, 0.004f, 0.9f, true);
    return b.Loop("FireCrackle", ClipBuilder::kEffectLoudness);
}

// ---- interface -----------------------------------------------------------------

AudioClip Click1() {
    ClipBuilder b(0.05f);
    NoiseSource noise(1515);
    b.Add(0.0f, 0.05f, false, [](float t) { return std::sin(kTwoPi * 1800.0f * t) * std::exp(-t / 0.008f); });
    b.Add(0.0f, Tail(0.003f), false, [g = Grain(noise, 4000.0f, 1.0f, 0.003f)](float t) mutable { return 0.5f * g(t); });
    return b.OneShot("click1", ClipBuilder::kInterfaceLoudness, 0.01f);
}

AudioClip LevelSelect() {
    ClipBuilder b(0.4f);
    // A sustain of 0 lets each note die away by itself, like something plucked.
    const Envelope env{0.003f, 0.15f, 0.0f, 0.05f};
    int k = 0;
    for (float hz : {1318.5f, 1975.5f}) {  // E6 then B6: a rising fifth says "go on"
        // The second note starts at 0.08 s and runs 0.32 s, ending exactly with the 0.4 s buffer.
        // Each note has its own oscillator.
        b.Add(0.08f * static_cast<float>(k++), 0.32f, false, [osc = Oscillator(Wave::Triangle), hz, env](float t) mutable {
            return (osc.Next(hz) + 0.3f * std::sin(kTwoPi * hz * 2.0f * t)) * env.At(t, 0.25f);
        });
    }
    return b.OneShot("levelselect", ClipBuilder::kInterfaceLoudness, 0.05f);
}

AudioClip StarDing() {
    ClipBuilder b(1.2f);
    // A bell: frequency modulation at an inharmonic ratio with a fading
    // index, its sidebands kept well below the top of the band.
    b.Add(0.0f, 1.2f, false, [](float t) {
        const float f = 1568.0f;  // G6
        const float index = 3.0f * std::exp(-t / 0.2f);
        return std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * 1.4f * t)) * std::exp(-t / 0.45f) +
               0.2f * std::sin(kTwoPi * f * 2.0f * t) * std::exp(-t / 0.25f);
    });
    // At 1 s the main tone is still at about 11% of its first level, so the last 0.2 s are faded
    // rather than cut off.
    return b.OneShot("StarDing", ClipBuilder::kInterfaceLoudness, 0.2f);
}

// ---- music ---------------------------------------------------------------------

AudioClip MenuTheme() {
    MusicLoop m;
    m.name = "MenuTheme";
    m.bpm = 96.0f;
    // Eight chords make eight bars, or 128 steps; at 96 bpm one pass lasts 20 s.
    m.chords = {"C", "G", "Am", "F", "C", "G", "F", "G"};
    m.kick = "x.......x.......";
    m.snare = "....x.......x...";
    m.fill = "....x.......x.xx";
    m.hat = "x.x.x.x.x.x.x.xo";
    m.bass = "R---..R-F---O-R-";
    m.pad = true;
    m.leadWave = Wave::Triangle;
    // The lengths add up to 16 steps a bar and 128 in all, matching the chords. Keep that sum when
    // editing, or the melody drifts against the harmony.
    m.lead =
        "E5/4 G5/4 E5/2 D5/2 C5/4  D5/4 B4/4 D5/2 G5/6  C5/4 E5/4 A5/4 G5/4  F5/6 E5/2 C5/4 -/4 "
        "E5/4 G5/4 C6/4 B5/2 A5/2  G5/4 D5/4 B4/4 D5/4  A5/4 G5/2 F5/2 E5/4 C5/4  D5/8 B4/4 -/4";
    return m.Render();
}

AudioClip GarageTheme() {
    MusicLoop m;
    m.name = "GarageTheme";
    m.bpm = 108.0f;
    // E is major here although the key is A minor, which is why the lead plays G#4 in bars 4 and
    // 8.
    m.chords = {"Am", "F", "Dm", "E", "Am", "F", "Dm", "E"};
    m.kick = "x.....x...x.....";
    m.snare = "....x.......x...";
    m.fill = "....x.......x.x.";
    m.hat = "x.xxx.xox.xxx.xo";
    m.bass = "R..R..O.R.F..R..";
    m.pad = true;
    m.leadWave = Wave::Square;
    m.lead =
        "-/2 A4/2 C5/2 D5/2 E5/4 -/2 G5/2  A5/4 G5/2 E5/2 -/4 C5/4  D5/2 -/2 F5/2 A5/2 G5/4 F5/2 D5/2  "
        "E5/6 -/2 G#4/4 B4/4  -/2 A4/2 C5/2 E5/2 A5/4 G5/2 E5/2  F5/4 E5/2 C5/2 -/2 A4/2 C5/4  "
        "D5/4 F5/4 E5/2 D5/2 C5/4  B4/8 G#4/4 E4/4";
    return m.Render();
}

AudioClip DriveTheme() {
    MusicLoop m;
    m.name = "DriveTheme";
    m.bpm = 140.0f;
    m.chords = {"Em", "C", "G", "D", "Em", "C", "G", "D"};
    m.kick = "x...x...x...x...";
    m.snare = "....x.......x...";
    m.fill = "....x.......xxxx";
    m.hat = "..x...x...x...x.";
    m.bass = "R-R-R-R-R-R-O-R-";
    // Over Em the digits 0, 1, 2 and 3 play E, G, B and the E above. With no pad, this figure
    // carries the chords.
    m.arp = "0120312031203120";
    m.leadWave = Wave::Square;
    m.lead =
        "E5/2 G5/2 B5/2 G5/2 E5/2 G5/2 B5/4  C6/4 B5/2 A5/2 G5/4 E5/4  D5/2 G5/2 B5/2 D6/2 B5/4 A5/4  "
        "A5/6 F#5/2 D5/4 -/4  E5/2 G5/2 B5/2 E6/2 D6/2 B5/2 G5/4  A5/4 G5/2 E5/2 C5/4 E5/4  "
        "G5/2 A5/2 B5/2 D6/2 B5/2 A5/2 G5/4  F#5/8 A5/4 -/4";
    return m.Render();
}

AudioClip CrashTestTheme() {
    MusicLoop m;
    m.name = "CrashTestTheme";
    m.bpm = 124.0f;
    m.chords = {"Dm", "Bb", "C", "A", "Dm", "Bb", "C", "A"};
    m.kick = "x...x...x...x...";
    m.snare = "....x.......x...";
    m.fill = "....x...x.x.xxxx";
    m.hat = "x.o.x.o.x.o.x.o.";
    // The bass plays halfway between the kicks, never together with one.
    m.bass = "..R...R...R...O.";
    m.arp = "0.1.2.1.0.1.2.3.";
    m.leadWave = Wave::Saw;
    m.lead =
        "D5/3 D5/3 F5/2 A5/4 G5/2 F5/2  F5/4 D5/4 Bb4/4 -/4  E5/3 E5/3 G5/2 C6/4 Bb5/2 A5/2  "
        "A5/6 G5/2 E5/4 C#5/4  D5/3 D5/3 F5/2 A5/4 D6/4  C6/2 Bb5/2 A5/2 F5/2 D5/4 F5/4  "
        "G5/3 G5/3 E5/2 C5/4 E5/4  A5/8 E5/4 C#5/4";
    return m.Render();
}

}  // namespace

const std::vector<SoundRecipe>& GameSoundRecipes() {
    // Built on the first call, which C++ makes safe even when two threads arrive together, and
    // unchanged afterwards. SoundLibrary finds its slots by position in this list and takes the
    // first match, so names must be unique. A music loop needs the true flag, or headless runs
    // would synthesise it at start-up.
    static const std::vector<SoundRecipe> recipes = {
        {"pip", Pip},
        {"GO", Go},
        {"HitMetal1", HitMetal1},
        {"HitMetal2", HitMetal2},
        {"HitMetal3", HitMetal3},
        {"GlassBreak1", GlassBreak1},
        {"GlassBreak2", GlassBreak2},
        {"Explosion1", Explosion1},
        {"Explosion2", Explosion2},
        {"WoodBreak", WoodBreak},
        {"BrickBreak", BrickBreak},
        {"EngineLoop", EngineLoop},
        {"EngineStart", EngineStart},
        {"TyreSkid", TyreSkid},
        {"GearShift", GearShift},
        {"ReverseBeep", ReverseBeep},
        {"FireCrackle", FireCrackle},
        {"click1", Click1},
        {"levelselect", LevelSelect},
        {"StarDing", StarDing},
        {"MenuTheme", MenuTheme, true},
        {"GarageTheme", GarageTheme, true},
        {"DriveTheme", DriveTheme, true},
        {"CrashTestTheme", CrashTestTheme, true},
    };
    return recipes;
}

}  // namespace engine
