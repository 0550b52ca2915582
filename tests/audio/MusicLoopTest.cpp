/*
 * Checks that MusicLoop renders text patterns into a clip of the right length and copes with bad
 * data. Each test starts from the valid loop made by Small and, where needed, spoils one field
 * before calling Render. A bad part is logged and left out while the rest still sounds, but
 * without a tempo or chords the clip is empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/MusicLoop.h"
#include "platform/core/Log.h"

using engine::MusicLoop;

namespace {

// Two bars at 120 bpm: 4 seconds.
MusicLoop Small() {
    MusicLoop m;
    m.name = "Test";
    m.bpm = 120.0f;
    // One chord a bar: at 120 bpm a beat lasts 0.5 s, so two bars of four beats make 4 s.
    m.chords = {"C", "Am"};
    m.kick = "x...x...x...x...";
    m.snare = "....x.......x...";
    m.hat = "x.x.x.x.x.x.x.xo";
    m.bass = "R---F---O---R-..";
    m.arp = "0123............";
    // The number after the slash is a length in steps and "-" is a rest. Four times 8 fills the 32
    // steps of two bars.
    m.lead = "C5/8 E5/8 A4/8 -/8";
    return m;
}

TEST(MusicLoop, LengthFollowsTempoAndBars) {
    const MusicLoop m = Small();
    EXPECT_FLOAT_EQ(m.length(), 4.0f);
    engine::Log::Clear();
    const engine::AudioClip clip = m.Render();
    EXPECT_EQ(clip.samples().size(), 4u * engine::AudioClip::kSampleRate);
    EXPECT_GT(clip.Rms(), 0.05f);
    EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST(MusicLoop, BadDataIsReportedWithTheLoopsNameAndLeftOut) {
    struct Case {
        const char* name;
        std::function<void(MusicLoop&)> spoil;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"unknown chord", [](MusicLoop& m) { m.chords[1] = "H"; }, "'H' is no chord"},
        {"short drum pattern", [](MusicLoop& m) { m.kick = "x...x..."; }, "kick pattern 'x...x...'"},
        {"bad bass step", [](MusicLoop& m) { m.bass = "R---X---R---R---"; }, "bass pattern"},
        {"note that is no note", [](MusicLoop& m) { m.lead = "Q5/8 E5/8 A4/8 -/8"; }, "'Q5' is no note"},
        {"note without length", [](MusicLoop& m) { m.lead = "C5 E5/8 A4/8 -/8"; }, "needs a length"},
        {"melody too short", [](MusicLoop& m) { m.lead = "C5/8 E5/8"; }, "lasts 16 steps, the loop 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicLoop m = Small();
        c.spoil(m);
        // Cleared for each case, so that a line logged for an earlier one cannot satisfy the
        // checks below.
        engine::Log::Clear();
        const engine::AudioClip clip = m.Render();
        EXPECT_TRUE(engine::Log::Contains("music Test")) << "the line names the loop";
        EXPECT_TRUE(engine::Log::Contains(c.logged));
        EXPECT_GT(clip.Rms(), 0.01f) << "the rest still plays";
    }
}

TEST(MusicLoop, NoTempoOrNoChordsGivesSilence) {
    // The unary plus turns both lambdas into plain function pointers; without it their types
    // differ and the braced list cannot be deduced.
    for (auto spoil : {+[](MusicLoop& m) { m.bpm = 0.0f; }, +[](MusicLoop& m) { m.chords.clear(); }}) {
        MusicLoop m = Small();
        spoil(m);
        engine::Log::Clear();
        EXPECT_TRUE(m.Render().samples().empty());
        EXPECT_TRUE(engine::Log::Contains("needs a tempo above 0 and at least one chord"));
    }
}

}  // namespace
