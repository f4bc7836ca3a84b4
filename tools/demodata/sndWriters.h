// Sound-file writers of demodata: 16-bit PCM RIFF WAVE and Ogg Vorbis (vorbisenc). A library
// of its own (demodata_snd), so that tests can make sound files with it.
#pragma once

#include <string>
#include <vector>

// samples: interleaved by channel, -1..1. False with error when the file cannot be written.
bool sndWriteWav(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                 std::string& error);
bool sndWriteOgg(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                 std::string& error);

// The bytes of an Ogg Vorbis file of samples (interleaved by channel, -1..1) at a VBR quality
// (-0.1 to 1); empty when vorbisenc refuses the rate or the channel count.
std::string sndEncodeOgg(const std::vector<float>& samples, int rate, int channels,
                         float quality = 0.3f);
