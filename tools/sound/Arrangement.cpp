/*
 * Turns sections written as short strings into patterns and gathers them into a module. Arrange
 * adjusts its own copy of the band to the section's volumes and fills, checks the strings, then
 * writes part after part into one pattern; a string that does not fit makes it return nothing.
 * Assemble runs Arrange on the sections in turn and gives up at the first failure. Opening,
 * Closing and Answer work on a copy of a section, so their calls can be nested before it is
 * arranged.
 */
#include "tools/sound/Arrangement.h"

#include <string>

namespace sound {
namespace {

// A rhythm repeats over the pattern, so it must divide it evenly.
bool Fits(std::string_view rhythm) {
    // The empty test comes first because a remainder by zero is undefined. In a pattern of 64
    // rows, 16 symbols play four times, while 12 leave a remainder of 4 and are refused.
    return rhythm.empty() || kRowsPerPattern % rhythm.size() == 0;
}

bool Fills(const std::vector<Step>& steps) {
    return TotalRows(steps) == kRowsPerPattern;
}

// The sum must match exactly, neither short nor over. An empty list adds up to 0 and fails, so a
// section needs chords even when no part plays them.
bool Fills(const std::vector<Chord>& chords) {
    int rows = 0;
    for (const Chord& chord : chords) rows += chord.rows;
    return rows == kRowsPerPattern;
}

// The section's rhythm over the whole pattern, its last bar replaced by the fill if it has one.
std::string DrumRhythm(std::string_view rhythm, std::string_view fill) {
    std::string spelled;
    for (int row = 0; row < kRowsPerPattern; ++row) {
        spelled += rhythm.empty() ? '.' : rhythm[row % rhythm.size()];
    }
    // The fill must be exactly one bar long, which Arrange checks beforehand, or the string would
    // change length here. Since an empty rhythm was spelled as dots, a drum that rests through the
    // section can still join the fill.
    if (!fill.empty()) spelled.replace(kRowsPerPattern - kRowsPerBar, kRowsPerBar, fill);
    return spelled;
}

void WriteDrumPart(Pattern& pattern, int channel, std::string_view rhythm, std::string_view fill,
                   const std::vector<Hit>& kit, int swell) {
    const std::string spelled = DrumRhythm(rhythm, fill);
    // Without a fill this is the row just past the last, so no row counts as part of one.
    const int fillFrom = fill.empty() ? kRowsPerPattern : kRowsPerPattern - kRowsPerBar;
    WriteDrums(pattern, {channel, spelled, fillFrom, swell}, kit);
}

// Every melodic voice slides to silence over the pattern's last beat (the drums ring out on
// their own): nothing is left sounding to be cut off where the song starts again.
void FadeOut(Pattern& pattern) {
    constexpr std::uint8_t kBeatFade = 0x04;  // 4 a tick, 20 a row: silent within a beat
    for (int channel = Band::kBass; channel <= Band::kEcho; ++channel) {
        for (int row = kRowsPerPattern - kRowsPerBeat; row < kRowsPerPattern; ++row) {
            Cell& cell = pattern.At(row, channel);
            cell = Cell{};
            cell.effect = kEffectVolumeSlide;
            cell.effectInfo = kBeatFade;
        }
    }
}

void Lift(std::vector<Hit>& kit, int lift) {
    for (Hit& hit : kit) hit.volume += lift;
}

// The band playing everything louder or softer by lift.
Orchestration Lifted(Orchestration band, int lift) {
    // The band came in by value, so the song's own volumes stay as written for the next section.
    band.lead.volume += lift;
    band.echo.volume += lift;
    band.pad.volume += lift;
    band.arp.volume += lift;
    band.bass.volume += lift;
    Lift(band.kick, lift);
    Lift(band.snare, lift);
    Lift(band.hat, lift);
    band.crash.volume += lift;
    return band;
}

}  // namespace

std::vector<int> BandPans() {
    constexpr int kCentre = 8;
    std::vector<int> pans(Band::kChannels, kCentre);
    pans[Band::kHat] = 10;
    constexpr int kPadPans[Band::kPadVoices] = {3, 8, 13};
    for (int voice = 0; voice < Band::kPadVoices; ++voice) {
        pans[Band::kPad + voice] = kPadPans[voice];
        // The second set of pad channels repeats the places of the first: channels 4 and 7 both
        // sit at 3.
        pans[Band::kPad + Band::kPadVoices + voice] = kPadPans[voice];
    }
    pans[Band::kArpA] = 5;
    pans[Band::kArpB] = 11;
    pans[Band::kEcho] = 6;
    pans[Band::kCrash] = 9;
    return pans;
}

Section Opening(Section section) {
    section.crash = true;
    return section;
}

Section Closing(Section section) {
    section.fill = true;
    return section;
}

Section Answer(Section first, std::string_view melody, std::string_view chords) {
    first.melody = melody;
    if (!chords.empty()) first.chords = chords;
    // The first half may have come through Opening, and its cymbal must not sound again in
    // mid-phrase.
    first.crash = false;
    return Closing(first);
}

std::optional<Pattern> Arrange(const Section& section, const Orchestration& written) {
    Orchestration band = Lifted(written, section.lift);
    // These add to the lift already applied: a kick hit of 40 with lift 4 and drumLift -2 ends at
    // 42. The crash follows lift alone.
    Lift(band.kick, section.drumLift);
    Lift(band.snare, section.drumLift);
    Lift(band.hat, section.drumLift);
    band.lead.volume += section.leadLift;
    band.echo.volume += section.leadLift;
    // Each drum is replaced separately, so a section may change one and keep the band's other two.
    if (!section.fillKick.empty()) band.fillKick = section.fillKick;
    if (!section.fillSnare.empty()) band.fillSnare = section.fillSnare;
    if (!section.fillHat.empty()) band.fillHat = section.fillHat;
    const std::vector<Chord> chords = ParseChords(section.chords);
    if (!Fills(chords)) return std::nullopt;
    for (const std::string_view rhythm :
         {section.arp, section.bass, section.kick, section.snare, section.hat}) {
        if (!Fits(rhythm)) return std::nullopt;
    }
    for (const std::string_view bar : {band.fillKick, band.fillSnare, band.fillHat}) {
        // An empty bar fails too: a section with a fill needs a bar for all three drums, its own
        // or the band's.
        if (section.fill && bar.size() != kRowsPerBar) return std::nullopt;
    }
    const std::vector<Chord> perRow = ChordPerRow(chords);

    Pattern pattern(Band::kChannels);
    const auto fill = [&section](std::string_view bar) {
        return section.fill ? bar : std::string_view{};
    };
    WriteDrumPart(pattern, Band::kKick, section.kick, fill(band.fillKick), band.kick, 0);
    WriteDrumPart(pattern, Band::kSnare, section.snare, fill(band.fillSnare), band.snare,
                  band.fillSwell);
    WriteDrumPart(pattern, Band::kHat, section.hat, fill(band.fillHat), band.hat, 0);
    if (section.crash) {
        WriteNote(pattern, 0, {Band::kCrash, band.crash.instrument, band.crash.volume}, kMidiC4,
                  band.crash.volume);
    }
    if (!section.bass.empty()) {
        WriteBass(pattern, band.bass, perRow, section.bass, band.bassLowestNote);
    }
    if (section.pad) WritePad(pattern, band.pad, perRow);
    if (!section.arp.empty()) WriteArp(pattern, band.arp, perRow, section.arp);
    if (!section.melody.empty()) {
        const std::vector<Step> melody = ParseLine(section.melody);
        // Drums and chords are already written by now, but the pattern is local, so returning
        // nothing discards them.
        if (!Fills(melody)) return std::nullopt;
        WriteLine(pattern, band.lead, melody, 0, band.cutRests);
        if (section.echo) WriteLine(pattern, band.echo, melody, band.echoDelayRows, band.cutRests);
    }
    if (section.melody.empty() && band.cutRests) {
        // A section without the tune silences what is left of it.
        WriteLine(pattern, band.lead, ParseLine("-:64"), 0, true);
        WriteLine(pattern, band.echo, ParseLine("-:64"), 0, true);
    }
    // This has to come last, because it overwrites whole cells, including notes that start within
    // the final beat.
    if (section.fadeOut) FadeOut(pattern);
    return pattern;
}

std::optional<Module> Assemble(const char* title, int tempo, std::vector<Instrument> instruments,
                               const Orchestration& band, const std::vector<Section>& sections,
                               std::vector<int> orders) {
    Module module;
    module.title = title;
    module.tempo = tempo;
    module.channelPans = BandPans();
    module.instruments = std::move(instruments);
    for (const Section& section : sections) {
        std::optional<Pattern> pattern = Arrange(section, band);
        if (!pattern) return std::nullopt;
        module.patterns.push_back(std::move(*pattern));
        // Names and patterns are added in pairs, which keeps the two lists in step.
        module.patternNames.emplace_back(section.name);
    }
    module.orders = std::move(orders);
    return module;
}

}  // namespace sound
