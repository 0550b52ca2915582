/*
 * Turns a loop's text patterns into a finished clip. MusicLoop::Render parses the chords, blanks
 * patterns that fail their check and gives the corrected copy to Renderer, which walks the bars
 * step by step and adds a fresh voice for each hit to a buffer that wraps at its end. Lead and pad
 * have buffers of their own, so their filters and the echo leave drums and bass alone. Input that
 * cannot be read is logged and left out, and the rest still plays.
 */
#include "platform/audio/MusicLoop.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>

#include "platform/audio/Biquad.h"
#include "platform/audio/ClipBuilder.h"
#include "platform/audio/Decay.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseSource.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kStepsPerBar = 16;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Equal temperament around A4, note 69 at 440 Hz: 12 notes more double it, so 81 is 880 Hz.
float NoteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// Semitone of a note letter with an optional sharp or flat; text advances past it.
std::optional<int> PitchClass(std::string_view& text) {
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int pc = kLetters[text[0] - 'A'];
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        pc += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // Adding 12 first keeps the remainder from going negative: Cb is -1 and becomes 11, B# is 12
    // and becomes 0.
    return (pc + 12) % 12;
}

struct Chord {
    int root = 0;  // pitch class
    bool minor = false;
};

// What follows the root must be nothing or exactly "m": "Bbm" is pitch class 10, minor, while
// "Cmaj" is refused.
std::optional<Chord> ParseChord(std::string_view text) {
    auto pc = PitchClass(text);
    if (!pc) return std::nullopt;
    Chord c{*pc, false};
    if (text == "m") c.minor = true;
    else if (!text.empty()) return std::nullopt;
    return c;
}

// "C#5" -> MIDI note number.
std::optional<int> ParseNote(std::string_view text) {
    auto pc = PitchClass(text);
    if (!pc || text.size() != 1 || text[0] < '0' || text[0] > '8') return std::nullopt;
    // C#5 is 12 * (5 + 1) + 1 = 73, and middle C, C4, is 60.
    return 12 * (text[0] - '0' + 1) + *pc;
}

// Index 0 to 3 picks root, third, fifth and octave and is not checked here. The third of A minor
// in octave 4 is 60 + 9 + 3 = 72.
int ChordTone(const Chord& c, int index, int octave) {
    static constexpr int kMajor[] = {0, 4, 7, 12};
    static constexpr int kMinor[] = {0, 3, 7, 12};
    return 12 * (octave + 1) + c.root + (c.minor ? kMinor : kMajor)[index];
}

// ---- instruments: each returns a voice, a function of seconds into the note ----

constexpr float kKickDecay = 0.18f;
// These times set both a voice's decay and, through Tail, how long it is rendered, so changing one
// keeps the two in step.
constexpr float kSnareDecay = 0.07f;
constexpr float kClosedHatDecay = 0.018f;
constexpr float kOpenHatDecay = 0.09f;

// Long enough for an exponential decay to fall below hearing (-70 dB).
float Tail(float decay) { return 8.0f * decay; }

// A Decay moves on by one sample per call whatever the time argument says, so a voice must be
// called once per sample in order and made anew for each hit. The noise is held by reference and
// has to outlive the voice.
auto Kick(NoiseSource& noise) {
    return [osc = Oscillator(Wave::Sine), &noise, sweep = Decay(0.03f), body = Decay(kKickDecay),
            click = Decay(0.003f)](float) mutable {
        // The pitch drops from 120 Hz toward 45 Hz, passing about 73 Hz after 0.03 s.
        const float hz = 45.0f + 75.0f * sweep.Next();
        return osc.Next(hz) * body.Next() + 0.3f * noise.Next() * click.Next();
    };
}

// Band-passed noise makes the rattle and a 185 Hz sine the drum's body; the sine dies a little
// sooner.
auto Snare(NoiseSource& noise) {
    return [osc = Oscillator(Wave::Sine), band = Biquad::BandPass(1800.0f, 0.7f), &noise, rattle = Decay(kSnareDecay),
            tone = Decay(0.05f)](float) mutable {
        return 0.9f * band.Process(noise.Next()) * rattle.Next() + 0.5f * osc.Next(185.0f) * tone.Next();
    };
}

