// Sound-file writers of demodata: 16-bit PCM RIFF WAVE and Ogg Vorbis (vorbisenc).
#pragma once

#include <string>
#include <vector>

// samples: interleaved by channel, -1..1. False with error when the file cannot be written.
bool sndWriteWav(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                 std::string& error);
bool sndWriteOgg(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                 std::string& error);
