// Demo particle files from their text descriptions.
#include "tools/demodata/particleDescription.h"

#include "tools/demodata/descText.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace {

using PyroParticles::sEmitterDesc;

bool particleColour(const std::string& s, uint32_t& argb)
{
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end)
        return false;
    // The text puts alpha last but the result wants it in the top byte. Six digits get an opaque
    // alpha; with eight, the low byte moves up and the rest moves down: #11223380 becomes
    // 0x80112233.
    if (s.size() == 7)
        argb = 0xFF000000u | uint32_t(v);
    else
        argb = uint32_t(v & 0xFF) << 24 | uint32_t(v >> 8);
    return true;
}

bool particleNumber(const std::string& token, float& value)
{
    double v = 0;
    if (!descNumber(token, v))
        return false;
    value = static_cast<float>(v);
    return true;
}

// Numbers from the tokens after the keyword: at least least, at most count.
bool particleNumbers(const sDescLine& line, float* out, size_t least, size_t count)
{
    // The keyword is not counted. Places in out beyond the given numbers keep what the caller put
    // there, which is how optional values get their defaults.
    const size_t given = line.tokens.size() - 1;
    if (given < least || given > count)
        return false;
    for (size_t i = 0; i < given; ++i)
        if (!particleNumber(line.tokens[i + 1], out[i]))
            return false;
    return true;
}

// The value of a word of one of the tables below.
bool particleWord(const std::map<std::string, uint8_t>& table, const std::string& token,
                  uint8_t& value)
{
    const auto at = table.find(token);
    if (at == table.end())
        return false;
    value = at->second;
    return true;
}

const std::map<std::string, uint8_t> kParticleShapes = {
    {"point", PyroParticles::SHAPE_POINT},
    {"line", PyroParticles::SHAPE_LINE},
    {"rectangle", PyroParticles::SHAPE_RECTANGLE},
    {"circle", PyroParticles::SHAPE_CIRCLE},
};
const std::map<std::string, uint8_t> kParticleTextures = {
    {"disc", PyroParticles::TEXTURE_DISC},   {"softdisc", PyroParticles::TEXTURE_SOFT_DISC},
    {"ring", PyroParticles::TEXTURE_RING},   {"spark", PyroParticles::TEXTURE_SPARK},
    {"square", PyroParticles::TEXTURE_SQUARE}, {"star", PyroParticles::TEXTURE_STAR},
};
const std::map<std::string, uint8_t> kParticleBlends = {
    {"alpha", PyroParticles::BLEND_ALPHA},
    {"additive", PyroParticles::BLEND_ADDITIVE},
};

// The two values a pair key sets ({min, max} and the like); nulls for another key.
std::pair<float*, float*> particlePair(sEmitterDesc& e, const std::string& key)
{
    // The table is built anew on each call because its pointers lead into this particular emitter.
    // A further key with two plain values needs only an entry here.
    const struct {
        const char* key;
        float* first;
        float* second;
    } pairs[] = {
        {"life", &e.lifeMin, &e.lifeMax},       {"speed", &e.speedMin, &e.speedMax},
        {"direction", &e.direction, &e.spread}, {"gravity", &e.gravityX, &e.gravityY},
        {"angle", &e.angleMin, &e.angleMax},    {"spin", &e.spinMin, &e.spinMax},
    };
    for (const auto& p : pairs)
        if (key == p.key)
            return {p.first, p.second};
    return {nullptr, nullptr};
}

// One emitter line; false with the reason in error.
bool particleEmitterLine(const sDescLine& line, sEmitterDesc& e, std::string& error)
{
    const std::vector<std::string>& t = line.tokens;
    const std::string& key = t[0];
    // Starts at zero so that values a line leaves out, such as the height of a circle or the size
    // variance, are stored as 0.
    float n[4] = {0, 0, 0, 0};
    // The branches store their values even when ok turns false. That does no harm, since the
    // parser then drops everything it has read and the caller's list is not changed.
    bool ok = true;
    if (key == "shape") {
        ok = t.size() >= 2 && particleWord(kParticleShapes, t[1], e.shape);
        // A rectangle takes width and height, a point nothing, a line or circle one size. This
        // reads the shape just stored; after an unknown word ok is already false, and the count no
        // longer matters.
        const size_t sizes = e.shape == PyroParticles::SHAPE_RECTANGLE ? 2
                             : e.shape == PyroParticles::SHAPE_POINT   ? 0
                                                                       : 1;
        ok = ok && t.size() == 2 + sizes;
        for (size_t i = 0; ok && i < sizes; ++i)
            ok = particleNumber(t[2 + i], n[i]);
        e.shapeWidth = n[0];
        e.shapeHeight = n[1];
    } else if (key == "texture") {
        int size = 0;
        // The limits come from the particle library, and the range test precedes the narrowing to
        // 16 bits below.
        ok = t.size() == 3 && particleWord(kParticleTextures, t[1], e.texture) &&
             descInt(t[2], size, PyroParticles::kMinTextureSize, PyroParticles::kMaxTextureSize);
        e.textureSize = static_cast<uint16_t>(size);
    } else if (key == "blend") {
        ok = t.size() == 2 && particleWord(kParticleBlends, t[1], e.blend);
    } else if (key == "rate") {
        ok = particleNumbers(line, &e.rate, 1, 1);
    } else if (key == "duration") {
        ok = particleNumbers(line, &e.duration, 1, 1);
    } else if (key == "burst") {
        int count = 0;
        // A burst line gives a time and then a count. Each such line adds another burst, whereas
        // keys with a single value overwrite the earlier one.
        ok = t.size() == 3 && particleNumber(t[1], n[0]) &&
             descInt(t[2], count, 1, PyroParticles::kMaxParticles);
        e.bursts.push_back({n[0], uint32_t(count)});
    } else if (const auto pair = particlePair(e, key); pair.first) {
        ok = particleNumbers(line, n, 2, 2);
        *pair.first = n[0];
        *pair.second = n[1];
    } else if (key == "drag") {
        ok = particleNumbers(line, &e.drag, 1, 1);
    } else if (key == "size") {
        // The third number is optional: "size 4 1" leaves the variance at 0.
        ok = particleNumbers(line, n, 2, 3);
        e.sizeStart = n[0];
        e.sizeEnd = n[1];
        e.sizeVariance = n[2];
    } else if (key == "color") {
        uint32_t argb = 0;
        // Colour lines add up like bursts, each giving a position and a colour.
        ok = t.size() == 3 && particleNumber(t[1], n[0]) && particleColour(t[2], argb);
        e.colors.push_back({n[0], argb});
    } else if (key == "cap") {
        int cap = 0;
        ok = t.size() == 2 && descInt(t[1], cap, 1, PyroParticles::kMaxParticles);
        e.cap = uint32_t(cap);
    } else {
        error = descWhere(line.number) + "unknown key '" + key + "'";
        return false;
    }
    if (!ok)
        error = descWhere(line.number) + "bad values for '" + key + "'";
    return ok;
}

