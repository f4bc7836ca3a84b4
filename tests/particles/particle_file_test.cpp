// Particle files: the writer's bytes read back equal; damaged or out-of-range files are refused
// by the reader and by the library's load (null).
#include "particleTestKit.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace ptest;

// Builds emitter descriptions, turns them into bytes, and checks that reader and writer agree on
// what is valid. Good data must come back equal field by field; bad data is made either by
// changing bytes at known offsets, for the reader, or by changing the description, for the writer.
// The emitter built here sets values that differ between neighbouring fields, such as a minimum
// and its maximum, so that two swapped fields show up. The last test sends the same bytes through
// the library's own load with a reader.
sEmitterDesc fullEmitter(const std::string& name)
{
    sEmitterDesc e;
    e.name = name;
    e.shape = SHAPE_RECTANGLE;
    e.blend = BLEND_ADDITIVE;
    e.texture = TEXTURE_STAR;
    e.textureSize = 48;
    e.shapeWidth = 30;
    e.shapeHeight = 12.5f;
    e.rate = 25;
    e.duration = 2;
    e.bursts = {{0, 10}, {1.5f, 3}};
    e.lifeMin = 0.5f;
    e.lifeMax = 1.25f;
    e.speedMin = 10;
    e.speedMax = 90;
    e.direction = -90;
    e.spread = 45;
    e.gravityX = 3;
    e.gravityY = 120;
    e.drag = 0.75f;
    e.sizeStart = 8;
    e.sizeEnd = 30;
    e.sizeVariance = 0.25f;
    e.angleMin = -10;
    e.angleMax = 10;
    e.spinMin = -90;
    e.spinMax = 45;
    e.colors = {{0, 0xFFFFFFFFu}, {0.5f, 0x80FF8000u}, {1, 0x00FF0000u}};
    e.cap = 300;
    return e;
}

void expectSameEmitter(const sEmitterDesc& a, const sEmitterDesc& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_EQ(a.blend, b.blend);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.textureSize, b.textureSize);
    // The two lists must name the same fields in the same order, as a failure reports just the
    // index: "float field 7" is speedMax. A new float field has to be added to both.
    const float fa[] = {a.shapeWidth, a.shapeHeight, a.rate,     a.duration, a.lifeMin,
                        a.lifeMax,    a.speedMin,    a.speedMax, a.direction, a.spread,
                        a.gravityX,   a.gravityY,    a.drag,     a.sizeStart, a.sizeEnd,
                        a.sizeVariance, a.angleMin,  a.angleMax, a.spinMin,  a.spinMax};
    const float fb[] = {b.shapeWidth, b.shapeHeight, b.rate,     b.duration, b.lifeMin,
                        b.lifeMax,    b.speedMin,    b.speedMax, b.direction, b.spread,
                        b.gravityX,   b.gravityY,    b.drag,     b.sizeStart, b.sizeEnd,
                        b.sizeVariance, b.angleMin,  b.angleMax, b.spinMin,  b.spinMax};
    // Exact equality is right here, since the values are stored and read without arithmetic.
    for (size_t i = 0; i < std::size(fa); ++i)
        EXPECT_EQ(fa[i], fb[i]) << "float field " << i;
    // The sizes must match before the loop indexes both lists; a failure leaves this helper but
    // not the test that called it.
    ASSERT_EQ(a.bursts.size(), b.bursts.size());
    for (size_t i = 0; i < a.bursts.size(); ++i) {
        EXPECT_EQ(a.bursts[i].time, b.bursts[i].time);
        EXPECT_EQ(a.bursts[i].count, b.bursts[i].count);
    }
    ASSERT_EQ(a.colors.size(), b.colors.size());
    for (size_t i = 0; i < a.colors.size(); ++i) {
        EXPECT_EQ(a.colors[i].time, b.colors[i].time);
        EXPECT_EQ(a.colors[i].argb, b.colors[i].argb);
    }
    EXPECT_EQ(a.cap, b.cap);
}

sParticleFileData twoEmitters()
{
    sParticleFileData file;
    file.seed = 0xC0FFEE;
    // The first record has bursts and three colour keys, the second has a single key, so the
    // reader must find the second record after one of variable length.
    file.emitters = {fullEmitter("First"), stillEmitter("Second")};
    return file;
}

