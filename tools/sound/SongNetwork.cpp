// "Network", the music during play: A minor at 112 beats a minute, a marimba tune over
// plucked arpeggios. Lively, but with room between the phrases, since it plays for a long time.
#include "tools/sound/Arrangement.h"
#include "tools/sound/Instruments.h"
#include "tools/sound/Songs.h"

namespace sound {
namespace {

enum Sample {
    kPluck = 1,
    kMarimba,
    kPadSound,
    kBassSound,
    kKickSound,
    kSnareSound,
    kClosedHat,
    kOpenHat,
    kCrashSound
};

constexpr int kTempo = 112;  // beats a minute, a row being a sixteenth

// The kick tuned up a fifth, an octave and more: the toms of the fills.
constexpr int kLowTom = kDrumNote + 5;
constexpr int kMidTom = kDrumNote + 9;
constexpr int kHighTom = kDrumNote + 14;

std::vector<Instrument> Instruments() {
    return {Pluck(60),       Marimba(69), Pad(57, 0.15, 1800.0),
            PluckedBass(33), Kick(false), Snare(),
            ClosedHat(),     OpenHat(),   Crash()};
}

Orchestration Orchestra() {
    Orchestration band;
    band.lead = {Band::kLead, kMarimba, 58};
    band.echo = {Band::kEcho, kMarimba, 19};
    band.echoDelayRows = 3;  // a dotted eighth
    band.pad = {Band::kPad, Band::kPadVoices, kPadSound, 20, 55, 2};
    band.arp = {Band::kArpA, Band::kArpB, kPluck, 24, 5, 60};
    band.bass = {Band::kBass, kBassSound, 33};
    band.bassLowestNote = 33;
    band.kick = {{'x', kKickSound, 58},
                 {'o', kKickSound, 38},
                 {'l', kKickSound, 40, kLowTom},
                 {'m', kKickSound, 40, kMidTom},
                 {'h', kKickSound, 40, kHighTom}};
    band.snare = {{'x', kSnareSound, 54}, {'o', kSnareSound, 26}};
    band.hat = {{'x', kClosedHat, 32}, {'o', kClosedHat, 19}, {'O', kOpenHat, 26}};
    band.crash = {'x', kCrashSound, 40};
    // Toms down the kit over beats three and four, the snare rolling under them.
    band.fillKick = "x.....x.h.h.m.l.";
    band.fillSnare = "....x.......o.xx";
    band.fillHat = "x.o.x.o.........";
    band.fillSwell = 8;
    return band;
}

constexpr std::string_view kVerse = "Am7:16 Fmaj7:16 C:16 G:16";
constexpr std::string_view kChorus = "F:16 G:16 Em7:16 Am7:16";
constexpr std::string_view kBreak = "Dm7:16 Em7:16 Fmaj7:8 Dm7:8 Gsus4:8 G:8";
constexpr std::string_view kBuild = "Dm7:16 Em7:16 Fmaj7:16 Esus4:8 E7:8";
// Ends on E, the dominant, which pulls straight into the A minor at the top.
constexpr std::string_view kTurnaround = "F:16 G:16 Dm7:16 Esus4:8 E7:8";

constexpr std::string_view kVerseMelody =
    "A4:2 C5:2 E5:3 D5:3 C5:2 D5:4 C5:2 A4:2 C5:3 E5:3 F5:2 E5:4 "
    "G5:3 E5:3 C5:2 D5:2 E5:2 G5:4 D5:6 B4:2 -:8";
constexpr std::string_view kVerseAnswerMelody =
    "E5:2 G5:2 A5:3 G5:3 E5:2 C5:4 F5:3 E5:3 C5:2 A4:4 C5:4 "
    "E5:3 G5:3 E5:2 C5:2 D5:2 E5:4 D5:4 B4:2 G4:2 B4:4 D5:4";
constexpr std::string_view kChorusMelody =
    "A5:4 G5:2 F5:2 -:2 C5:2 F5:2 G5:2 G5:4 F5:2 D5:2 -:2 B4:2 D5:2 G5:2 "
    "G5:4 E5:2 D5:2 -:2 B4:2 D5:2 E5:2 E5:6 C5:2 A4:8";
constexpr std::string_view kChorusAnswerMelody =
    "A5:4 G5:2 F5:2 -:2 C6:2 A5:2 F5:2 G5:4 F5:2 D5:2 -:2 B5:2 G5:2 D5:2 "
    "E5:3 G5:3 B5:2 A5:4 G5:4 A5:8 -:4 E5:2 G5:2";
// The chorus once more, climbing to a close on the tonic: the way into the break.
constexpr std::string_view kChorusCloseMelody =
    "A5:4 F5:2 C5:2 -:2 F5:2 G5:2 A5:2 B5:4 G5:2 D5:2 -:2 G5:2 A5:2 B5:2 "
    "G5:6 E5:2 D5:4 B4:4 C5:6 B4:2 A4:8";
constexpr std::string_view kBreakMelody =
    "A5:6 F5:2 D5:8 G5:6 E5:2 B4:8 C5:4 E5:4 F5:4 A5:4 G5:8 F5:4 D5:4";
// Each bar a step higher over the rising chords, up to the leading tone of the last bar.
constexpr std::string_view kBuildMelody =
    "F5:4 E5:2 D5:2 A5:4 F5:4 G5:4 F5:2 E5:2 B5:4 G5:4 A5:4 G5:2 F5:2 C6:4 A5:4 "
    "B5:6 A5:2 G#5:4 B5:4";
constexpr std::string_view kTurnaroundMelody =
    "A5:4 G5:2 F5:2 -:2 C5:2 F5:2 G5:2 G5:4 F5:2 D5:2 -:2 B4:2 D5:2 G5:2 "
    "F5:4 E5:2 D5:2 C5:4 D5:4 E5:6 D5:2 B4:4 G#4:4";

constexpr std::string_view kVerseArp = "a..c..b.a..c..b.";
constexpr std::string_view kChorusArp = "a.c.b.C.a.c.b.c.";
constexpr std::string_view kHighArp = "a.c.C.b.B.c.C.e.";
constexpr std::string_view kVerseBass = "1.....1...1...5.";
constexpr std::string_view kMovingBass = "1.....1...1.5.8.";
constexpr std::string_view kChorusBass = "1..1..1.1...5.8.";
constexpr std::string_view kKick = "x.....x...x.....";
constexpr std::string_view kChorusKick = "x.....x.x.....x.";
constexpr std::string_view kFourKick = "x...x...x...x...";
constexpr std::string_view kBackbeat =
    "....x.......x.......x.......x.......x.......x.......x.......x.oo";
constexpr std::string_view kVerseHat = "x.o.x.o.x.oox.o.";
constexpr std::string_view kChorusHat = "x.O.x.O.x.O.x.Oo";
constexpr std::string_view kRunningHat = "xoxoxoxoxoxoxoxO";

std::vector<Section> Sections() {
    // The verse holds a little back, so the chorus can open out.
    Section verse{"verse",    kVerse, kVerseMelody, kVerseArp,
                  kVerseBass, kKick,  kBackbeat,    kVerseHat};
    verse.lift = -2;
    // The second verse moves more: the arpeggio in eighths, the bass walking up.
    Section verseAgain = verse;
    verseAgain.arp = kChorusArp;
    verseAgain.bass = kMovingBass;
    verseAgain.kick = kChorusKick;

    Section chorus{"chorus",    kChorus,     kChorusMelody, kChorusArp,
                   kChorusBass, kChorusKick, kBackbeat,     kChorusHat};
    chorus.lift = 9;
    // The chorus once more, closing on the tonic over a higher arpeggio: the way into the break.
    Section chorusClose = Answer(chorus, kChorusCloseMelody);
    chorusClose.arp = kHighArp;
    // The last chorus, after the build: four on the floor and running hats.
    Section chorusPeak = chorus;
    chorusPeak.arp = kHighArp;
    chorusPeak.kick = kFourKick;
    chorusPeak.hat = kRunningHat;
    chorusPeak.lift += 2;

    // The break drops the snare and thins the rest; the build brings the band back bar by bar.
    Section breakdown{
        "bridge",           kBreak, kBreakMelody,      "a...c...b...c...", "1.......1.......",
        "x.......x.......", "",     "..o...o...o...o."};
    breakdown.lift = -4;
    Section build{"bridge",
                  kBuild,
                  kBuildMelody,
                  "a.c.b.c.a.c.b.c.",
                  "1...1...1...1...",
                  kFourKick,
                  "........x.......x.......x...x...x...x...x.x.x.x.x.x.x.x.x.xxxxxx",
                  kRunningHat};
    build.lift = -2;

    Section turnaround{"turnaround", kTurnaround, kTurnaroundMelody, kChorusArp,
                       kChorusBass,  kChorusKick, kBackbeat,         kChorusHat};
    turnaround.lift = 2;
    return {Opening(verse),
            Answer(verse, kVerseAnswerMelody),
            Opening(verseAgain),
            Answer(verseAgain, kVerseAnswerMelody),
            Opening(chorus),
            Answer(chorus, kChorusAnswerMelody),
            chorusClose,
            Opening(chorusPeak),
            Opening(breakdown),
            Closing(build),
            Closing(Opening(turnaround)),
            Closing(Opening(chorus))};  // the chorus that hands over to the turnaround
}

}  // namespace

std::optional<Module> ComposeNetwork() {
    // Verse and chorus, the verse again with more going on, a chorus that closes into the break,
    // the break and its build, the last and fullest chorus, the verse once more, a chorus and a
    // turnaround that ends on E, from where the top of the song follows as the next bar.
    return Assemble("Network", kTempo, Instruments(), Orchestra(), Sections(),
                    {0, 1, 4, 5, 2, 3, 4, 6, 8, 9, 7, 5, 0, 3, 11, 10});
}

}  // namespace sound
