// Sound descriptions: parsing, synthesis and writing.
#include "tools/demodata/sndDescription.h"

#include "tools/demodata/descText.h"
#include "tools/demodata/sndWriters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

namespace {

constexpr double kRamp = 0.005; // seconds of fade at both ends of every part

// Frequency of a note name such as "A4" or "C#5"; false for anything else.
bool noteHz(const std::string& name, double* hz)
{
    // Semitones above the C of the same octave, indexed by letter from A; A and B therefore have
    // the highest values, 9 and 11.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    }
    // Just one octave digit may remain. The length is tested first, so "C#" and "C10" both fail
    // here.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        return false;
    // C4 is 60 and A4 is 69, which gives exactly 440 Hz. "C#5" is 6 * 12 + 1 = 73, four semitones
    // higher, about 554.4 Hz.
    const int midi = (name[i] - '0' + 1) * 12 + semitone;
    *hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// One voice added into samples: a tone sweeping from hz0 to hz1 (hz0 < 0: noise).
void addVoice(std::vector<float>& samples, int rate, int channels, double start, double length,
              double hz0, double hz1, double amp, double decay)
{
    const size_t frames = samples.size() / size_t(channels);
    // A negative start is moved to 0. The loop below stops at the end of samples, so a part that
    // runs past the sound is cut there.
    const size_t first = size_t(std::max(0.0, start * rate));
    const size_t count = size_t(std::max(0.0, length * rate));
    // One generator state per channel, with the same seeds on every call, so a description gives
    // the same noise each time it is synthesised.
    uint32_t noise[8] = {12345, 54321, 999, 31337, 4242, 777, 2024, 1};
    // The phase is summed step by step instead of computed from t, which keeps the sine continuous
    // while the frequency changes.
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < frames; ++i) {
        const double t = double(i) / rate;
        // The smallest of three values: full level, the rise from the start and the fall towards
        // the end. At 2.5 ms it is 0.5. A part shorter than 10 ms never reaches full level: one of
        // 6 ms peaks at 0.6.
        const double edge = std::min({1.0, t / kRamp, (length - t) / kRamp});
        const double envelope = amp * std::max(0.0, edge) * std::exp(-decay * t);
        const double hz = hz0 + (hz1 - hz0) * (t / length);
        phase += 2.0 * M_PI * hz / rate;
        for (int c = 0; c < channels; ++c) {
            double v;
            if (hz0 < 0) {
                uint32_t& x = noise[c % 8];
                // A linear congruential step that relies on unsigned wrap-around at 2^32. Read as
                // signed and divided by 2^31, the state becomes a value from -1 to just below 1.
                x = x * 1664525u + 1013904223u;
                v = double(int32_t(x)) / 2147483648.0;
            } else {
                v = std::sin(phase);
            }
            // Added, not assigned, because parts may overlap. The sum may leave -1..1 here;
            // sndSynthesize clips it at the end.
            samples[(first + i) * size_t(channels) + size_t(c)] += float(envelope * v);
        }
    }
}

} // namespace

bool sndParseDescriptions(const std::string& text, std::vector<sSndDescription>& sounds,
                          std::string& error)
{
    for (const sDescLine& line : descLines(text)) {
        const std::vector<std::string>& t = line.tokens;
        if (t[0] == "sound") {
            sSndDescription s;
            double rate = 0, channels = 0;
            // Numbers are read as doubles, so the channel count must equal 1 or 2 exactly, while a
            // fractional rate is cut to a whole number below.
            if (t.size() != 5 || !descNumber(t[2], rate) || !descNumber(t[3], channels) ||
                !descNumber(t[4], s.seconds) || rate < 1000 || (channels != 1 && channels != 2) ||
                s.seconds <= 0) {
                error = descWhere(line.number) + "sound <path> <rate> <channels> <seconds>";
                return false;
            }
            s.path = t[1];
            s.rate = int(rate);
            s.channels = int(channels);
            sounds.push_back(s);
            continue;
        }
        if (sounds.empty()) {
            error = descWhere(line.number) + "a part before the first sound";
            return false;
        }
        // Parts are kept as plain tokens; their kind and numbers are checked only in
        // sndSynthesize, which needs partLines to name the line of a bad one.
        sounds.back().parts.push_back(t);
        sounds.back().partLines.push_back(line.number);
    }
    return true;
}