auto Hat(NoiseSource& noise, bool open) {
    return [high = Biquad::HighPass(7000.0f), &noise, decay = Decay(open ? kOpenHatDecay : kClosedHatDecay)](float) mutable {
        return high.Process(noise.Next()) * decay.Next();
    };
}

// The cutoff starts at 1850 Hz and sinks toward 350 Hz. As n starts at 0, the first sample already
// retunes the filter, so the 1200 Hz given at construction is not heard.
auto Bass(float hz, float held) {
    const Envelope env{0.004f, 0.25f, 0.6f, 0.04f};
    return [saw = Oscillator(Wave::Saw), sub = Oscillator(Wave::Sine), low = Biquad::LowPass(1200.0f, 1.1f), hz, held,
            env, n = 0](float t) mutable {
        // The cutoff falls through the pluck; retuned every 32 samples, which the ear cannot tell apart.
        if (n++ % 32 == 0) low.SetLowPass(350.0f + 1500.0f * std::exp(-t / 0.09f), 1.1f);
        return low.Process(0.6f * saw.Next(hz) + 0.7f * sub.Next(hz)) * env.At(t, held);
    };
}

// The saw runs 0.4 percent sharp and beats slowly against the main wave, about 1.8 times a second
// at 440 Hz, which thickens the tone.
auto Lead(float hz, float held, Wave wave) {
    const Envelope env{0.01f, 0.3f, 0.65f, 0.08f};
    return [osc = Oscillator(wave), detuned = Oscillator(Wave::Saw), hz, held, env](float t) mutable {
        // Vibrato fades in so short notes stay clean.
        const float vibrato = 1.0f + 0.006f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.25f);
        return (0.8f * osc.Next(hz * vibrato) + 0.25f * detuned.Next(hz * vibrato * 1.004f)) * env.At(t, held);
    };
}

// With a sustain of 0 the note dies away by itself, even while it is held.
auto Pluck(float hz, float held) {
    const Envelope env{0.002f, 0.07f, 0.0f, 0.03f};
    return [tri = Oscillator(Wave::Triangle), sq = Oscillator(Wave::Square, 0.25f), hz, held, env](float t) mutable {
        return (0.7f * tri.Next(hz) + 0.3f * sq.Next(hz)) * env.At(t, held);
    };
}

// The slow attack and the release after the bar let one chord fade into the next. The two saws sit
// 0.4 percent below and above the note.
auto PadVoice(float hz, float held) {
    const Envelope env{0.35f, 1.0f, 1.0f, 0.45f};
    return [a = Oscillator(Wave::Saw), b = Oscillator(Wave::Saw), hz, held, env](float t) mutable {
        return 0.5f * (a.Next(hz * 0.996f) + b.Next(hz * 1.004f)) * env.At(t, held);
    };
}

template <typename Voice>
auto Scaled(Voice voice, float gain) {
    // The voice is moved along by each call, so the lambda owns its copy and must be mutable.
    return [voice, gain](float t) mutable { return gain * voice(t); };
}

class Renderer {
public:
    // Keeps a reference to the loop, which must outlive the renderer. The length comes from the
    // loop's own chord list, so that list must have as many entries as the chords passed in.
    Renderer(const MusicLoop& loop, std::vector<Chord> chords)
        : loop_(loop), chords_(std::move(chords)), step_(60.0f / loop.bpm / 4.0f), length_(loop.length()) {}