// Runs once a file's last line has been read, since only then is it known whether an emitter got
// colours and whether the file as a whole is valid. number is the line of the 'file' keyword, so
// errors about the whole file point there.
bool particleFinishFile(sParticleDescription& d, int number, std::string& error)
{
    // An emitter without a color line becomes opaque white; the default has to be filled in before
    // the check below.
    for (sEmitterDesc& e : d.file.emitters)
        if (e.colors.empty())
            e.colors.push_back({0.0f, 0xFFFFFFFFu});
    std::string why;
    if (!PyroParticles::particlesCheckFile(d.file, &why)) {
        error = descWhere(number) + d.path + ": " + why;
        return false;
    }
    return true;
}

} // namespace

bool particleParseDescriptions(const std::string& text, std::vector<sParticleDescription>& files,
                               std::string& error)
{
    // Collects the result apart from files, which is replaced only after the last file has passed
    // its check.
    std::vector<sParticleDescription> made;
    int fileLine = 0;
    for (const sDescLine& line : descLines(text)) {
        const std::string& key = line.tokens[0];
        if (key == "file") {
            // A new 'file' line is what ends the previous file; the last one has no successor and
            // is finished after the loop.
            if (!made.empty() && !particleFinishFile(made.back(), fileLine, error))
                return false;
            double seed = 0;
            // The range tests must come before the cast, because converting a double outside the
            // range of uint32_t is undefined. The final comparison then rejects fractions: 1.5
            // becomes 1 and no longer matches.
            if (line.tokens.size() != 3 || !descNumber(line.tokens[2], seed) || seed < 0 ||
                seed > 4294967295.0 || seed != static_cast<double>(static_cast<uint32_t>(seed))) {
                error = descWhere(line.number) + "file <path> <seed> expected";
                return false;
            }
            made.push_back(sParticleDescription{line.tokens[1], {}});
            made.back().file.seed = static_cast<uint32_t>(seed);
            fileLine = line.number;
        } else if (made.empty()) {
            error = descWhere(line.number) + "a 'file' line must come first";
            return false;
        } else if (key == "emitter") {
            if (line.tokens.size() != 2) {
                error = descWhere(line.number) + "emitter <name> expected";
                return false;
            }
            made.back().file.emitters.emplace_back();
            made.back().file.emitters.back().name = line.tokens[1];
        } else if (made.back().file.emitters.empty()) {
            error = descWhere(line.number) + "an 'emitter' line must come first";
            // From here on each line belongs to the newest emitter of the newest file, so the
            // order file, emitter, keys is required.
            return false;
        } else if (!particleEmitterLine(line, made.back().file.emitters.back(), error)) {
            return false;
        }
    }
    if (made.empty()) {
        error = "no 'file' line";
        return false;
    }
    if (!particleFinishFile(made.back(), fileLine, error))
        return false;
    files = std::move(made);
    return true;
}

bool particleMakeAll(const std::string& text, const std::string& root,
                     std::vector<std::string>& written, std::string& error)
{
    std::vector<sParticleDescription> files;
    // The whole text is parsed and checked before anything is written, so a mistake in the last
    // file leaves the disk untouched.
    if (!particleParseDescriptions(text, files, error))
        return false;
    for (const sParticleDescription& d : files) {
        std::vector<uint8_t> bytes;
        // The bytes are made in memory first, so a file that cannot be encoded does not truncate
        // an existing one. Files written earlier in the loop remain, and written lists them.
        if (!PyroParticles::particlesWriteFile(d.file, bytes, &error))
            return false;
        const std::filesystem::path path = std::filesystem::path(root) / d.path;
        std::error_code ec;
        // The error code is not examined: without its folder the stream does not open, and the
        // test after the write reports that.
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
        written.push_back(path.string());
    }
    return true;
}