bool sndSynthesize(const sSndDescription& sound, std::vector<float>& samples, std::string& error)
{
    // The length is cut to whole frames before it is multiplied by the channels, so samples always
    // holds complete frames: 0.5 s at 22050 Hz in stereo is 11025 frames, 22050 values.
    samples.assign(size_t(sound.seconds * sound.rate) * size_t(sound.channels), 0.0f);
    for (size_t p = 0; p < sound.parts.size(); ++p) {
        const std::vector<std::string>& t = sound.parts[p];
        std::vector<double> v(t.size(), 0.0);
        bool ok = true;
        // A melody has numbers only in tokens 1 to 4, as notes start at token 5; in other kinds
        // every token after the first must be a number. v shares the token indices, so v[1] is the
        // start.
        const size_t numbers = t[0] == "melody" ? std::min<size_t>(t.size(), 5) : t.size();
        for (size_t i = 1; i < numbers; ++i)
            ok = ok && descNumber(t[i], v[i]);
        const std::string& kind = t[0];
        if (ok && kind == "tone" && (t.size() == 5 || t.size() == 6)) {
            addVoice(samples, sound.rate, sound.channels, v[1], v[2], v[3], v[3], v[4],
                     t.size() == 6 ? v[5] : 0.0);
        } else if (ok && kind == "sweep" && (t.size() == 6 || t.size() == 7)) {
            addVoice(samples, sound.rate, sound.channels, v[1], v[2], v[3], v[4], v[5],
                     t.size() == 7 ? v[6] : 0.0);
        } else if (ok && kind == "noise" && (t.size() == 4 || t.size() == 5)) {
            // The negative frequency is what makes addVoice produce noise.
            addVoice(samples, sound.rate, sound.channels, v[1], v[2], -1.0, -1.0, v[3],
                     t.size() == 5 ? v[4] : 0.0);
        } else if (ok && kind == "melody" && t.size() >= 6) {
            // The position comes from the token index, so a rest adds no voice but still takes its
            // beat. With start 1 and beat 0.5 the third note, i = 7, begins at 1 + 2 * 0.5 = 2 s.
            for (size_t i = 5; i < t.size() && ok; ++i) {
                double hz = 0;
                if (t[i] == "-")
                    continue;
                ok = noteHz(t[i], &hz);
                if (ok)
                    addVoice(samples, sound.rate, sound.channels, v[1] + double(i - 5) * v[2], v[2],
                             hz, hz, v[3], v[4]);
            }
        } else {
            ok = false;
        }
        if (!ok) {
            error = descWhere(sound.partLines[p]) + "bad part '" + kind + "'";
            return false;
        }
    }
    // Clipping waits until all parts are summed; clipping earlier would change how a later part
    // adds to or cancels a peak.
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return true;
}

bool sndMakeAll(const std::string& text, const std::string& root, std::vector<std::string>& written,
                std::string& error)
{
    std::vector<sSndDescription> sounds;
    if (!sndParseDescriptions(text, sounds, error))
        return false;
    for (const sSndDescription& s : sounds) {
        std::vector<float> samples;
        if (!sndSynthesize(s, samples, error))
            return false;
        const std::filesystem::path path = std::filesystem::path(root) / s.path;
        // With an error code the call does not throw on a file-system error; a path that cannot be
        // opened is then reported by the writer.
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        // The comparison is case-sensitive, so ".WAV" is refused.
        const std::string ext = path.extension().string();
        bool ok = false;
        if (ext == ".wav")
            ok = sndWriteWav(path.string(), samples, s.rate, s.channels, error);
        else if (ext == ".ogg")
            ok = sndWriteOgg(path.string(), samples, s.rate, s.channels, error);
        else
            error = s.path + ": the extension must be .wav or .ogg";
        if (!ok)
            return false;
        written.push_back(path.string());
    }
    return true;
}
