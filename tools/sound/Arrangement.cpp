#include "tools/sound/Arrangement.h"

namespace sound {
namespace {

// A rhythm repeats over the pattern, so it must divide it evenly.
bool Fits(std::string_view rhythm) {
    return rhythm.empty() || kRowsPerPattern % rhythm.size() == 0;
}

bool Fills(const std::vector<Step>& steps) {
    return TotalRows(steps) == kRowsPerPattern;
}

bool Fills(const std::vector<Chord>& chords) {
    int rows = 0;
    for (const Chord& chord : chords) rows += chord.rows;
    return rows == kRowsPerPattern;
}

void WriteDrumPart(Pattern& pattern, int channel, std::string_view rhythm,
                   const std::vector<Hit>& kit) {
    if (!rhythm.empty()) WriteDrums(pattern, channel, rhythm, kit);
}

// The melodic channels: everything but the drums.
std::vector<int> TonalChannels() {
    std::vector<int> channels;
    for (int channel = Band::kBass; channel < Band::kChannels; ++channel) {
        channels.push_back(channel);
    }
    return channels;
}

}  // namespace

std::vector<int> BandPans() {
    constexpr int kCentre = 7;
    std::vector<int> pans(Band::kChannels, kCentre);
    pans[Band::kSnare] = 6;
    pans[Band::kHat] = 10;
    constexpr int kPadPans[Band::kPadVoices] = {3, 8, 12};
    for (int voice = 0; voice < Band::kPadVoices; ++voice) {
        pans[Band::kPad + voice] = kPadPans[voice];
        pans[Band::kPad + Band::kPadVoices + voice] = kPadPans[voice];
    }
    pans[Band::kArpA] = 4;
    pans[Band::kArpB] = 11;
    pans[Band::kLead] = 8;
    pans[Band::kEcho] = 3;
    return pans;
}

std::optional<Pattern> Arrange(const Section& section, const Orchestration& band) {
    const std::vector<Chord> chords = ParseChords(section.chords);
    if (!Fills(chords)) return std::nullopt;
    for (const std::string_view rhythm :
         {section.arp, section.bass, section.kick, section.snare, section.hat}) {
        if (!Fits(rhythm)) return std::nullopt;
    }
    const std::vector<Chord> perRow = ChordPerRow(chords);

    Pattern pattern(Band::kChannels);
    WriteDrumPart(pattern, Band::kKick, section.kick, band.kick);
    WriteDrumPart(pattern, Band::kSnare, section.snare, band.snare);
    WriteDrumPart(pattern, Band::kHat, section.hat, band.hat);
    if (!section.bass.empty()) {
        WriteBass(pattern, band.bass, perRow, section.bass, band.bassLowestNote);
    }
    if (section.pad) WritePad(pattern, band.pad, perRow);
    if (!section.arp.empty()) WriteArp(pattern, band.arp, perRow, section.arp);
    if (!section.melody.empty()) {
        const std::vector<Step> melody = ParseLine(section.melody);
        if (!Fills(melody)) return std::nullopt;
        WriteLine(pattern, band.lead, melody);
        WriteLine(pattern, band.echo, melody, band.echoDelayRows);
    }
    if (section.fadeFromRow < kRowsPerPattern) {
        FadeOut(pattern, section.fadeFromRow, TonalChannels(), band.endFadePerTick);
    }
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
    }
    module.orders = std::move(orders);
    return module;
}

}  // namespace sound
