// "Autonomus", the title music: F major at an easy 84 beats a minute, electric piano
// arpeggios under a vibraphone tune, brushed drums.
#include "tools/sound/Arrangement.h"
#include "tools/sound/Instruments.h"
#include "tools/sound/Songs.h"

namespace sound {
namespace {

enum Sample {
    kPiano = 1,
    kVibes,
    kPadSound,
    kBassSound,
    kKickSound,
    kBrushSound,
    kShakerSound,
    kCrashSound
};

constexpr int kTempo = 84;  // beats a minute, a row being a sixteenth

// The soft kick tuned up: the toms of the fills.
constexpr int kLowTom = kDrumNote + 7;
constexpr int kHighTom = kDrumNote + 12;

std::vector<Instrument> Instruments() {
    return {ElectricPiano(60), Vibraphone(67), Pad(57, 0.5, 1400.0),
            RoundBass(33),     Kick(true),     Brush(),
            Shaker(),          Crash()};
}

Orchestration Orchestra() {
    Orchestration band;
    band.lead = {Band::kLead, kVibes, 56};
    band.echo = {Band::kEcho, kVibes, 19};
    band.echoDelayRows = 3;  // a dotted eighth
    band.pad = {Band::kPad, Band::kPadVoices, kPadSound, 20, 53, 1};
    band.arp = {Band::kArpA, Band::kArpB, kPiano, 25, 6, 60};
    band.bass = {Band::kBass, kBassSound, 36};
    band.bassLowestNote = 33;
    band.kick = {{'x', kKickSound, 54},
                 {'o', kKickSound, 34},
                 {'l', kKickSound, 36, kLowTom},
                 {'h', kKickSound, 36, kHighTom}};
    band.snare = {{'x', kBrushSound, 40}, {'o', kBrushSound, 20}};
    band.hat = {{'x', kShakerSound, 26}, {'o', kShakerSound, 15}};
    band.crash = {'x', kCrashSound, 30};  // a soft cymbal, played with a mallet
    // Brushes swell over the last two beats while the toms step down.
    band.fillKick = "x.......h...l...";
    band.fillSnare = "....x...o.o.x.xx";
    band.fillHat = "o.x.o.x.........";
    band.fillSwell = 6;
    return band;
}

// The two progressions the song is built from, its bridge and the turnaround that ends on C,
// the dominant that leads back to the F at the top. The theme's half close passes through Dm7
// to C, the answer's through Csus4, the bridge's rise through Gm7: not every phrase ends alike.
constexpr std::string_view kVerse = "Fmaj7:16 Am7:16 Bbmaj7:8 Gm7:8 Dm7:8 C:8";
constexpr std::string_view kAnswer = "Dm7:16 Bbmaj7:16 Gm7:8 Gm7/F:8 Csus4:8 C:8";
constexpr std::string_view kBridge = "Bbmaj7:16 C/Bb:16 Am7:16 Dm7:16";
constexpr std::string_view kBridgeRise = "Gm7:16 Am7:16 Bbmaj7:16 Gm7:8 C7:8";
constexpr std::string_view kTurnaround = "Gm7:16 Csus4:8 C:8 Dm7:8 Bbmaj7:8 Csus4:8 C7:8";

constexpr std::string_view kThemeMelody =
    "A4:4 C5:4 E5:6 D5:2 C5:6 A4:2 G4:8 F4:4 A4:4 D5:6 C5:2 C5:8 -:4 G4:2 A4:2";
constexpr std::string_view kAnswerMelody =
    "A4:4 F5:6 E5:2 D5:4 D5:6 C5:2 Bb4:4 A4:4 Bb4:6 C5:2 D5:4 F5:4 G5:4 F5:4 E5:8";
// The chorus's own rhythm: a short pickup onto the beat and a held note across it.
constexpr std::string_view kHighThemeMelody =
    "F5:2 A5:4 C6:2 -:2 A5:2 G5:4 E5:6 C5:2 G5:8 D5:3 F5:3 A5:2 G5:4 F5:4 E5:6 C5:2 -:4 E5:2 "
    "G5:2";
constexpr std::string_view kHighAnswerMelody =
    "F5:6 E5:2 D5:4 A4:4 Bb4:4 D5:4 F5:6 D5:2 D5:6 Bb4:2 G4:4 A4:4 C5:8 E5:4 G5:4";
constexpr std::string_view kBridgeMelody = "F5:12 D5:4 E5:12 C5:4 A4:4 C5:4 E5:8 F5:8 E5:4 D5:4";
constexpr std::string_view kBridgeRiseMelody =
    "D5:4 F5:4 G5:6 F5:2 E5:4 G5:4 A5:6 G5:2 F5:4 D5:4 A5:4 F5:4 G5:8 E5:4 C5:4";
constexpr std::string_view kTurnaroundMelody =
    "Bb4:4 D5:4 F5:6 G5:2 F5:4 G5:4 E5:4 C5:4 D5:4 F5:4 A5:4 F5:4 G5:6 F5:2 E5:4 G4:4";

constexpr std::string_view kFlowingArp = "a.b.c.d.C.d.c.b.";
constexpr std::string_view kRockingArp = "a..b..c.d..c..b.";
constexpr std::string_view kWideArp = "a.c.C.d.D.C.c.b.";
constexpr std::string_view kWalkingBass = "1.......1...5...";
constexpr std::string_view kStepBass = "1.......1.5.8...";
constexpr std::string_view kChorusBass = "1.....1.1...5.8.";
constexpr std::string_view kKick = "x.......x.o.....";
constexpr std::string_view kChorusKick = "x.....o.x.o.....";
constexpr std::string_view kBrush = "....x.......x..o";
constexpr std::string_view kShaker = "o.x.o.xoo.x.o.x.";
constexpr std::string_view kBusyShaker = "oxxooxxooxxooxxo";

std::vector<Section> Sections() {
    const Section theme{"verse",      kVerse, kThemeMelody, kFlowingArp,
                        kWalkingBass, kKick,  kBrush,       kShaker};
    // The theme once more, the piano rocking across the beat and the bass stepping up.
    Section themeAgain = theme;
    themeAgain.arp = kRockingArp;
    themeAgain.bass = kStepBass;

    // The chorus: the theme an octave up over a wide arpeggio, the shaker in sixteenths.
    Section chorus{"chorus",    kVerse,      kHighThemeMelody, kWideArp,
                   kChorusBass, kChorusKick, kBrush,           kBusyShaker};
    chorus.lift = 9;
    // The last chorus, after the bridge: the piano in its flowing run an octave up.
    Section chorusPeak = chorus;
    chorusPeak.arp = "a.b.c.d.C.D.c.d.";
    chorusPeak.lift += 2;

    Section bridge{
        "bridge",           kBridge, kBridgeMelody, "a...c.b.a...c.b.", "1.......5.......",
        "x.......x.......", "",      kShaker};
    bridge.lift = -4;
    Section bridgeRise{"bridge",
                       kBridgeRise,
                       kBridgeRiseMelody,
                       "a.c.b.c.a.c.b.c.",
                       "1.......1...5...",
                       kKick,
                       "........x.......x.......x.......x...x...x...x.......x.x.x.x.x.x.",
                       kShaker};
    bridgeRise.lift = -1;

    Section turnaround{"turnaround", kTurnaround, kTurnaroundMelody, kFlowingArp, kStepBass, kKick,
                       kBrush,       kShaker};
    turnaround.lift = 2;
    return {Opening(theme),
            Answer(theme, kAnswerMelody, kAnswer),
            Opening(themeAgain),
            Answer(themeAgain, kAnswerMelody, kAnswer),
            Opening(chorus),
            Answer(chorus, kHighAnswerMelody, kAnswer),
            Opening(bridge),
            Closing(bridgeRise),
            Opening(chorusPeak),
            Answer(chorusPeak, kHighAnswerMelody, kAnswer),
            Closing(Opening(turnaround))};
}

}  // namespace

std::optional<Module> ComposeAutonomus() {
    // Theme and answer, the chorus, the theme again with the piano moving more, the chorus, the
    // bridge rising into the fullest chorus, and a turnaround on C that leads into the top.
    return Assemble("Autonomus", kTempo, Instruments(), Orchestra(), Sections(),
                    {0, 1, 4, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

}  // namespace sound
