/*
 * Turns a composed module into bars, chord runs and counts that tests can compare. PassBars
 * follows the order list and writes each bar as text, which LongestRepeatedLeadBars then matches;
 * the other readers work straight from the module or one pattern. A pattern that several orders
 * use counts once for each of them.
 */
#include "tests/assets/sound/ScoreReading.h"

#include <algorithm>
#include <set>

#include "tools/sound/Arrangement.h"
#include "tools/sound/Score.h"

namespace scorereading {
namespace {

using sound::Band;
using sound::Cell;
using sound::kRowsPerBar;
using sound::kRowsPerPattern;

bool Struck(const Cell& cell) {
    return cell.note != sound::kNoNote && cell.note != sound::kNoteCut;
}

// Cuts are written too, so bars that differ only in where a note stops are different. Volume is
// left out.
std::string CellText(int row, const Cell& cell) {
    if (cell.note == sound::kNoNote) return {};
    return std::to_string(row) + ":" + std::to_string(cell.note) + "/" +
           std::to_string(cell.instrument) + " ";
}

}  // namespace

// The high four bits hold the octave and the low four the semitone: 0x49 gives 12 * 5 + 9 = 69.
// Callers must rule out empty and cut cells first.
int MidiNote(std::uint8_t noteByte) {
    return 12 * ((noteByte >> 4) + 1) + (noteByte & 0x0F);
}

std::vector<Bar> PassBars(const sound::Module& module) {
    std::vector<Bar> bars;
    const std::uint8_t plainKick = sound::NoteByte(sound::kMidiC4);
    for (size_t order = 0; order < module.orders.size(); ++order) {
        const int index = module.orders[order];
        const sound::Pattern& pattern = module.patterns[index];
        for (int first = 0; first < kRowsPerPattern; first += kRowsPerBar) {
            Bar bar{static_cast<int>(order), index, module.patternNames[index], {}, 0, {}, false};
            for (int row = first; row < first + kRowsPerBar; ++row) {
                const Cell& lead = pattern.At(row, Band::kLead);
                bar.lead += CellText(row - first, lead);
                bar.leadNotes += Struck(lead) ? 1 : 0;
                for (const int channel : {Band::kKick, Band::kSnare, Band::kHat, Band::kCrash}) {
                    bar.drums += CellText(row - first, pattern.At(row, channel));
                }
                const Cell& kick = pattern.At(row, Band::kKick);
                // One kick struck at a pitch other than C4 marks the whole bar as a fill.
                bar.fill = bar.fill || (Struck(kick) && kick.note != plainKick);
            }
            // A bar holding only a cut has text but no note; clearing it makes it count as a rest.
            if (bar.leadNotes == 0) bar.lead.clear();
            bars.push_back(bar);
        }
    }
    return bars;
}

double PitchedNotesPerSecond(const sound::Module& module) {
    const int channels[] = {Band::kBass, Band::kArpA, Band::kArpB, Band::kLead};
    long notes = 0;
    for (const int index : module.orders) {
        for (int row = 0; row < kRowsPerPattern; ++row) {
            for (const int channel : channels) {
                notes += Struck(module.patterns[index].At(row, channel)) ? 1 : 0;
            }
        }
    }
    return notes / sound::SongSeconds(module);
}

std::string PadChords(const sound::Pattern& pattern) {
    std::string chords;
    for (int row = 0; row < kRowsPerPattern; ++row) {
        // The set sorts and merges pitch classes, so inversions and doublings read alike: 0x40,
        // 0x44 and 0x47 give "0,4,7,". The row is not recorded, so chord timing makes no
        // difference.
        std::set<int> classes;
        for (int voice = 0; voice < 2 * Band::kPadVoices; ++voice) {
            const Cell& cell = pattern.At(row, Band::kPad + voice);
            if (Struck(cell)) classes.insert(MidiNote(cell.note) % 12);
        }
        if (classes.empty()) continue;
        for (const int pitchClass : classes) chords += std::to_string(pitchClass) + ",";
        chords += " ";
    }
    return chords;
}

int LongestRepeatedLeadBars(const std::vector<Bar>& bars) {
    const size_t count = bars.size();
    int longest = 0;
    for (size_t a = 0; a < count; ++a) {
        for (size_t b = a + 1; b < count; ++b) {
            int run = 0;
            // Bars wrap round the loop, so this bound is what ends the run when the whole song
            // repeats. Leads A B A B give 4, from a = 0 and b = 2.
            while (run < static_cast<int>(count)) {
                const Bar& x = bars[(a + run) % count];
                const Bar& y = bars[(b + run) % count];
                if (x.lead.empty() || x.lead != y.lead) break;
                ++run;
            }
            longest = std::max(longest, run);
        }
    }
    return longest;
}

std::vector<SectionRun> SectionRuns(const sound::Module& module) {
    std::vector<SectionRun> runs;
    for (size_t order = 0; order < module.orders.size(); ++order) {
        const std::string& name = module.patternNames[module.orders[order]];
        // Only neighbouring orders merge: verse, verse, chorus gives a verse run of 2 from order 0
        // and a chorus run of 1 from order 2. The last run is not joined to the first.
        if (!runs.empty() && runs.back().name == name) {
            ++runs.back().orders;
        } else {
            runs.push_back({name, static_cast<int>(order), 1});
        }
    }
    return runs;
}

}  // namespace scorereading