    AudioClip Render() {
        ClipBuilder mix(length_), lead(length_), pad(length_);
        // The fixed seed makes the drums' noise the same on each render.
        NoiseSource noise(0x5eed1234u);
        const int bars = static_cast<int>(chords_.size());
        for (int bar = 0; bar < bars; ++bar) {
            const Chord& chord = chords_[static_cast<size_t>(bar)];
            // The fill replaces the snare pattern in the last bar, so a loop of one bar with a
            // fill plays only the fill.
            const std::string& snare = bar == bars - 1 && !loop_.fill.empty() ? loop_.fill : loop_.snare;
            for (int s = 0; s < kStepsPerBar; ++s) {
                // Counted from the loop's start rather than summed step by step, so rounding does
                // not build up.
                const float t = static_cast<float>(bar * kStepsPerBar + s) * step_;
                // Wrapping carries the tail of a hit near the end over to the loop's start, where
                // it is heard on the repeat.
                if (Hit(loop_.kick, s)) mix.Add(t, Tail(kKickDecay), true, Scaled(Kick(noise), 0.6f));
                if (Hit(snare, s)) mix.Add(t, Tail(kSnareDecay), true, Scaled(Snare(noise), 0.45f));
                if (Hit(loop_.hat, s)) {
                    const bool open = loop_.hat[static_cast<size_t>(s)] == 'o';
                    mix.Add(t, Tail(open ? kOpenHatDecay : kClosedHatDecay), true, Scaled(Hat(noise, open), 0.16f));
                }
                if (!loop_.arp.empty()) {
                    const char a = loop_.arp[static_cast<size_t>(s)];
                    if (a >= '0' && a <= '3') {
                        // The rendered length is longer than the held 0.7 step plus the pluck's
                        // 0.03 s release, so the note ends in silence.
                        mix.Add(t, step_ + 0.05f, true, Scaled(Pluck(NoteHz(ChordTone(chord, a - '0', 5)), step_ * 0.7f), 0.14f));
                    }
                }
            }
            AddBass(mix, bar, chord);
            if (loop_.pad) {
                const float t = static_cast<float>(bar * kStepsPerBar) * step_;
                const float held = kStepsPerBar * step_;
                for (int tone = 0; tone < 3; ++tone) {
                    // The extra half second holds the pad's 0.45 s release.
                    pad.Add(t, held + 0.5f, true, Scaled(PadVoice(NoteHz(ChordTone(chord, tone, 4)), held), 0.1f));
                }
            }
        }
        AddLead(lead);
        // Runs before the echo, so the repeats are softened too, and only once all the notes are
        // in.
        lead.FilterLooped(Biquad::LowPass(3500.0f));
        lead.EchoLooped(step_ * 3.0f, 0.3f);  // a dotted-eighth echo gives the lead some room
        pad.FilterLooped(Biquad::LowPass(1400.0f));
        mix.Mix(lead, 1.0f);
        mix.Mix(pad, 1.0f);
        return mix.Loop(loop_.name, ClipBuilder::kMusicLoudness);
    }

private:
    // An empty pattern is all rests. A filled one is indexed without a check, so it must have 16
    // characters, which MusicLoop::Render sees to.
    static bool Hit(const std::string& pattern, int step) {
        const char c = pattern.empty() ? '.' : pattern[static_cast<size_t>(step)];
        return c == 'x' || c == 'o';
    }

    void AddBass(ClipBuilder& mix, int bar, const Chord& chord) {
        const std::string& p = loop_.bass;
        for (int s = 0; s < static_cast<int>(p.size()); ++s) {
            const char c = p[static_cast<size_t>(s)];
            if (c != 'R' && c != 'F' && c != 'O') continue;
            // Each '-' lengthens the note before it, but not past the bar: "R---" lasts 4 steps,
            // held for 0.45 s of 0.5 s at 120 bpm. The gap sets repeated notes apart.
            int steps = 1;
            while (s + steps < kStepsPerBar && p[static_cast<size_t>(s + steps)] == '-') ++steps;
            const int note = ChordTone(chord, c == 'R' ? 0 : c == 'F' ? 2 : 3, 2);
            const float held = static_cast<float>(steps) * step_ * 0.9f;
            mix.Add(static_cast<float>(bar * kStepsPerBar + s) * step_, held + 0.05f, true,
                    Scaled(Bass(NoteHz(note), held), 0.5f));
        }
    }

