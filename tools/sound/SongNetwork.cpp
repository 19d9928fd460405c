// "Network", the music during play: A minor at 112 beats a minute, a marimba tune over
// plucked arpeggios. It plays for a whole evening, so it takes its time: verses with room
// between the phrases, choruses that come round at uneven distances, an interlude of its own,
// a breakdown where the band plays alone, and a last chorus that is the peak of the pass.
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

// The highest notes the arpeggio and the tune reach, and the pitches their samples are
// recorded at: each sample keeps its partials under 10 kHz at the highest note, short of the
// mixer's 11 kHz Nyquist frequency, so none folds back.
constexpr int kPluckRoot = 72;
constexpr int kMarimbaRoot = 81;
constexpr double kHighestPartialHz = 10000.0;
constexpr int kHighestArpNote = 94;   // A#6: the arpeggio's upper octave reaches no higher
constexpr int kHighestLeadNote = 88;  // E6

// The landing knock sounds in the third octave around 400 Hz, so the band keeps it clear: the
// pad (E3 to D#4) turns down the octave partial that would land there, and the bass rolls its
// harmonics off steeply enough that its fourth to eighth stay under it.
constexpr double kPadOctaveGain = 0.1;
constexpr double kRoundBassRollOff = 1.8;

double BrightestAtRoot(int rootNote, int highestNote) {
    return kHighestPartialHz * NoteHz(rootNote) / NoteHz(highestNote);
}

std::vector<Instrument> Instruments() {
    return {Pluck(kPluckRoot, BrightestAtRoot(kPluckRoot, kHighestArpNote)),
            Marimba(kMarimbaRoot, BrightestAtRoot(kMarimbaRoot, kHighestLeadNote)),
            Pad(57, 0.15, 1000.0, kPadOctaveGain),
            PluckedBass(33, kRoundBassRollOff),
            Kick(false),
            Snare(),
            ClosedHat(),
            OpenHat(),
            Crash()};
}

Orchestration Orchestra() {
    Orchestration band;
    band.lead = {Band::kLead, kMarimba, 62};
    band.echo = {Band::kEcho, kMarimba, 15};
    band.echoDelayRows = 3;  // a dotted eighth
    band.pad = {Band::kPad, Band::kPadVoices, kPadSound, 40, 52, 2};
    // The arpeggio above the tune's lowest notes, out of the way of the landing knock's A4.
    band.arp = {Band::kArpA, Band::kArpB, kPluck, 22, 5, 71};
    band.bass = {Band::kBass, kBassSound, 64};
    band.bassLowestNote = 33;
    band.kick = {{'x', kKickSound, 64},
                 {'o', kKickSound, 54},
                 {'l', kKickSound, 42, kLowTom},
                 {'m', kKickSound, 42, kMidTom},
                 {'h', kKickSound, 42, kHighTom}};
    band.snare = {{'x', kSnareSound, 58}, {'o', kSnareSound, 26}};
    band.hat = {{'x', kClosedHat, 50}, {'o', kClosedHat, 30}, {'O', kOpenHat, 40}};
    band.crash = {'x', kCrashSound, 40};
    // Toms down the kit over beats three and four, the snare rolling under them.
    band.fillKick = "x.....x.h.h.m.l.";
    band.fillSnare = "....x.......o.xx";
    band.fillHat = "x.o.x.o.........";
    band.fillSwell = 8;
    band.cutRests = true;
    return band;
}

// The drummer's other fills: a snare roll, toms climbing, a half-time fill, the big one into
// the last chorus and a pickup out of the breakdown.
struct Fill {
    std::string_view kick, snare, hat;
};
constexpr Fill kRollFill = {"x.......x.....l.", "....x...x.o.xxxx", "x.x.x.x........."};
constexpr Fill kClimbFill = {"x.....x.l.l.m.h.", "....x.......o..x", "x.o.x.o.x.o....."};
constexpr Fill kHalfTimeFill = {"x.......l...m.h.", "........x.o.x.x.", "x...x..........."};
constexpr Fill kBigFill = {"x.h.m.l.x.h.m.l.", "....x.x.....xxxx", "O..............."};
constexpr Fill kPickupFill = {"x...........l.m.", "............o.xx", "....x...x...xxxx"};

Section WithFill(Section section, const Fill& fill) {
    section.fillKick = fill.kick;
    section.fillSnare = fill.snare;
    section.fillHat = fill.hat;
    return Closing(section);
}

