// "DataJack", a spare piece: E minor at 100 beats a minute, a glass bell tune over running
// sixteenth-note plucks.
#include "tools/sound/Arrangement.h"
#include "tools/sound/Instruments.h"
#include "tools/sound/Songs.h"

namespace sound {
namespace {

enum Sample { kPluck = 1, kBell, kPadSound, kBassSound, kKickSound, kSnareSound, kClosedHat };

constexpr int kTempo = 100;  // beats a minute, a row being a sixteenth

std::vector<Instrument> Instruments() {
    return {Pluck(60),   GlassBell(72), Pad(57, 0.3, 1200.0), PluckedBass(33),
            Kick(false), Snare(),       ClosedHat()};
}

Orchestration Orchestra() {
    Orchestration band;
    band.lead = {Band::kLead, kBell, 40};
    band.echo = {Band::kEcho, kBell, 14};
    band.echoDelayRows = 6;  // a dotted quarter
    band.pad = {Band::kPad, Band::kPadVoices, kPadSound, 22, 52, 2};
    band.arp = {Band::kArpA, Band::kArpB, kPluck, 28, 6, 59};
    band.bass = {Band::kBass, kBassSound, 44};
    band.bassLowestNote = 35;
    band.kick = {{'x', kKickSound, 44}, {'o', kKickSound, 28}};
    band.snare = {{'x', kSnareSound, 32}, {'o', kSnareSound, 16}};
    band.hat = {{'x', kClosedHat, 24}, {'o', kClosedHat, 14}};
    band.endFadePerTick = 2;
    return band;
}

constexpr std::string_view kTheme = "Em9:16 Cmaj7:16 Am7:16 Bm7:16";
constexpr std::string_view kAnswer = "Cmaj7:16 D:16 Bm7:16 Em:16";
constexpr std::string_view kBridge = "Am7:16 Bm7:16 Cmaj7:8 Am7:8 Bsus4:8 B7:8";
constexpr std::string_view kEnding = "Cmaj7:16 D:16 Bsus4:16 B7:16";

constexpr std::string_view kRunningArp = "a.b.c.B.a.b.c.B.";
constexpr std::string_view kBass = "1.....1.1...8.5.";
constexpr std::string_view kKick = "x.......x.x.....";
constexpr std::string_view kSnare = "....x.......x..o";
constexpr std::string_view kHat = "o.x.o.x.o.x.o.x.";

std::vector<Section> Sections() {
    const Section intro{kTheme, "", "a...b...c...B...", "1.......1......."};
    const Section theme{
        kTheme,      "B4:4 E5:4 F#5:6 G5:2 E5:6 D5:2 B4:8 C5:4 E5:4 A5:6 G5:2 F#5:8 D5:4 -:4",
        kRunningArp, kBass,
        kKick,       kSnare,
        kHat};
    const Section answer{
        kAnswer,     "G5:6 E5:2 B5:8 A5:6 F#5:2 D5:8 F#5:4 A5:4 B5:4 A5:4 G5:8 E5:4 -:4",
        kRunningArp, kBass,
        kKick,       kSnare,
        kHat};
    const Section bridge{kBridge,
                         "E5:4 C5:4 A4:8 F#5:4 D5:4 B4:8 G5:4 E5:4 C5:4 E5:4 E5:8 D#5:8",
                         "a...c...b...c...",
                         "1.......5.......",
                         "x...............",
                         "",
                         kHat};
    const Section themeAgain{
        kTheme,      "E5:6 F#5:2 G5:4 B5:4 B5:6 G5:2 E5:8 A5:4 G5:4 E5:4 C5:4 D5:6 F#5:2 A5:8",
        kRunningArp, kBass,
        kKick,       kSnare,
        kHat};
    Section ending{kEnding,
                   "E5:6 G5:2 B5:8 A5:6 F#5:2 D5:8 E5:12 -:4 D#5:8 -:8",
                   "a.b.c.B.a.b.c.B.a.b.c.B.a.b.c.B.a...b...c...B...a...............",
                   "1.....1.1...8.5.1.....1.1...8.5.1.......1.......1...............",
                   "x.......x.x.....x.......x.x.....x.......x.......x...............",
                   "....x.......x..o....x.......x..o................................",
                   "o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x................."};
    ending.fadeFromRow = 56;
    return {intro, theme, answer, bridge, themeAgain, ending};
}

}  // namespace

std::optional<Module> ComposeDataJack() {
    // The theme and its answer, the bridge into the theme again, the answer once more, and an
    // ending on B that leads back to the E minor of the intro.
    return Assemble("DataJack", kTempo, Instruments(), Orchestra(), Sections(),
                    {0, 1, 2, 3, 4, 2, 5});
}

}  // namespace sound
