/*
 * Serialises a Module into the bytes of a ScreamTracker 3 file, and works out note bytes and
 * playing times. EncodeS3m appends to one growing buffer in the order header, orders, pointer
 * tables, pan table, instrument headers, patterns, samples. Whatever depends on a later position
 * is first reserved as zeros and filled in once the offset is known. Pointers count 16-byte
 * paragraphs, so the buffer is aligned before each block they point to.
 */
#include "tools/sound/S3mWriter.h"

#include <algorithm>
#include <cassert>

namespace sound {

Pattern::Pattern(int channelCount)
    : channels(channelCount), cells(static_cast<size_t>(channelCount) * kRowsPerPattern) {}

// Cells are stored row after row: with 8 channels, row 2, channel 3 is cell 19. The bounds check
// is an assert, so it vanishes when NDEBUG is defined.
size_t Pattern::Index(int row, int channel) const {
    assert(row >= 0 && row < kRowsPerPattern && channel >= 0 && channel < channels);
    return static_cast<size_t>(row) * channels + channel;
}

Cell& Pattern::At(int row, int channel) {
    return cells[Index(row, channel)];
}

const Cell& Pattern::At(int row, int channel) const {
    return cells[Index(row, channel)];
}

// The octave fills the high four bits and the semitone the low four: MIDI 69 gives 57 / 12 = 4 and
// 57 % 12 = 9, hence 0x49. Expects a note of at least 12, as a negative remainder would spill over
// both halves.
std::uint8_t NoteByte(int midiNote) {
    constexpr int kMidiOfOctaveZero = 12;  // MIDI 60, C-4, sits four octaves above this
    const int octave = (midiNote - kMidiOfOctaveZero) / 12;
    const int semitone = (midiNote - kMidiOfOctaveZero) % 12;
    return static_cast<std::uint8_t>((octave << 4) | semitone);
}

// Speed 6 at tempo 125 gives 6 * 2.5 / 125 = 0.12 seconds. The 2.5 also keeps the two int fields
// from being divided as integers.
double RowSeconds(const Module& module) {
    return module.speed * 2.5 / module.tempo;
}

// Counts a full 64 rows for each order, 7.68 seconds at 0.12 a row. The end markers don't count,
// because EncodeS3m adds them to its own copy of the list.
double SongSeconds(const Module& module) {
    return RowSeconds(module) * kRowsPerPattern * static_cast<double>(module.orders.size());
}

namespace {

// Must equal what WriteInstrumentHeader writes, since EncodeS3m reserves this much and later
// copies the header over it.
constexpr int kInstrumentHeaderBytes = 0x50;
constexpr int kParagraph = 16;  // every pointed-to block starts on a 16-byte boundary
constexpr std::uint8_t kEndOfSong = 255;
constexpr std::uint8_t kUnusedChannel = 255;
constexpr std::uint8_t kUsePanTable = 252;
constexpr std::uint8_t kPanEntryUsed = 0x20;
constexpr std::uint16_t kTrackerVersion = 0x1320;  // ScreamTracker 3.20
constexpr std::uint16_t kUnsignedSamples = 2;
constexpr std::uint8_t kStereoMaster = 0x80 | 0x30;
constexpr std::uint8_t kSampleTypePcm = 1;
constexpr std::uint8_t kSampleLooped = 1;
constexpr std::uint8_t kSample16Bit = 4;
constexpr std::uint8_t kHasNoteAndInstrument = 0x20;
constexpr std::uint8_t kHasVolume = 0x40;
constexpr std::uint8_t kHasEffect = 0x80;

// A little-endian byte buffer with the format's paragraph pointers.
class Bytes {
public:
    void U8(int value) { data.push_back(static_cast<unsigned char>(value)); }
    void U16(int value) {
        U8(value & 0xFF);
        U8((value >> 8) & 0xFF);
    }
    void U32(std::uint32_t value) {
        U16(static_cast<int>(value & 0xFFFF));
        U16(static_cast<int>(value >> 16));
    }
    // Pads short text with zeros; text that fills the width is cut there and gets no terminating
    // zero.
    void Text(const std::string& text, size_t width) {
        for (size_t i = 0; i < width; ++i) U8(i < text.size() ? text[i] : 0);
    }
    void Zeros(size_t count) { data.insert(data.end(), count, 0); }
    // At size 100 this adds 12 zeros to reach 112. The outer remainder makes it add none, rather
    // than 16, when the size is already aligned.
    void AlignToParagraph() { Zeros((kParagraph - data.size() % kParagraph) % kParagraph); }
    size_t Size() const { return data.size(); }
    // Overwrites two bytes that must already exist, so at + 1 has to be below Size().
    void PatchU16(size_t at, int value) {
        data[at] = static_cast<unsigned char>(value & 0xFF);
        data[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
    }

    std::vector<unsigned char> data;
};

// Readers find these fields by position, so their order and widths are fixed. They come to 96
// bytes, and the order list follows directly.
void WriteHeader(const Module& module, int orderCount, Bytes& out) {
    out.Text(module.title, 28);
    out.U8(0x1A);
    out.U8(16);  // module type: ScreamTracker 3
    out.Zeros(2);
    out.U16(orderCount);
    out.U16(static_cast<int>(module.instruments.size()));
    out.U16(static_cast<int>(module.patterns.size()));
    out.U16(0);  // flags
    out.U16(kTrackerVersion);
    out.U16(kUnsignedSamples);
    out.Text("SCRM", 4);
    out.U8(module.globalVolume);
    out.U8(module.speed);
    out.U8(module.tempo);
    out.U8(kStereoMaster);
    out.U8(0);  // no click removal hint
    // Tells the player to read the 32 pan bytes that EncodeS3m writes after the pointer tables.
    out.U8(kUsePanTable);
    out.Zeros(8);
    out.U16(0);  // no extra header data
    // Settings 0-15 name the sample channels; the pan table then places each one.
    const int channels = static_cast<int>(module.channelPans.size());
    for (int channel = 0; channel < 32; ++channel) {
        out.U8(channel < channels ? channel : kUnusedChannel);
    }
}

// The dataOffset must be a multiple of 16, or the division loses its remainder. The 24-bit
// paragraph is stored high byte first, then the low 16 bits: offset 0x123450 is paragraph 0x12345,
// written as 01 45 23.
void WriteInstrumentHeader(const Instrument& instrument, size_t dataOffset, Bytes& out) {
    const size_t paragraph = dataOffset / kParagraph;
    out.U8(kSampleTypePcm);
    out.Text("", 12);
    out.U8(static_cast<int>((paragraph >> 16) & 0xFF));
    out.U16(static_cast<int>(paragraph & 0xFFFF));
    out.U32(static_cast<std::uint32_t>(instrument.frames.size()));
    out.U32(instrument.looped ? instrument.loopBegin : 0);
    out.U32(instrument.looped ? instrument.loopEnd : 0);
    out.U8(instrument.volume);
    out.U8(0);  // reserved
    out.U8(0);  // not packed
    out.U8(kSample16Bit | (instrument.looped ? kSampleLooped : 0));
    out.U32(instrument.c2spd);
    out.Zeros(12);
    out.Text(instrument.name, 28);
    out.Text("SCRS", 4);
}

void WritePattern(const Pattern& pattern, Bytes& out) {
    const size_t start = out.Size();
    out.U16(0);  // packed length, patched below
    for (int row = 0; row < kRowsPerPattern; ++row) {
        for (int channel = 0; channel < pattern.Channels(); ++channel) {
            const Cell& cell = pattern.At(row, channel);
            // An instrument without a note also counts, and then goes out with kNoNote as its note
            // byte.
            const bool hasNote = cell.note != kNoNote || cell.instrument != 0;
            const bool hasVolume = cell.volume != kNoVolume;
            const bool hasEffect = cell.effect != 0;
            if (!hasNote && !hasVolume && !hasEffect) continue;
            // The channel sits in the low bits, below the flags: a note with volume on channel 2
            // gives 0x62. At least one flag is set here, so even channel 0 cannot be mistaken for
            // the zero that ends a row.
            out.U8(channel | (hasNote ? kHasNoteAndInstrument : 0) | (hasVolume ? kHasVolume : 0) |
                   (hasEffect ? kHasEffect : 0));
            if (hasNote) {
                out.U8(cell.note);
                out.U8(cell.instrument);
            }
            if (hasVolume) out.U8(std::min<int>(cell.volume, kMaxVolume));
            if (hasEffect) {
                out.U8(cell.effect);
                out.U8(cell.effectInfo);
            }
        }
        out.U8(0);  // end of row
    }
    // The length includes its own two bytes, so an empty pattern comes to 2 + 64 = 66.
    out.PatchU16(start, static_cast<int>(out.Size() - start));
}

void WriteSampleData(const Instrument& instrument, Bytes& out) {
    // Shifts -32768..32767 to 0..65535, matching the kUnsignedSamples mark in the file header.
    for (const std::int16_t frame : instrument.frames) out.U16(frame + 32768);  // unsigned
}

}  // namespace

std::vector<unsigned char> EncodeS3m(const Module& module) {
    std::vector<int> orders = module.orders;
    orders.push_back(kEndOfSong);
    // Two orders become four entries with both markers, three become four with one.
    if (orders.size() % 2 != 0) orders.push_back(kEndOfSong);  // the tracker keeps it even
    const int orderCount = static_cast<int>(orders.size());
    const int instrumentCount = static_cast<int>(module.instruments.size());
    const int patternCount = static_cast<int>(module.patterns.size());

    Bytes out;
    WriteHeader(module, orderCount, out);
    for (const int order : orders) out.U8(order);
    const size_t instrumentPointers = out.Size();
    out.Zeros(2 * instrumentCount);
    const size_t patternPointers = out.Size();
    out.Zeros(2 * patternCount);
    for (int channel = 0; channel < 32; ++channel) {
        const bool used = channel < static_cast<int>(module.channelPans.size());
        // Pans must stay within 0 to 15 to keep clear of the flag bit: pan 12 becomes 0x2C.
        out.U8(used ? kPanEntryUsed | module.channelPans[channel] : 0);
    }

    // Instrument headers first, their sample data last, once its offsets are known.
    std::vector<size_t> headerOffsets;
    for (int i = 0; i < instrumentCount; ++i) {
        out.AlignToParagraph();
        headerOffsets.push_back(out.Size());
        out.PatchU16(instrumentPointers + 2 * i, static_cast<int>(out.Size() / kParagraph));
        out.Zeros(kInstrumentHeaderBytes);
    }
    // Pattern pointers have 16 bits, reaching just under 1 MiB, while sample pointers have 24.
    // Placing the bulky samples after the patterns keeps the patterns within reach.
    for (int i = 0; i < patternCount; ++i) {
        out.AlignToParagraph();
        out.PatchU16(patternPointers + 2 * i, static_cast<int>(out.Size() / kParagraph));
        WritePattern(module.patterns[i], out);
    }
    for (int i = 0; i < instrumentCount; ++i) {
        out.AlignToParagraph();
        // Built in a buffer of its own because Bytes can only append or patch two bytes. The
        // sample offset is taken after aligning and before the data is appended, so it marks the
        // first frame.
        Bytes header;
        WriteInstrumentHeader(module.instruments[i], out.Size(), header);
        std::copy(header.data.begin(), header.data.end(), out.data.begin() + headerOffsets[i]);
        WriteSampleData(module.instruments[i], out);
    }
    return out.data;
}

}  // namespace sound