// The chords, each progression a pattern long.
constexpr std::string_view kVerse = "Am7:16 Fmaj7:16 C:16 G:16";
constexpr std::string_view kVerseAnswer = "Am7:16 Fmaj7:16 Dm7:16 Esus4:8 E7:8";
constexpr std::string_view kVerseTwo = "Am7:16 Em7:16 Fmaj7:16 G:16";
constexpr std::string_view kVerseTwoAnswer = "Dm7:16 Am7:16 Fmaj7:16 Esus4:8 E:8";
constexpr std::string_view kChorus = "F:16 G:16 Em7:16 Am7:16";
constexpr std::string_view kChorusAnswer = "F:16 G:16 Am7:16 Am7/G:16";
constexpr std::string_view kChorusTurn = "Dm7:16 G:16 Cmaj7:16 Fmaj7:16";
constexpr std::string_view kChorusClose = "F:16 G:16 E7sus4:8 E7:8 Am7:16";
// The interlude leaves the minor for a while: C major colours over a falling bass.
constexpr std::string_view kInterlude = "Fmaj7:16 Cmaj7/E:16 Dm7:16 Esus4:16";
constexpr std::string_view kInterludeAnswer = "Cmaj7:16 Em7:16 Fmaj7:16 Gsus4:8 G:8";
constexpr std::string_view kBreakdown = "Am7:32 Fmaj7:32";
constexpr std::string_view kBreakdownAnswer = "Dm9:32 Esus4:16 E7:16";
constexpr std::string_view kBreakdownReturn = "Fmaj7:32 Dm9:16 Esus4:16";
constexpr std::string_view kBuild = "Dm7:16 Em7:16 Fmaj7:16 Esus4:8 E7:8";
constexpr std::string_view kBuildAnswer = "F:16 G:16 Am7:16 G/B:16";
// Ends on E, the dominant, which pulls straight into the A minor at the top.
constexpr std::string_view kTurnaround = "F:16 G:16 Dm7:16 Esus4:8 E7:8";

// The verses: short phrases with air after them.
constexpr std::string_view kVerseMelody =
    "E5:4 C5:2 E5:2 A5:6 G5:2 F5:3 E5:3 C5:2 E5:6 -:2 G5:3 E5:3 C5:2 D5:4 B4:4 -:16";
constexpr std::string_view kVerseAnswerMelody =
    "C5:2 E5:2 A5:4 B5:2 A5:2 E5:4 F5:6 E5:2 C5:4 -:4 D5:3 F5:3 A5:4 C6:2 A5:2 F5:2 -:16";
constexpr std::string_view kVerseTwoMelody =
    "-:4 A5:2 G5:2 E5:4 C5:4 B4:8 -:8 -:16 A5:3 G5:3 F5:2 E5:4 D5:4";
constexpr std::string_view kVerseTwoAnswerMelody =
    "F5:4 E5:2 D5:2 A5:8 C6:3 B5:3 A5:2 E5:8 F5:2 A5:2 C6:4 B5:8 -:16";
constexpr std::string_view kVerseThreeMelody =
    "A5:6 E5:2 -:4 C5:2 D5:2 E5:4 F5:4 A5:4 C6:4 B5:6 G5:2 E5:4 -:4 -:16";
constexpr std::string_view kVerseThreeAnswerMelody =
    "D5:2 F5:2 A5:4 -:2 G5:2 F5:4 -:16 C6:4 A5:4 F5:4 E5:4 E5:3 B4:3 E5:2 G#5:6 -:2";
// The last verse, after the peak: the tune in fragments, the song settling.
constexpr std::string_view kVerseLastMelody = "-:16 E5:4 A5:4 G5:6 E5:2 -:16 C5:4 E5:4 D5:6 B4:2";

// The choruses: one figure, answered differently each time.
constexpr std::string_view kChorusMelody =
    "A5:4 G5:2 F5:2 -:2 C5:2 F5:2 G5:2 G5:4 F5:2 D5:2 -:2 B4:2 D5:2 G5:2 "
    "G5:4 E5:2 D5:2 -:2 B4:2 D5:2 E5:2 E5:6 C5:2 A5:6 -:2";
