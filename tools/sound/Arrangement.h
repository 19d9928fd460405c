#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tools/sound/S3mWriter.h"
#include "tools/sound/Score.h"

// What the three songs share: one band laid out over the module's channels, and the way a
// section written as chords, melody and rhythms becomes a pattern.
namespace sound {

// Channels of the band, in module order; the pad takes two sets of three.
struct Band {
    static constexpr int kPadVoices = 3;
    static constexpr int kKick = 0;
    static constexpr int kSnare = 1;
    static constexpr int kHat = 2;
    static constexpr int kBass = 3;
    static constexpr int kPad = 4;
    static constexpr int kArpA = kPad + 2 * kPadVoices;
    static constexpr int kArpB = kArpA + 1;
    static constexpr int kLead = kArpB + 1;
    static constexpr int kEcho = kLead + 1;
    static constexpr int kCrash = kEcho + 1;
    static constexpr int kChannels = kCrash + 1;
};
static_assert(Band::kChannels <= kMaxChannels, "the band needs more channels than a module has");

// Stereo places, 0 left to 15 right with 8 the player's middle: drums, bass and tune in the
// middle, the pad spread wide, the arpeggio's two channels either side, and the lead's echo
// a little left against the hi-hat and the crash a little right, so both sides weigh the same.
std::vector<int> BandPans();

// How a song sets its band up: instruments, volumes and registers of every part.
struct Orchestration {
    Part lead;
    Part echo;  // the lead again, later and quieter
    int echoDelayRows;
    PadPart pad;
    ArpPart arp;
    Part bass;
    int bassLowestNote;
    std::vector<Hit> kick, snare, hat;
    Hit crash;  // the cymbal that opens a section
    // The drummer's fill in the last bar of a section, one bar of each drum; the snare's hits
    // swell by fillSwell either side of their volume as it runs into the next section.
    std::string_view fillKick, fillSnare, fillHat;
    int fillSwell;
    // The lead stops where its tune rests (a quick fade, then a cut) instead of ringing on.
    bool cutRests = false;
};

// One pattern of a song as written on the page. Empty rhythms and melodies are silent parts;
// a rhythm of 64 symbols spells out the whole pattern, a shorter one repeats.
struct Section {
    std::string_view name = {};  // what part of the song it is: "verse", "chorus"...
    std::string_view chords = {};
    std::string_view melody = {};
    std::string_view arp = {};
    std::string_view bass = {};
    std::string_view kick = {};
    std::string_view snare = {};
    std::string_view hat = {};
    bool pad = true;
    bool crash = false;  // a cymbal on the first beat: a new section starts
    bool fill = false;   // the drummer's fill in the last bar: a section ends
    int lift = 0;        // added to every part's volume: a chorus plays out, a bridge holds back
    bool echo = true;    // the lead's echo plays along
    // A fill of the section's own in place of the band's, one bar of each drum; empty for the
    // band's.
    std::string_view fillKick = {}, fillSnare = {}, fillHat = {};
    int drumLift = 0;  // added to the drums' volumes on top of lift
    int leadLift = 0;  // added to the lead's (and its echo's) volume on top of lift
    // Every voice still sounding fades out over the last beat: the song's last pattern, which
    // the top follows as the mixer starts the song again.
    bool fadeOut = false;
};

// A section as the drummer marks it: Opening with a cymbal on its first beat, Closing with a
// fill in its last bar, and Answer the second half of a phrase, the same band under the next
// line of the tune (and its own chords, if given), running into a fill.
Section Opening(Section section);
Section Closing(Section section);
Section Answer(Section first, std::string_view melody, std::string_view chords = {});

// The section's pattern, or nothing when its chords or melody do not fill it exactly or a
// rhythm does not divide it.
std::optional<Pattern> Arrange(const Section& section, const Orchestration& band);

// The song as a module: the band's channels at the given tempo, its instruments, one pattern
// per section and the order they play in. Nothing when any section is ill-formed.
std::optional<Module> Assemble(const char* title, int tempo, std::vector<Instrument> instruments,
                               const Orchestration& band, const std::vector<Section>& sections,
                               std::vector<int> orders);

}  // namespace sound