TEST(ParticleFile, WrittenBytesReadBackEqual)
{
    const sParticleFileData file = twoEmitters();
    const std::vector<uint8_t> bytes = fileBytes(file);
    // Guards the four-byte look at the start, which would run past the end of a shorter result.
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "BPFX");

    sParticleFileData read;
    std::string error;
    ASSERT_TRUE(particlesReadFile(bytes.data(), bytes.size(), read, &error)) << error;
    EXPECT_EQ(read.seed, file.seed);
    ASSERT_EQ(read.emitters.size(), 2u);
    expectSameEmitter(read.emitters[0], file.emitters[0]);
    expectSameEmitter(read.emitters[1], file.emitters[1]);
}

TEST(ParticleFile, EveryTruncationIsRefused)
{
    const std::vector<uint8_t> bytes = fileBytes(twoEmitters());
    sParticleFileData read;
    // Stops one short of the full size, which is the length that must be accepted. The cut falls
    // once at each position, inside the header, a name, a list and the last field.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(particlesReadFile(bytes.data(), size, read, nullptr)) << size << " bytes";
    std::vector<uint8_t> longer = bytes;
    // Reading must end exactly at the last byte, so even a harmless zero after it is refused.
    longer.push_back(0);
    EXPECT_FALSE(particlesReadFile(longer.data(), longer.size(), read, nullptr))
        << "a byte after the last emitter";
}

// Bytes of a one-emitter file, changed at a field before it is read.
struct sDamage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
};