constexpr std::string_view kChorusAnswerMelody =
    "A5:4 G5:2 F5:2 -:2 C6:2 A5:2 F5:2 G5:4 F5:2 D5:2 -:2 B5:2 G5:2 D5:2 "
    "E5:3 G5:3 B5:2 A5:4 G5:4 A5:8 -:8";
constexpr std::string_view kChorusTurnMelody =
    "F5:4 E5:2 D5:2 -:2 A5:2 C6:2 A5:2 B5:4 G5:2 D5:2 -:2 B4:2 D5:2 G5:2 "
    "E5:6 G5:2 B5:4 C6:4 A5:6 G5:2 F5:4 E5:4";
constexpr std::string_view kChorusCloseMelody =
    "A5:4 G5:2 F5:2 -:2 C5:2 F5:2 A5:2 B5:4 A5:2 G5:2 -:2 D5:2 G5:2 B5:2 "
    "A5:6 B5:2 G#5:6 B5:2 A5:8 -:8";
constexpr std::string_view kChorusHighAnswerMelody =
    "C6:4 A5:2 F5:2 -:2 A5:2 C6:2 D6:2 B5:4 G5:2 D5:2 -:4 G5:2 B5:2 "
    "C6:3 B5:3 A5:2 E5:4 C5:4 B4:4 C5:4 E5:4 -:4";
// The last chorus: the figure an octave's reach higher, then the climb to the top E.
constexpr std::string_view kChorusPeakMelody =
    "C6:4 B5:2 A5:2 -:2 F5:2 A5:2 C6:2 D6:4 C6:2 B5:2 -:2 G5:2 B5:2 D6:2 "
    "B5:4 G5:2 E5:2 -:2 G5:2 B5:2 D6:2 C6:6 B5:2 A5:6 -:2";
constexpr std::string_view kChorusClimaxMelody =
    "A5:4 C6:2 D6:2 E6:4 D6:2 C6:2 D6:4 B5:2 G5:2 -:2 B5:2 D6:2 E6:2 "
    "B5:4 A5:4 G#5:4 E5:4 A5:12 -:4";

// The interlude: long notes in half time.
constexpr std::string_view kInterludeMelody = "C6:8 B5:4 A5:4 G5:12 -:4 -:16 F5:4 A5:4 B5:8";
constexpr std::string_view kInterludeAnswerMelody =
    "E5:6 G5:2 B5:8 B5:4 G5:4 E5:8 A5:6 C6:2 E5:4 D5:4 -:16";
constexpr std::string_view kInterludeTwoMelody = "-:16 E5:6 G5:2 B5:8 A5:4 F5:4 D5:8 E5:6 -:10";
constexpr std::string_view kInterludeLastMelody = "G5:8 E5:4 C5:4 B4:8 -:8 -:16 C6:8 A5:4 G5:4";

// The build: each bar a step higher over the rising chords.
constexpr std::string_view kBuildMelody =
    "F5:4 E5:2 D5:2 A5:4 F5:4 G5:4 F5:2 E5:2 B5:4 G5:4 A5:4 G5:2 F5:2 C6:4 A5:4 "
    "B5:6 A5:2 G#5:4 B5:4";
constexpr std::string_view kBuildAnswerMelody =
    "C6:6 A5:2 F5:4 C5:4 D5:6 B4:2 G5:8 A5:4 C6:4 E6:4 C6:4 B5:8 -:8";
constexpr std::string_view kBuildToPeakMelody =
    "D5:4 F5:4 A5:4 D6:4 E5:4 G5:4 B5:4 E6:4 C6:4 A5:4 F5:4 A5:4 E5:4 G#5:4 B5:4 E6:4";
constexpr std::string_view kTurnaroundMelody =
    "A5:4 G5:2 F5:2 -:2 C5:2 F5:2 G5:2 G5:4 F5:2 D5:2 -:4 B4:4 "
    "F5:4 E5:2 D5:2 C5:4 D5:4 E5:6 -:2 G#5:6 -:2";

