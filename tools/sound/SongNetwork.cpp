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
    kOpenHat
};

constexpr int kTempo = 112;  // beats a minute, a row being a sixteenth

std::vector<Instrument> Instruments() {
    return {Pluck(60),   Marimba(69), Pad(57, 0.15, 1800.0), PluckedBass(33),
            Kick(false), Snare(),     ClosedHat(),           OpenHat()};
}

Orchestration Orchestra() {
    Orchestration band;
    band.lead = {Band::kLead, kMarimba, 46};
    band.echo = {Band::kEcho, kMarimba, 14};
    band.echoDelayRows = 3;  // a dotted eighth
    band.pad = {Band::kPad, Band::kPadVoices, kPadSound, 20, 55, 2};
    band.arp = {Band::kArpA, Band::kArpB, kPluck, 30, 5, 60};
    band.bass = {Band::kBass, kBassSound, 42};
    band.bassLowestNote = 33;
    band.kick = {{'x', kKickSound, 46}, {'o', kKickSound, 30}};
    band.snare = {{'x', kSnareSound, 36}, {'o', kSnareSound, 18}};
    band.hat = {{'x', kClosedHat, 24}, {'o', kClosedHat, 14}, {'O', kOpenHat, 18}};
    band.endFadePerTick = 3;
    return band;
}

constexpr std::string_view kVerse = "Am7:16 Fmaj7:16 C:16 G:16";
constexpr std::string_view kChorus = "F:16 G:16 Em7:16 Am7:16";
constexpr std::string_view kBreak = "Dm7:16 Em7:16 Fmaj7:8 Dm7:8 Gsus4:8 G:8";
constexpr std::string_view kTurnaround = "F:16 G:16 Em7:8 Am7:8 Gsus4:8 G:8";

constexpr std::string_view kVerseArp = "a..c..b.a..c..b.";
constexpr std::string_view kChorusArp = "a.c.b.C.a.c.b.c.";
constexpr std::string_view kVerseBass = "1.....1...1...5.";
constexpr std::string_view kChorusBass = "1..1..1.1...5.8.";
constexpr std::string_view kKick = "x.....x...x.....";
constexpr std::string_view kChorusKick = "x.....x.x.....x.";
constexpr std::string_view kBackbeat =
    "....x.......x.......x.......x.......x.......x.......x.......x.oo";
constexpr std::string_view kVerseHat = "x.o.x.o.x.o.x.o.";
constexpr std::string_view kChorusHat = "x.O.x.O.x.O.x.O.";

std::vector<Section> Sections() {
    Section intro{kVerse, "", kVerseArp, kVerseBass, "", "", kVerseHat};
    intro.pad = false;
    const Section verse{kVerse,
                        "A4:2 C5:2 E5:3 D5:3 C5:2 D5:4 C5:2 A4:2 C5:3 E5:3 F5:2 E5:4 "
                        "G5:3 E5:3 C5:2 D5:2 E5:2 G5:4 D5:6 B4:2 -:8",
                        kVerseArp,
                        kVerseBass,
                        kKick,
                        kBackbeat,
                        kVerseHat};
    const Section verseAnswer{kVerse,
                              "E5:2 G5:2 A5:3 G5:3 E5:2 C5:4 F5:3 E5:3 C5:2 A4:4 C5:4 "
                              "E5:3 G5:3 E5:2 C5:2 D5:2 E5:4 D5:4 B4:2 G4:2 B4:4 D5:4",
                              kVerseArp,
                              kVerseBass,
                              kKick,
                              kBackbeat,
                              kVerseHat};
    const Section chorus{kChorus,
                         "A5:4 G5:2 F5:2 -:2 C5:2 F5:2 G5:2 G5:4 F5:2 D5:2 -:2 B4:2 D5:2 G5:2 "
                         "G5:4 E5:2 D5:2 -:2 B4:2 D5:2 E5:2 E5:6 C5:2 A4:8",
                         kChorusArp,
                         kChorusBass,
                         kChorusKick,
                         kBackbeat,
                         kChorusHat};
    const Section chorusAnswer{
        kChorus,
        "A5:4 G5:2 F5:2 -:2 C6:2 A5:2 F5:2 G5:4 F5:2 D5:2 -:2 B5:2 G5:2 D5:2 "
        "E5:3 G5:3 B5:2 A5:4 G5:4 A5:8 -:4 E5:2 G5:2",
        kChorusArp,
        kChorusBass,
        kChorusKick,
        kBackbeat,
        kChorusHat};
    const Section breakdown{kBreak,
                            "A5:6 F5:2 D5:8 G5:6 E5:2 B4:8 C5:4 E5:4 F5:4 A5:4 G5:8 F5:4 D5:4",
                            "a...c...b...c...",
                            "1.......1.......",
                            "x.......x.......",
                            "",
                            "..o...o...o...o."};
    Section ending{kTurnaround,
                   "A5:4 G5:2 F5:2 -:2 C5:2 F5:2 G5:2 G5:4 F5:2 D5:2 -:2 B4:2 D5:2 G5:2 "
                   "G5:4 E5:4 A5:4 E5:4 D5:4 C5:4 B4:4 -:4",
                   "a.c.b.C.a.c.b.c.a.c.b.C.a.c.b.c.a.c.b.C.a.c.b.c.a.c.b.C.a.......",
                   "1..1..1.1...5.8.1..1..1.1...5.8.1..1..1.1...5.8.1.....1.1.......",
                   "x.....x.x.....x.x.....x.x.....x.x.....x.x.....x.x.....x.x.......",
                   "....x.......x.......x.......x.......x.......x.......x...x.x.....",
                   "x.O.x.O.x.O.x.O.x.O.x.O.x.O.x.O.x.O.x.O.x.O.x.O.x.o.x.o.x.o....."};
    ending.fadeFromRow = 56;
    return {intro, verse, verseAnswer, chorus, chorusAnswer, breakdown, ending};
}

}  // namespace

std::optional<Module> ComposeNetwork() {
    // Intro, verse twice, chorus twice, a quiet break, the verse and chorus once more, and a
    // turnaround that lands on G, the step back up to the A minor of the intro.
    return Assemble("Network", kTempo, Instruments(), Orchestra(), Sections(),
                    {0, 1, 2, 3, 4, 5, 1, 3, 6});
}

}  // namespace sound