// Writes the value lowest byte first, whatever the host's order: 16385, or 0x4001, becomes 01 40
// 00 00. The caller must leave four bytes from the given position.
void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Each case breaks one field of a valid file. Limits are tried just outside their range, such as
// 33 emitters, 17 bursts, 9 colour keys and a cap of 16385, and the floats also as a NaN
// (0x7FC00000) and an infinity (0x7F800000).
TEST(ParticleFile, DamagedHeadersAndCountsAreRefused)
{
    sParticleFileData file;
    // The offsets below hold for a one-letter name and no bursts. A longer name or a burst would
    // shift the fields after it, and the cases would then damage something else.
    file.emitters = {stillEmitter("A")};
    const std::vector<uint8_t> good = fileBytes(file);
    // Layout of this file: header 16; name length at 16, name at 17; shape 18, blend 19,
    // texture 20, size 21..22; shape w 23, h 27, rate 31, duration 35; burst count 39; life
    // 40..47; ...; colour count at 40 + 16 * 4 = 104.
    const sDamage cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }},
        {"version", [](auto& b) { putU32(b, 4, 2); }},
        {"no emitters", [](auto& b) { putU32(b, 12, 0); }},
        {"33 emitters", [](auto& b) { putU32(b, 12, 33); }},
        {"huge emitter count", [](auto& b) { putU32(b, 12, 0xFFFFFFFFu); }},
        {"name length 0", [](auto& b) { b[16] = 0; }},
        {"name length 200", [](auto& b) { b[16] = 200; }},
        {"control character in the name", [](auto& b) { b[17] = 1; }},
        {"shape 4", [](auto& b) { b[18] = 4; }},
        {"blend 2", [](auto& b) { b[19] = 2; }},
        {"texture 6", [](auto& b) { b[20] = 6; }},
        {"texture size 2", [](auto& b) { b[21] = 2; }},
        {"texture size 1000", [](auto& b) { b[21] = 0xE8, b[22] = 3; }},
        {"rate not a number", [](auto& b) { putU32(b, 31, 0x7FC00000u); }},
        {"duration infinite", [](auto& b) { putU32(b, 35, 0x7F800000u); }},
        {"17 bursts", [](auto& b) { b[39] = 17; }},
        {"life 0", [](auto& b) { putU32(b, 40, 0); }},
        {"life min above max", [](auto& b) { putU32(b, 40, 0x42C80000u); }}, // 100 > 10
        {"no colour keys", [](auto& b) { b[104] = 0; }},
        {"9 colour keys", [](auto& b) { b[104] = 9; }},
        {"cap 0", [](auto& b) { putU32(b, b.size() - 4, 0); }},
        {"cap 16385", [](auto& b) { putU32(b, b.size() - 4, 16385); }},
    };
    sParticleFileData read;
    // The undamaged bytes must pass first, or the refusals below would prove nothing about the
    // changes.
    ASSERT_TRUE(particlesReadFile(good.data(), good.size(), read, nullptr));
    for (const sDamage& c : cases) {
        // A fresh copy for each case, so that damage doesn't add up.
        std::vector<uint8_t> bytes = good;
        c.change(bytes);
        std::string error;
        EXPECT_FALSE(particlesReadFile(bytes.data(), bytes.size(), read, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(ParticleFile, LimitsHoldForTheWriterToo)
{
    // The cases lean on fullEmitter's values: a burst at 2.5 is past its duration of 2, and a last
    // colour key at 0.25 falls behind the middle one at 0.5.
    const std::pair<const char*, std::function<void(sParticleFileData&)>> cases[] = {
        {"duplicate names", [](auto& f) { f.emitters[1].name = f.emitters[0].name; }},
        {"no emitters", [](auto& f) { f.emitters.clear(); }},
        {"33 emitters", [](auto& f) { f.emitters.resize(33, f.emitters[1]); }},
        {"burst after the duration", [](auto& f) { f.emitters[0].bursts[1].time = 2.5f; }},
        {"colour keys falling", [](auto& f) { f.emitters[0].colors[2].time = 0.25f; }},
        {"spread above 360", [](auto& f) { f.emitters[0].spread = 361; }},
        {"negative speed", [](auto& f) { f.emitters[0].speedMin = -1; }},
        {"name of 64 bytes", [](auto& f) { f.emitters[0].name = std::string(64, 'n'); }},
        {"size variance 2", [](auto& f) { f.emitters[0].sizeVariance = 2; }},
        {"gravity not a number",
         [](auto& f) { f.emitters[0].gravityY = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const auto& c : cases) {
        sParticleFileData file = twoEmitters();
        c.second(file);
        // Three known bytes stand in the output beforehand, so a writer that clears or fills it
        // before it has checked the data is caught.
        std::vector<uint8_t> bytes = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(particlesWriteFile(file, bytes, &error)) << c.first;
        EXPECT_EQ(bytes.size(), 3u) << c.first << ": refused, bytes unchanged";
        EXPECT_FALSE(error.empty()) << c.first;
    }
}

TEST(ParticleFile, DuplicateNamesInTheBytesAreRefused)
{
    sParticleFileData file;
    // The writer refuses equal names, so two names one letter apart are written and made equal in
    // the bytes.
    file.emitters = {stillEmitter("Same"), stillEmitter("Sane")};
    std::vector<uint8_t> bytes = fileBytes(file);
    // With equal records, the second starts halfway through what follows the 16-byte header.
    const size_t second = 16 + (bytes.size() - 16) / 2; // both records have the same length
    // Confirms the offset: a record begins with its name's length, and "Sane" has 4 bytes.
    ASSERT_EQ(bytes[second], 4);
    // The letters sit at second + 1 to second + 4, so second + 3 is the 'n' and "Sane" becomes
    // "Same".
    bytes[second + 3] = 'm';
    sParticleFileData read;
    EXPECT_FALSE(particlesReadFile(bytes.data(), bytes.size(), read, nullptr));
}

TEST(ParticleFile, LibraryLoadsThroughSeekTellReadAndAnswersNullWhenRefused)
{
    cFakeDevice device;
    cParticleLibrary library;
    library.SetDevice(&device, 0);

    cMemoryReader good(fileBytes(twoEmitters()));
    IParticleFile* file = library.LoadPyroFile(&good);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetEmitterCount(), 2);
    EXPECT_STREQ(file->GetEmitter(0)->GetName(), "First");
    EXPECT_STREQ(file->GetEmitter(1)->GetName(), "Second");
    // The index just past the last emitter and a negative one both answer null rather than reading
    // outside the list.
    EXPECT_EQ(file->GetEmitter(2), nullptr);
    EXPECT_EQ(file->GetEmitter(-1), nullptr);
    file->Release(1);

    std::vector<uint8_t> damaged = fileBytes(twoEmitters());
    // Damages the second letter of the magic, so the load has to compare more than the first byte.
    damaged[1] = 'Q';
    cMemoryReader bad(damaged);
    EXPECT_EQ(library.LoadPyroFile(&bad), nullptr);
    cMemoryReader empty({});
    EXPECT_EQ(library.LoadPyroFile(&empty), nullptr) << "a reader over no file: size 0";
    EXPECT_EQ(library.LoadPyroFile(nullptr), nullptr);
}

} // namespace
