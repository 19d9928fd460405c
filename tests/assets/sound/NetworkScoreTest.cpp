// The play music's score, read bar by bar: it plays for a whole evening, so it must breathe,
// vary and build. What the mixer makes of it is measured in MusicDiskTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "tests/assets/sound/ScoreReading.h"
#include "tools/sound/Arrangement.h"
#include "tools/sound/Songs.h"

namespace {

using scorereading::Bar;

class NetworkScore : public testing::Test {
protected:
    void SetUp() override {
        const std::optional<sound::Module> composed = sound::ComposeNetwork();
        ASSERT_TRUE(composed.has_value());
        module = *composed;
        bars = scorereading::PassBars(module);
        ASSERT_FALSE(bars.empty());
    }
    sound::Module module;
    std::vector<Bar> bars;
};

// Four to five minutes a pass, sections a listener can tell apart: the breakdown without the
// tune, and more kinds of section, each with chords of its own.
TEST_F(NetworkScore, HasALongFormOfDistinctSections) {
    const double seconds = sound::SongSeconds(module);
    std::map<std::string, std::set<std::string>> chordsBySection;
    std::map<std::string, int> leadNotes;
    for (const Bar& bar : bars) leadNotes[bar.section] += bar.leadNotes;
    for (const int index : module.orders) {
        chordsBySection[module.patternNames[index]].insert(
            scorereading::PadChords(module.patterns[index]));
    }
    std::printf("Network: pass %.1f s, %.1f passes an hour, %zu kinds of section:", seconds,
                3600.0 / seconds, chordsBySection.size());
    for (const auto& [name, chords] : chordsBySection) {
        std::printf(" %s (%zu chord runs, %d lead notes)", name.c_str(), chords.size(),
                    leadNotes[name]);
    }
    std::printf("\n");
    EXPECT_GE(seconds, 240.0);
    EXPECT_LE(seconds, 300.0);
    EXPECT_GE(chordsBySection.size(), 5u);
    ASSERT_TRUE(chordsBySection.count("breakdown"));
    EXPECT_EQ(leadNotes["breakdown"], 0) << "the breakdown is the band alone";
    // Sections beyond verse and chorus have chord runs that neither of them plays.
    std::set<std::string> verseAndChorus = chordsBySection["verse"];
    verseAndChorus.insert(chordsBySection["chorus"].begin(), chordsBySection["chorus"].end());
    int ownChords = 0;
    for (const auto& [name, chords] : chordsBySection) {
        if (name == "verse" || name == "chorus") continue;
        bool own = true;
        for (const std::string& run : chords) own = own && !verseAndChorus.count(run);
        ownChords += own ? 1 : 0;
    }
    EXPECT_GE(ownChords, 2) << "kinds of section with chords of their own";
}

// Room between the phrases: bars where the tune rests, few notes a second, and every rest of
// the tune begun with a cut so the marimba does not ring into it.
TEST_F(NetworkScore, LeavesSpace) {
    int silentBars = 0;
    for (const Bar& bar : bars) silentBars += bar.leadNotes == 0 ? 1 : 0;
    const double silentShare = double(silentBars) / bars.size();
    const double notesPerSecond = scorereading::PitchedNotesPerSecond(module);
    // A rest of a bar or more between two notes of the tune: was the first note cut?
    int rests = 0, cutRests = 0;
    int sinceNote = -1;
    bool cut = false;
    for (const int index : module.orders) {
        for (int row = 0; row < sound::kRowsPerPattern; ++row) {
            const sound::Cell& cell = module.patterns[index].At(row, sound::Band::kLead);
            if (cell.note == sound::kNoteCut) cut = true;
            if (cell.note == sound::kNoNote || cell.note == sound::kNoteCut) {
                if (sinceNote >= 0) ++sinceNote;
                continue;
            }
            if (sinceNote >= sound::kRowsPerBar) {
                ++rests;
                cutRests += cut ? 1 : 0;
            }
            sinceNote = 0;
            cut = false;
        }
    }
    std::printf(
        "Network: %d of %zu bars without a lead note (%.0f %%), %.2f pitched notes a second, "
        "%d of %d rests of a bar or more begin with a cut\n",
        silentBars, bars.size(), 100.0 * silentShare, notesPerSecond, cutRests, rests);
    EXPECT_GE(silentShare, 0.20);
    EXPECT_LE(notesPerSecond, 5.0);
    EXPECT_GT(rests, 0);
    EXPECT_EQ(cutRests, rests);
}

// Variety: no chord loop over much of the song, no long stretch of the tune twice, many
// different bars of tune and drums, fills of several kinds, and choruses that do not come round
// like clockwork.
TEST_F(NetworkScore, Varies) {
    std::map<std::string, int> chordRuns;
    for (const int index : module.orders)
        ++chordRuns[scorereading::PadChords(module.patterns[index])];
    int commonest = 0;
    for (const auto& [chords, count] : chordRuns) commonest = std::max(commonest, count);
    const double loopShare = double(commonest) / module.orders.size();

    std::set<std::string> leadBars, drumBars, fills;
    int playedLeadBars = 0;
    for (const Bar& bar : bars) {
        drumBars.insert(bar.drums);
        if (bar.fill) fills.insert(bar.drums);
        if (bar.lead.empty()) continue;
        ++playedLeadBars;
        leadBars.insert(bar.lead);
    }
    const double distinctLead = double(leadBars.size()) / std::max(playedLeadBars, 1);
    const int longest = scorereading::LongestRepeatedLeadBars(bars);

    // The chorus's entries, round the loop: the gaps between them in seconds.
    const double orderSeconds = sound::SongSeconds(module) / module.orders.size();
    std::vector<double> entries;
    for (const scorereading::SectionRun& run : scorereading::SectionRuns(module)) {
        if (run.name == "chorus") entries.push_back(run.firstOrder * orderSeconds);
    }
    ASSERT_GE(entries.size(), 2u);
    std::vector<double> gaps;
    for (size_t i = 0; i < entries.size(); ++i) {
        const double next =
            i + 1 < entries.size() ? entries[i + 1] : entries[0] + sound::SongSeconds(module);
        gaps.push_back(next - entries[i]);
    }
    const auto [shortest, longestGap] = std::minmax_element(gaps.begin(), gaps.end());
    std::printf(
        "Network: commonest chord run on %d of %zu orders (%.0f %%), longest repeated lead "
        "stretch %d bars, %zu distinct lead bars of %d (%.0f %%), %zu distinct drum bars, "
        "%zu distinct fills, chorus every %.1f to %.1f s (%.0f times an hour)\n",
        commonest, module.orders.size(), 100.0 * loopShare, longest, leadBars.size(),
        playedLeadBars, 100.0 * distinctLead, drumBars.size(), fills.size(), *shortest, *longestGap,
        3600.0 * entries.size() / sound::SongSeconds(module));
    EXPECT_LE(loopShare, 0.30);
    EXPECT_LE(longest, 8);
    EXPECT_GE(distinctLead, 0.60);
    EXPECT_GE(drumBars.size(), 20u);
    EXPECT_GE(fills.size(), 4u);
    EXPECT_GE(*longestGap / *shortest, 1.5) << "the chorus comes round like clockwork";
}

// The tune is played with dynamics: in the choruses it takes many volumes, not the ceiling.
TEST_F(NetworkScore, ShapesTheChorusTune) {
    std::set<int> volumes;
    int notes = 0, atCeiling = 0;
    for (const int index : module.orders) {
        if (module.patternNames[index] != "chorus") continue;
        for (int row = 0; row < sound::kRowsPerPattern; ++row) {
            const sound::Cell& cell = module.patterns[index].At(row, sound::Band::kLead);
            if (cell.note == sound::kNoNote || cell.note == sound::kNoteCut) continue;
            volumes.insert(cell.volume);
            ++notes;
            atCeiling += cell.volume >= sound::kMaxVolume ? 1 : 0;
        }
    }
    std::printf("Network: %zu distinct lead volumes in the choruses, %d of %d notes at 64\n",
                volumes.size(), atCeiling, notes);
    EXPECT_GE(volumes.size(), 6u);
}

// The title music: its patterns end on more than one cadence, and its chorus has a rhythm of
// its own rather than the theme's.
TEST(AutonomusScore, VariesItsCadencesAndGivesTheChorusItsOwnRhythm) {
    const std::optional<sound::Module> module = sound::ComposeAutonomus();
    ASSERT_TRUE(module.has_value());
    // A pattern's cadence: the bass notes under the last two chords the pad strikes.
    std::map<std::string, int> cadences;
    for (const sound::Pattern& pattern : module->patterns) {
        std::vector<int> chordRows;
        for (int row = 0; row < sound::kRowsPerPattern; ++row) {
            for (int voice = 0; voice < 2 * sound::Band::kPadVoices; ++voice) {
                const sound::Cell& cell = pattern.At(row, sound::Band::kPad + voice);
                if (cell.note >= sound::kNoteCut) continue;
                if (chordRows.empty() || chordRows.back() != row) chordRows.push_back(row);
            }
        }
        std::string cadence;
        for (size_t i = chordRows.size() >= 2 ? chordRows.size() - 2 : 0; i < chordRows.size();
             ++i) {
            // The first bass note struck under the chord.
            for (int row = chordRows[i]; row < sound::kRowsPerPattern; ++row) {
                const sound::Cell& bass = pattern.At(row, sound::Band::kBass);
                if (bass.note >= sound::kNoteCut) continue;
                cadence += std::to_string(scorereading::MidiNote(bass.note) % 12) + " ";
                break;
            }
        }
        ++cadences[cadence];
    }
    int commonest = 0;
    for (const auto& [cadence, count] : cadences) commonest = std::max(commonest, count);
    // The lead's rhythm over the first two bars of the first verse and the first chorus.
    const auto openingRhythm = [&module](const std::string& name) {
        std::string rhythm;
        for (size_t i = 0; i < module->patterns.size(); ++i) {
            if (module->patternNames[i] != name) continue;
            for (int row = 0; row < 2 * sound::kRowsPerBar; ++row) {
                const sound::Cell& cell = module->patterns[i].At(row, sound::Band::kLead);
                rhythm += cell.note == sound::kNoNote ? '.' : 'x';
            }
            break;
        }
        return rhythm;
    };
    const std::string verse = openingRhythm("verse");
    const std::string chorus = openingRhythm("chorus");
    std::printf(
        "Autonomus: %d of %zu patterns end on the same cadence; verse opens %s, "
        "chorus %s\n",
        commonest, module->patterns.size(), verse.c_str(), chorus.c_str());
    EXPECT_LE(2 * commonest, static_cast<int>(module->patterns.size()));
    EXPECT_NE(verse, chorus);
}

}  // namespace