    void AddLead(ClipBuilder& lead) {
        std::istringstream tokens(loop_.lead);
        std::string token;
        int at = 0;
        while (tokens >> token) {
            const size_t slash = token.find('/');
            // A token without a slash, or with no number after it, gives 0 and is refused below.
            const int steps = slash == std::string::npos ? 0 : std::atoi(token.c_str() + slash + 1);
            const std::string pitch = token.substr(0, slash);
            if (steps <= 0) {
                Log::Line("music " + loop_.name + ": lead token '" + token + "' needs a length like E5/4");
                continue;
            }
            if (pitch != "-") {
                if (auto note = ParseNote(pitch)) {
                    const float held = static_cast<float>(steps) * step_ * 0.92f;
                    lead.Add(static_cast<float>(at) * step_, held + 0.1f, true,
                             Scaled(Lead(NoteHz(*note), held, loop_.leadWave), 0.28f));
                } else {
                    Log::Line("music " + loop_.name + ": '" + pitch + "' is no note (like C#5)");
                }
            }
            // Rests and notes that cannot be read still take up their steps, so the notes after
            // them keep their place. A token without a length was skipped and takes none.
            at += steps;
        }
        const int total = static_cast<int>(chords_.size()) * kStepsPerBar;
        // A wrong total is only logged: a short lead leaves the end empty, and a long one wraps
        // and sounds over the start.
        if (at != total) {
            Log::Line("music " + loop_.name + ": the lead lasts " + std::to_string(at) + " steps, the loop " +
                      std::to_string(total));
        }
    }

    const MusicLoop& loop_;
    std::vector<Chord> chords_;
    // Seconds per sixteenth note: 60 / bpm / 4, or 0.125 at 120 bpm.
    float step_;
    float length_;
};

// An empty pattern is valid and means the part is silent. The others must have exactly 16 allowed
// characters, because the renderer indexes them by step.
bool ValidPattern(const MusicLoop& loop, const char* what, const std::string& pattern, std::string_view allowed) {
    if (pattern.empty()) return true;
    bool ok = pattern.size() == kStepsPerBar;
    for (char c : pattern) ok = ok && allowed.find(c) != std::string_view::npos;
    if (!ok) {
        Log::Line("music " + loop.name + ": the " + what + " pattern '" + pattern + "' needs 16 of '" +
                  std::string(allowed) + "'");
    }
    return ok;
}

}  // namespace

float MusicLoop::length() const {
    // One chord is one bar of 16 steps, four to a beat: 4 chords at 120 bpm last 64 * 60 / 120 / 4
    // = 8 seconds.
    return static_cast<float>(chords.size() * kStepsPerBar) * 60.0f / bpm / 4.0f;
}

AudioClip MusicLoop::Render() const {
    std::vector<Chord> parsed;
    for (const std::string& c : chords) {
        if (auto chord = ParseChord(c)) parsed.push_back(*chord);
        else Log::Line("music " + name + ": '" + c + "' is no chord (like C, F#, Bbm)");
    }
    // Corrections go into a copy, so the loop itself is unchanged.
    MusicLoop checked = *this;
    // Written as a negation so that a NaN tempo is refused as well. This stands before the
    // renderer is built, which divides by the tempo.
    if (!(bpm > 0.0f) || parsed.empty()) {
        Log::Line("music " + name + ": needs a tempo above 0 and at least one chord");
        return AudioClip(name, {});
    }
    if (!ValidPattern(*this, "kick", kick, "x.")) checked.kick.clear();
    if (!ValidPattern(*this, "snare", snare, "x.")) checked.snare.clear();
    if (!ValidPattern(*this, "fill", fill, "x.")) checked.fill.clear();
    if (!ValidPattern(*this, "hat", hat, "xo.")) checked.hat.clear();
    if (!ValidPattern(*this, "bass", bass, "RFO-.")) checked.bass.clear();
    if (!ValidPattern(*this, "arp", arp, "0123.")) checked.arp.clear();
    // Only the count matters here, as it sets the length: when one of four chords cannot be read,
    // both the buffer and the music are three bars long.
    checked.chords.resize(parsed.size());
    return Renderer(checked, std::move(parsed)).Render();
}

}  // namespace engine
