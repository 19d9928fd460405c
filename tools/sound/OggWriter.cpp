/*
 * Turns a mono signal into the bytes of an Ogg Vorbis file held in memory. Samples pass through
 * three stages: libvorbis cuts them into blocks and analyses them, its bitrate layer hands the
 * results out as packets, and the Ogg stream gathers packets into pages that are appended to the
 * output. The headers must go out before the audio, and a failed encoder setup yields an empty
 * vector.
 */
#include "tools/sound/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace sound {
namespace {

constexpr int kChannels = 1;
// Variable bit rate quality, 0 to 1: plenty for short effects at 22050 Hz.
constexpr float kQuality = 0.5f;
constexpr int kSerial = 0x47527731;  // any fixed number: a random one would change the bytes
constexpr int kBlockFrames = 1024;   // frames handed to the encoder at a time; fixed for the bytes

void AppendPage(const ogg_page& page, std::vector<unsigned char>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the encoder's state for the life of one file.
class Encoder {
public:
    // The dsp, block and stream are set up only if the encoder accepts the settings, since
    // analysis builds on info. The ok flag records this, so the destructor clears just what was
    // initialised.
    Encoder() {
        vorbis_info_init(&info);
        ok = vorbis_encode_init_vbr(&info, kChannels, kSampleRate, kQuality) == 0;
        vorbis_comment_init(&comment);
        if (!ok) return;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kSerial);
    }

    ~Encoder() {
        if (ok) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // libvorbis keeps pointers from one of these structs to another, so a copy would point into
    // the original and free the same memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool Ok() const { return ok; }

    void WriteHeaders(std::vector<unsigned char>& out) {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream, &identification);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // The audio must begin on a page of its own.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
    }

    void WriteAudio(const Signal& mono, std::vector<unsigned char>& out) {
        // A signal of 2500 samples goes in as 1024, 1024 and 452 frames; an empty one skips the
        // loop and goes straight to the end mark.
        for (size_t start = 0; start < mono.size(); start += kBlockFrames) {
            const int frames =
                static_cast<int>(std::min<size_t>(kBlockFrames, mono.size() - start));
            float** buffer = vorbis_analysis_buffer(&dsp, frames);
            std::copy_n(mono.begin() + start, frames, buffer[0]);
            vorbis_analysis_wrote(&dsp, frames);
            Drain(out);
        }
        vorbis_analysis_wrote(&dsp, 0);  // end of stream
        // The encoder still holds back samples at this point; this pass brings them out along with
        // the final page.
        Drain(out);
    }

private:
    void Drain(std::vector<unsigned char>& out) {
        // Each stage is emptied before the one above it is asked for more. Packets wait in the
        // stream until a page fills, so a call may well append nothing.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(page, out);
                    if (ogg_page_eos(&page) != 0) return;
                }
            }
        }
    }

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool ok = false;
};

}  // namespace

std::vector<unsigned char> EncodeOggVorbis(const Signal& mono) {
    std::vector<unsigned char> out;
    Encoder encoder;
    if (!encoder.Ok()) return out;
    encoder.WriteHeaders(out);
    encoder.WriteAudio(mono, out);
    return out;
}

}  // namespace sound