// Arpeggios, basses and drums: the verse sparest, the last chorus fullest.
constexpr std::string_view kVerseArp = "a...c...b.......";
constexpr std::string_view kVerseTwoArp = "a..c..b.....c...";
constexpr std::string_view kChorusArp = "a.....b.a...c...";
constexpr std::string_view kInterludeArp = "a.......c.......b.......e.......";
constexpr std::string_view kBreakdownArp = "a.c.b...c...b...";
constexpr std::string_view kBuildArp = "a.c.b...a...b...";
constexpr std::string_view kPeakArp = "a...b...a...c...";
constexpr std::string_view kVerseBass = "1.......1...5...";
constexpr std::string_view kChorusBass = "1.....1...1...5.";
constexpr std::string_view kInterludeBass = "1.......5.......";
constexpr std::string_view kBreakdownBass = "1...............5.......8.......";
constexpr std::string_view kBuildBass = "1...1...1...1...";
constexpr std::string_view kPeakBass = "1.1.1.1.1.1.5.8.";
constexpr std::string_view kKick = "x.....x.x.x.....";
constexpr std::string_view kVerseTwoKick = "x.....x.x.....x.";
constexpr std::string_view kChorusKick = "x...x.x.x...x.x.";
constexpr std::string_view kHalfTimeKick = "x.........x.....";
constexpr std::string_view kBreakdownKick = "x.......x.......x.......x.....o.";
constexpr std::string_view kFourKick = "x...x...x...x...";
constexpr std::string_view kBackbeat =
    "....x.......x.......x.......x.......x.......x.......x.......x.oo";
constexpr std::string_view kGhostBackbeat = "....x..o....x..o";
constexpr std::string_view kHalfTimeSnare = "........x.......";
constexpr std::string_view kBuildSnare =
    "........x.......x.......x...x...x...x...x.x.x.x.x.x.x.x.x.xxxxxx";
constexpr std::string_view kVerseHat = "x.o.x.o.x.oox.o.";
constexpr std::string_view kChorusHat = "x.O.x.O.x.O.x.Oo";
constexpr std::string_view kHalfTimeHat = "o.o.o.o.o.o.o.oo";
constexpr std::string_view kBreakdownHat = "..o...o...o...o.";
constexpr std::string_view kRunningHat = "xoxoxoxoxoxoxoxO";
constexpr std::string_view kPeakHat = "xOxoxOxoxOxoxOxO";

Section Written(std::string_view name, std::string_view chords, std::string_view melody,
                std::string_view arp, std::string_view bass, std::string_view kick,
                std::string_view snare, std::string_view hat, int lift) {
    Section section{name, chords, melody, arp, bass, kick, snare, hat};
    section.lift = lift;
    section.echo = false;  // the echo only where the tune is slow enough to leave it room
    return section;
}

// Pattern numbers, in the order Sections() lists them.
enum PatternNumber {
    kVerseA,
    kVerseAnswerA,
    kChorusA,
    kChorusAnswerA,
    kVerseB,
    kVerseAnswerB,
    kInterludeA,
    kInterludeAnswerA,
    kChorusTurnA,
    kChorusCloseA,
    kBreakdownA,
    kBreakdownAnswerA,
    kVerseC,
    kChorusHighAnswer,
    kInterludeB,
    kBuildA,
    kBuildAnswerA,
    kVerseAnswerC,
    kBreakdownReturnA,
    kBuildToPeak,
    kChorusPeak,
    kChorusPeakTurn,
    kChorusClimax,
    kInterludeLast,
    kVerseLast,
    kTurnaroundA,
};

