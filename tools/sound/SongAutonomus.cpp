// "Autonomus", the title music: F major at an easy 84 beats a minute, electric piano
// arpeggios under a vibraphone tune, brushed drums.
#include "tools/sound/Arrangement.h"
#include "tools/sound/Instruments.h"
#include "tools/sound/Songs.h"

namespace sound {
namespace {

enum Sample { kPiano = 1, kVibes, kPadSound, kBassSound, kKickSound, kBrushSound, kShakerSound };

constexpr int kTempo = 84;  // beats a minute, a row being a sixteenth

std::vector<Instrument> Instruments() {
    return {ElectricPiano(60), Vibraphone(67), Pad(57, 0.5, 1400.0), RoundBass(33), Kick(true),
            Brush(),           Shaker()};
}

Orchestration Orchestra() {
    Orchestration band;
    band.lead = {Band::kLead, kVibes, 44};
    band.echo = {Band::kEcho, kVibes, 15};
    band.echoDelayRows = 3;  // a dotted eighth
    band.pad = {Band::kPad, Band::kPadVoices, kPadSound, 24, 53, 1};
    band.arp = {Band::kArpA, Band::kArpB, kPiano, 30, 6, 60};
    band.bass = {Band::kBass, kBassSound, 44};
    band.bassLowestNote = 33;
    band.kick = {{'x', kKickSound, 44}, {'o', kKickSound, 28}};
    band.snare = {{'x', kBrushSound, 30}, {'o', kBrushSound, 16}};
    band.hat = {{'x', kShakerSound, 22}, {'o', kShakerSound, 12}};
    band.endFadePerTick = 1;
    return band;
}

// The two progressions the song is built from, and its bridge and ending.
constexpr std::string_view kVerse = "Fmaj7:16 Am7:16 Bbmaj7:8 Gm7:8 Csus4:8 C:8";
constexpr std::string_view kAnswer = "Dm7:16 Bbmaj7:16 Gm7:8 Gm7/F:8 Csus4:8 C:8";
constexpr std::string_view kBridge = "Bbmaj7:16 C/Bb:16 Am7:16 Dm7:16";
constexpr std::string_view kEnding = "Gm7:16 Csus4:8 C:8 Fmaj7:32";

constexpr std::string_view kFlowingArp = "a.b.c.d.C.d.c.b.";
constexpr std::string_view kWalkingBass = "1.......1...5...";
constexpr std::string_view kKick = "x.......x.o.....";
constexpr std::string_view kBrush = "....x.......x..o";
constexpr std::string_view kShaker = "o.x.o.x.o.x.o.x.";

std::vector<Section> Sections() {
    Section intro{kVerse, "-:48 F5:4 D5:4 C5:4 G4:4", "a...b...c...d...", "1..............."};
    Section theme{
        kVerse,      "A4:4 C5:4 E5:6 D5:2 C5:6 A4:2 G4:8 F4:4 A4:4 D5:6 C5:2 C5:8 -:4 G4:2 A4:2",
        kFlowingArp, kWalkingBass,
        kKick,       kBrush,
        kShaker};
    Section answer{
        kAnswer,     "A4:4 F5:6 E5:2 D5:4 D5:6 C5:2 Bb4:4 A4:4 Bb4:6 C5:2 D5:4 F5:4 G5:4 F5:4 E5:8",
        kFlowingArp, kWalkingBass,
        kKick,       kBrush,
        kShaker};
    Section themeHigh{
        kVerse,      "C5:4 F5:4 A5:6 G5:2 E5:6 C5:2 G5:8 F5:4 D5:4 Bb4:4 D5:4 F5:4 G5:4 E5:4 C5:4",
        kFlowingArp, kWalkingBass,
        kKick,       kBrush,
        kShaker};
    Section answerHigh{
        kAnswer,     "F5:6 E5:2 D5:4 A4:4 Bb4:4 D5:4 F5:6 D5:2 D5:6 Bb4:2 G4:4 A4:4 C5:8 E5:4 G5:4",
        kFlowingArp, kWalkingBass,
        kKick,       kBrush,
        kShaker};
    Section bridge{kBridge,
                   "F5:12 D5:4 E5:12 C5:4 A4:4 C5:4 E5:8 F5:8 E5:4 D5:4",
                   "a...c.b.a...c.b.",
                   "1.......5.......",
                   "x...............",
                   "",
                   kShaker};
    Section ending{kEnding,
                   "D5:4 Bb4:4 D5:4 F5:4 G5:6 F5:2 E5:8 F5:16 -:16",
                   "a.b.c.d.C.d.c.b.a.b.c.d.C.d.c.b.a...c...b...d...a...............",
                   "1.......1...5...1.......5.......1...............1...............",
                   "x.......x.o.....x.......x.o.....x...............................",
                   "....x.......x.......x.......x..o................................",
                   "o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x................."};
    ending.fadeFromRow = 54;
    return {intro, theme, answer, themeHigh, answerHigh, bridge, ending};
}

}  // namespace

std::optional<Module> ComposeAutonomus() {
    // Intro, theme and answer twice, the bridge, and an ending that settles home on F, from
    // where the intro takes up again.
    return Assemble("Autonomus", kTempo, Instruments(), Orchestra(), Sections(),
                    {0, 1, 2, 3, 4, 5, 6});
}

}  // namespace sound
