/*
 * Turns interleaved float samples into the bytes of a whole sound file, returned in a string. The
 * WAV path writes a 44-byte header and then the samples. The Ogg path feeds libvorbis in chunks;
 * packets that come out go into an Ogg stream, and its finished pages are appended to the result.
 * Headers must enter the stream before audio, and the library structures are cleared once the last
 * page is out.
 */
#include "tools/assetgen/audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ag {
namespace {

// Writes the low byte first, as RIFF requires, whatever the host's byte order: 36 becomes 24 00 00
// 00 in hex.
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}
void put16(std::string& s, uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}

void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

}  // namespace

std::string encodeWav(const SoundBuffer& sound) {
    const auto& s = sound.samples();
    const uint32_t channels = uint32_t(sound.channels());
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts what follows this field: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk's header make 36, plus the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, uint16_t(channels));
    put32(out, kSampleRate);
    put32(out, kSampleRate * channels * 2);
    put16(out, uint16_t(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    // Clamping first keeps loud samples from wrapping round. Full scale maps to -32767..32767, so
    // -32768 is not produced.
    for (float v : s) put16(out, uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    return out;
}

std::string encodeOgg(const SoundBuffer& sound, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, sound.channels(), kSampleRate, quality) != 0)
        throw std::runtime_error("Vorbis encoder refused the settings");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Quillmere");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x51554C4D);  // fixed serial number
    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    // The flush below forces the three headers out, so that audio starts on a fresh page, as Ogg
    // Vorbis demands.
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) appendPage(out, page);

    const auto& s = sound.samples();
    const int channels = sound.channels();
    const size_t frames = sound.frames();
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        const size_t chunk = std::min<size_t>(1024, frames - done);
        if (chunk == 0) {
            // Writing zero samples tells the encoder that the sound has ended, so it releases its
            // last blocks and marks the final packet. Empty sound comes here on the first pass.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(chunk));
            // Splits interleaved samples into one array per channel: in stereo, frame 3 is read
            // from s[6] and s[7].
            for (size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = s[(done + i) * size_t(channels) + size_t(c)];
            vorbis_analysis_wrote(&vd, int(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        if (chunk == 0 && !finished) {
            while (ogg_stream_flush(&os, &page)) appendPage(out, page);
            finished = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace ag