std::vector<Section> Sections() {
    const Section verse = Written("verse", kVerse, kVerseMelody, kVerseArp, kVerseBass, kKick,
                                  kBackbeat, kVerseHat, -6);
    const Section verseTwo = Written("verse", kVerseTwo, kVerseTwoMelody, kVerseTwoArp, kVerseBass,
                                     kVerseTwoKick, kBackbeat, kVerseHat, -4);
    Section chorus = Written("chorus", kChorus, kChorusMelody, kChorusArp, kChorusBass, kChorusKick,
                             kBackbeat, kChorusHat, 8);
    chorus.leadLift = -3;  // the tune sings out without hitting the ceiling
    // The first chorus holds something back for the ones after it.
    Section firstChorus = chorus;
    firstChorus.lift = -5;
    Section interlude = Written("interlude", kInterlude, kInterludeMelody, kInterludeArp,
                                kInterludeBass, kHalfTimeKick, kHalfTimeSnare, kHalfTimeHat, -10);
    interlude.echo = true;
    const Section breakdown = Written("breakdown", kBreakdown, "", kBreakdownArp, kBreakdownBass,
                                      kBreakdownKick, "", kBreakdownHat, -16);
    const Section build = Written("bridge", kBuild, kBuildMelody, kBuildArp, kBuildBass, kFourKick,
                                  kBuildSnare, kRunningHat, 6);
    Section peak = Written("chorus", kChorus, kChorusPeakMelody, kPeakArp, kPeakBass, kFourKick,
                           kGhostBackbeat, kPeakHat, 9);
    // The tune at its fullest over the bass in eighths, the cymbals and the echo.
    peak.leadLift = 3;
    peak.drumLift = 3;

    peak.echo = true;  // the tune doubled a dotted eighth later: the fullest the song gets
    Section turnaround = Written("turnaround", kTurnaround, kTurnaroundMelody, kChorusArp,
                                 kChorusBass, kChorusKick, kBackbeat, kChorusHat, 5);
    turnaround.fadeOut = true;

    const auto with = [](Section section, std::string_view chords, std::string_view melody) {
        section.chords = chords;
        section.melody = melody;
        return section;
    };
    Section verseTwoAnswer = with(verseTwo, kVerseTwoAnswer, kVerseTwoAnswerMelody);
    Section lastVerse = with(verse, kVerse, kVerseLastMelody);
    lastVerse.lift = -4;
    lastVerse.arp = kInterludeArp;

    return {
        Opening(verse),
        Closing(with(verse, kVerseAnswer, kVerseAnswerMelody)),
        Opening(firstChorus),
        WithFill(with(firstChorus, kChorusAnswer, kChorusAnswerMelody), kRollFill),
        Opening(verseTwo),
        WithFill(verseTwoAnswer, kClimbFill),
        Opening(interlude),
        WithFill(with(interlude, kInterludeAnswer, kInterludeAnswerMelody), kHalfTimeFill),
        Opening(with(chorus, kChorusTurn, kChorusTurnMelody)),
        WithFill(with(chorus, kChorusClose, kChorusCloseMelody), kClimbFill),
        Opening(breakdown),
        WithFill(with(breakdown, kBreakdownAnswer, ""), kPickupFill),
        Opening(with(verse, kVerse, kVerseThreeMelody)),
        WithFill(with(chorus, kChorusAnswer, kChorusHighAnswerMelody), kRollFill),
        Opening(with(interlude, kInterlude, kInterludeTwoMelody)),
        Opening(build),
        Closing(with(build, kBuildAnswer, kBuildAnswerMelody)),
        WithFill(with(verseTwo, kVerseTwoAnswer, kVerseThreeAnswerMelody), kHalfTimeFill),
        WithFill(Opening(with(breakdown, kBreakdownReturn, "")), kPickupFill),
        WithFill(Opening(with(build, kBuild, kBuildToPeakMelody)), kBigFill),
        Opening(peak),
        with(peak, kChorusTurn, kChorusTurnMelody),
        WithFill(with(peak, kChorusClose, kChorusClimaxMelody), kRollFill),
        WithFill(Opening(with(interlude, kInterludeAnswer, kInterludeLastMelody)), kHalfTimeFill),
        WithFill(Opening(lastVerse), kPickupFill),
        Closing(Opening(turnaround)),
    };
}

}  // namespace

std::optional<Module> ComposeNetwork() {
    // Two verses and a chorus; the second verse, the interlude and a chorus that closes into
    // the breakdown; a verse straight into a chorus; the interlude again into the build, a
    // verse and the breakdown's return; the build to the last and fullest chorus; then the
    // song settles through the interlude and a last verse into a turnaround that ends on E,
    // from where the top of the song follows as the next bar. The choruses come after six,
    // six, ten and eight patterns: never on the same beat of the hour.
    return Assemble(
        "Network", kTempo, Instruments(), Orchestra(), Sections(),
        {kVerseA,           kVerseAnswerA,     kChorusA,          kChorusAnswerA, kVerseB,
         kVerseAnswerB,     kInterludeA,       kInterludeAnswerA, kChorusTurnA,   kChorusCloseA,
         kBreakdownA,       kBreakdownAnswerA, kVerseC,           kVerseAnswerA,  kChorusA,
         kChorusHighAnswer, kInterludeB,       kInterludeAnswerA, kBuildA,        kBuildAnswerA,
         kVerseB,           kVerseAnswerC,     kBreakdownReturnA, kBuildToPeak,   kChorusPeak,
         kChorusPeakTurn,   kChorusClimax,     kInterludeLast,    kVerseLast,     kTurnaroundA});
}

}  // namespace sound
