// "DataJack", a spare piece: E minor at 100 beats a minute, a glass bell tune over running
// sixteenth-note plucks.
#include "tools/sound/Arrangement.h"
#include "tools/sound/Instruments.h"
#include "tools/sound/Songs.h"

namespace sound {
namespace {

enum Sample {
    kPluck = 1,
    kBell,
    kPadSound,
    kBassSound,
    kKickSound,
    kSnareSound,
    kClosedHat,
    kCrashSound
};

constexpr int kTempo = 100;  // beats a minute, a row being a sixteenth

// The kick tuned up: the toms of the fills.
constexpr int kLowTom = kDrumNote + 5;
constexpr int kMidTom = kDrumNote + 10;
constexpr int kHighTom = kDrumNote + 15;

std::vector<Instrument> Instruments() {
    return {Pluck(60),   GlassBell(72), Pad(57, 0.3, 1200.0), PluckedBass(33),
            Kick(false), Snare(),       ClosedHat(),          Crash()};
}

Orchestration Orchestra() {
    Orchestration band;
    band.lead = {Band::kLead, kBell, 52};
    band.echo = {Band::kEcho, kBell, 18};
    band.echoDelayRows = 6;  // a dotted quarter
    band.pad = {Band::kPad, Band::kPadVoices, kPadSound, 18, 52, 2};
    band.arp = {Band::kArpA, Band::kArpB, kPluck, 21, 6, 59};
    band.bass = {Band::kBass, kBassSound, 34};
    band.bassLowestNote = 35;
    band.kick = {{'x', kKickSound, 52},
                 {'o', kKickSound, 34},
                 {'l', kKickSound, 38, kLowTom},
                 {'m', kKickSound, 38, kMidTom},
                 {'h', kKickSound, 38, kHighTom}};
    band.snare = {{'x', kSnareSound, 40}, {'o', kSnareSound, 20}};
    band.hat = {{'x', kClosedHat, 24}, {'o', kClosedHat, 14}};
    band.crash = {'x', kCrashSound, 36};
    // Sixteenths on the snare, the toms answering on the off-beats.
    band.fillKick = "x.......x.h.m.l.";
    band.fillSnare = "....x...oxo.xoxx";
    band.fillHat = "o.x.o.x.........";
    band.fillSwell = 8;
    return band;
}

constexpr std::string_view kTheme = "Em9:16 Cmaj7:16 Am7:16 Bm7:16";
constexpr std::string_view kAnswer = "Cmaj7:16 D:16 Bm7:16 Em:16";
constexpr std::string_view kBridge = "Am7:16 Bm7:16 Cmaj7:8 Am7:8 Bsus4:8 B7:8";
constexpr std::string_view kBridgeRise = "Am7:16 Cmaj7:16 D:16 Bsus4:8 B7:8";
// Ends on B, the dominant, which leads back to the E minor at the top.
constexpr std::string_view kTurnaround = "Cmaj7:16 D:16 Bsus4:16 B7:16";

constexpr std::string_view kThemeMelody =
    "B4:4 E5:4 F#5:6 G5:2 E5:6 D5:2 B4:8 C5:4 E5:4 A5:6 G5:2 F#5:8 D5:4 -:4";
constexpr std::string_view kThemeAgainMelody =
    "E5:6 F#5:2 G5:4 B5:4 B5:6 G5:2 E5:8 A5:4 G5:4 E5:4 C5:4 D5:6 F#5:2 A5:8";
constexpr std::string_view kAnswerMelody =
    "G5:6 E5:2 B5:8 A5:6 F#5:2 D5:8 F#5:4 A5:4 B5:4 A5:4 G5:8 E5:4 -:4";
constexpr std::string_view kHighAnswerMelody =
    "E5:4 G5:4 B5:6 A5:2 F#5:4 A5:4 D6:6 C6:2 B5:4 A5:4 F#5:4 D5:4 E5:8 G5:4 B4:4";
constexpr std::string_view kBridgeMelody =
    "E5:4 C5:4 A4:8 F#5:4 D5:4 B4:8 G5:4 E5:4 C5:4 E5:4 E5:8 D#5:8";
constexpr std::string_view kBridgeRiseMelody =
    "C5:4 E5:4 A5:6 G5:2 G5:4 E5:4 B5:6 A5:2 F#5:4 A5:4 D5:4 F#5:4 E5:6 F#5:2 D#5:8";
constexpr std::string_view kTurnaroundMelody =
    "G5:4 E5:4 B5:6 A5:2 A5:4 F#5:4 D5:6 E5:2 E5:4 F#5:4 B4:8 D#5:6 F#5:2 A5:4 D#5:4";

constexpr std::string_view kRunningArp = "a.b.c.B.a.b.c.B.";
constexpr std::string_view kSixteenthArp = "abcBabcBabcBabcB";
constexpr std::string_view kClimbingArp = "a.b.c.B.C.B.c.b.";
constexpr std::string_view kBass = "1.....1.1...8.5.";
constexpr std::string_view kDrivingBass = "1.1...1.1.1.8.5.";
constexpr std::string_view kKick = "x.......x.x.....";
constexpr std::string_view kChorusKick = "x.....x.x.x.....";
constexpr std::string_view kSnare = "....x.......x..o";
constexpr std::string_view kHat = "o.x.o.x.o.x.o.xo";
constexpr std::string_view kBusyHat = "oxxooxxooxxooxxx";

std::vector<Section> Sections() {
    const Section theme{"verse", kTheme, kThemeMelody, kRunningArp, kBass, kKick, kSnare, kHat};
    // The theme again over a climbing arpeggio and a busier bass.
    Section themeAgain = theme;
    themeAgain.arp = kClimbingArp;
    themeAgain.bass = kDrivingBass;

    Section chorus{"chorus",     kAnswer,     kAnswerMelody, kSixteenthArp,
                   kDrivingBass, kChorusKick, kSnare,        kBusyHat};
    chorus.lift = 9;
    // The last chorus, after the bridge: four on the floor, the arpeggio climbing in its answer.
    Section chorusPeak = chorus;
    chorusPeak.kick = "x...x...x...x...";
    chorusPeak.lift += 2;
    Section chorusPeakAnswer = Answer(chorusPeak, kHighAnswerMelody);
    chorusPeakAnswer.arp = kClimbingArp;

    Section bridge{
        "bridge",           kBridge, kBridgeMelody,     "a...c...b...c...", "1.......5.......",
        "x...............", "",      "o.x.o.x.o.x.o.x."};
    bridge.lift = -5;
    Section bridgeRise{"bridge",
                       kBridgeRise,
                       kBridgeRiseMelody,
                       "a.b.c.b.a.b.c.b.",
                       "1.......1.......",
                       "x.......x.......",
                       "........x.......x.......x.......x...x...x...x...x.x.x.x.x.x.x.x.",
                       kHat};
    bridgeRise.lift = -1;

    Section turnaround{"turnaround", kTurnaround, kTurnaroundMelody, kRunningArp, kBass, kKick,
                       kSnare,       kHat};
    turnaround.lift = 2;
    return {Opening(theme),
            Answer(theme, kThemeAgainMelody),
            Opening(themeAgain),
            Answer(themeAgain, kThemeAgainMelody),
            Opening(chorus),
            Answer(chorus, kHighAnswerMelody),
            Opening(bridge),
            Closing(bridgeRise),
            Opening(chorusPeak),
            chorusPeakAnswer,
            Closing(Opening(turnaround))};
}

}  // namespace

std::optional<Module> ComposeDataJack() {
    // The theme twice, the chorus, the theme over a climbing arpeggio, the chorus again, the
    // bridge rising into the fullest chorus, and a turnaround on B that leads into the top.
    return Assemble("DataJack", kTempo, Instruments(), Orchestra(), Sections(),
                    {0, 1, 4, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

}  // namespace sound
