/*
 * Turns interleaved float samples into complete WAV or Ogg Vorbis files. Both formats are first
 * built in memory as a byte string and then go through one shared function to disk, so an encoder
 * refusal leaves the target file untouched. The WAV path writes a fixed header and the rounded
 * samples; the Ogg path passes the samples through libvorbis for packets and through libogg for
 * pages.
 */
#include "tools/demodata/sndWriters.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

// Lowest byte first, whatever the byte order of the machine: 258 in two bytes is 2, then 1.
void putLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

bool writeFile(const std::string& path, const std::string& bytes, std::string& error)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// The page points into memory owned by the stream, which later libogg calls may reuse, so header
// and body are copied at once.
void appendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

} // namespace

bool sndWriteWav(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                 std::string& error)
{
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    const uint32_t align = uint32_t(channels * 2);
    std::string out = "RIFF";
    // The RIFF size counts all that follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of
    // the data chunk's header, then the data. 16000 data bytes give 16036.
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, uint32_t(channels), 2);
    putLe(out, uint32_t(rate), 4);
    putLe(out, uint32_t(rate) * align, 4);
    putLe(out, align, 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, dataBytes, 4);
    // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767, -1 gives -32767, and 0.5
    // rounds to 16384.
    for (float s : samples)
        putLe(out, uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)))),
              2);
    return writeFile(path, out, error);
}

std::string sndEncodeOgg(const std::vector<float>& samples, int rate, int channels, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "demodata");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number instead of a random one, so that it does not vary between runs.
    ogg_stream_init(&stream, 12345);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the three header packets out now, because Vorbis audio must begin on a fresh
    // page.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    const size_t frames = samples.size() / size_t(channels);
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // Blocks of at most 4096 frames: 10000 frames go in as 4096, 4096 and 1808, and the next
        // pass finds 0 and ends the input.
        const size_t n = std::min<size_t>(4096, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * size_t(channels) + size_t(c)];
            }
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        } else {
            // Zero frames mark the end of the input; the encoder then releases the blocks it still
            // holds and marks the last packet.
            vorbis_analysis_wrote(&dsp, 0);
            ended = true;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    appendPage(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);
    // Cleared in reverse order of set-up, with info last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool sndWriteOgg(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                 std::string& error)
{
    const std::string out = sndEncodeOgg(samples, rate, channels);
    // A successful encoding holds at least the header pages, so empty can only mean refusal, even
    // for a sound without samples.
    if (out.empty()) {
        error = "vorbisenc refuses " + std::to_string(channels) + " channels at " +
                std::to_string(rate) + " Hz";
        return false;
    }
    return writeFile(path, out, error);
}
