// WAV and Ogg Vorbis readers on files written into a fresh game folder.
#include "engine/base/cSingleton.h"
#include "engine/sound/CFileOGG.h"
#include "engine/sound/CFileWAV.h"
#include "soundFiles.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::string_literals;

// Fixture for the reader tests. File bytes are built in memory, written into the fixture's own
// folder, opened by a reader and read back, so each expectation compares against bytes the test
// itself made.
class ReaderTest : public ::testing::Test {
protected:
    void TearDown() override { appDestroySingletons(); }

    // Opens a WAV file holding bytes; the result of Open.
    int OpenWav(CFileWAV& reader, const std::string& bytes)
    {
        folder.Write("t.wav", bytes);
        return reader.Open("t.wav");
    }

    // The string is always bytes long, whatever the reader returns; that count goes out through
    // result. The buffer starts as 0x5A, not zero, so a tail the reader leaves untouched cannot
    // pass for the zero fill the tests expect.
    std::string Read(CFileSND& reader, int bytes, bool loop, int* result = nullptr)
    {
        std::string out(size_t(bytes), '\x5A');
        const int n = reader.Read(out.data(), bytes, loop);
        if (result)
            *result = n;
        return out;
    }

    TempWorkFolder folder;
};

// Byte i is (7 * i + seed) mod 256: 1, 8, 15 and so on for seed 1. As 7 is odd, the pattern
// repeats only after 256 bytes, so a read that starts a few bytes off compares unequal.
std::string dataOf(size_t n, int seed = 1)
{
    std::string out(n, 0);
    for (size_t i = 0; i < n; ++i)
        out[i] = char((i * 7 + size_t(seed)) & 0xFF);
    return out;
}

TEST_F(ReaderTest, WavLayoutsThatOpen)
{
    const std::string data = dataOf(400);
    const std::string fmt16 = riffChunk("fmt ", fmtBody(1, 2, 22050, 16));
    // Every layout carries the same 400 bytes, so only the chunks around them vary. The "junk"
    // chunk states 3 bytes but takes 4 in the file: the pad byte is not part of the stated size,
    // and a reader that skips just 3 looks for the next chunk id one byte early.
    struct Case {
        const char* what;
        std::string file;
        uint16_t channels, bits;
    } cases[] = {
        {"16-byte format chunk", riffWave(fmt16 + riffChunk("data", data)), 2, 16},
        {"18-byte format chunk with extra size",
         riffWave(riffChunk("fmt ", fmtBody(1, 2, 22050, 16, 0)) + riffChunk("data", data)), 2, 16},
        {"LIST chunk before data",
         riffWave(fmt16 + riffChunk("LIST", "INFOISFT\x06\0\0\0brask\0"s) +
                  riffChunk("data", data)),
         2, 16},
        {"odd-sized chunk with its pad byte",
         riffWave(fmt16 + riffChunk("junk", "abc") + std::string(1, '\0') +
                  riffChunk("data", data)),
         2, 16},
        {"8-bit", riffWave(riffChunk("fmt ", fmtBody(1, 1, 11025, 8)) + riffChunk("data", data)), 1,
         8},
        {"24-bit", riffWave(riffChunk("fmt ", fmtBody(1, 2, 48000, 24)) + riffChunk("data", data)),
         2, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileWAV reader;
        ASSERT_EQ(OpenWav(reader, c.file), 0);
        EXPECT_EQ(reader.GetFormat().formatTag, SND_FORMAT_PCM);
        EXPECT_EQ(reader.GetFormat().channels, c.channels);
        EXPECT_EQ(reader.GetFormat().bitsPerSample, c.bits);
        // The size is the data chunk's byte count, not rounded to whole frames: in the 24-bit
        // stereo case a frame is 6 bytes and 400 is no multiple of it.
        EXPECT_EQ(reader.GetDataSize(), data.size());
        int n = 0;
        EXPECT_EQ(Read(reader, int(data.size()), false, &n), data);
        EXPECT_EQ(n, int(data.size()));
    }
}

TEST_F(ReaderTest, WavLayoutsThatAreRefused)
{
    const std::string data = dataOf(64);
    const std::string fmt16 = riffChunk("fmt ", fmtBody(1, 1, 22050, 16));
    // Sizes that lie are the delicate cases. 0xFFFFFFF0 is -16 in a signed 32-bit integer, so a
    // reader that skips chunks with signed sizes would step backwards instead of failing. The RIFF
    // size of 20 ends inside the format chunk, before the data chunk is reached.
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"float samples",
         riffWave(riffChunk("fmt ", fmtBody(3, 1, 22050, 32)) + riffChunk("data", data))},
        {"not WAVE", "RIFF\x10\0\0\0AVI "s + fmt16 + riffChunk("data", data)},
        {"format chunk not first",
         riffWave(riffChunk("LIST", "INFO") + fmt16 + riffChunk("data", data))},
        {"no data chunk", riffWave(fmt16 + riffChunk("LIST", "INFO"))},
        {"data chunk past the RIFF size", riffWave(fmt16 + riffChunk("data", data), 20)},
        {"chunk size past the end", riffWave(fmt16 + riffChunk("LIST", "INFO", 0x7FFFFFF0))},
        {"chunk size past 2 GB",
         riffWave(fmt16 + riffChunk("LIST", "INFO", 0xFFFFFFF0), 0xFFFFFFFF)},
        {"cut in the header", "RIFF\x10\0\0\0WAV"s},
        {"cut in the format chunk", riffWave("fmt \x10\0\0\0\x01\0"s)},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileWAV reader;
        EXPECT_EQ(OpenWav(reader, c.file), 1);
        // A reader whose Open failed must still accept a Read call; with nothing requested it
        // returns 0.
        EXPECT_EQ(reader.Read(nullptr, 0, false), 0);
    }
    CFileWAV reader;
    // A missing file gives the same 1 as a malformed one, unlike the Ogg reader, which tells them
    // apart.
    EXPECT_EQ(reader.Open("missing.wav"), 1);
}

TEST_F(ReaderTest, WavReadsAtTheEndOfTheData)
{
    const std::string data = dataOf(1000);
    CFileWAV reader;
    ASSERT_EQ(OpenWav(reader, makeWav(1, 22050, 16, data)), 0);
    Read(reader, 700, false);
    int n = 0;
    std::string looped = Read(reader, 1000, true, &n); // 300 from the end, then the start
    EXPECT_EQ(n, 1000);
    EXPECT_EQ(looped, data.substr(700) + data.substr(0, 700));
    // The counter is a position in the data, not a running total: 700 + 1000 bytes were read, and
    // the wrap brings it back to 700.
    EXPECT_EQ(reader.GetBytesRead(), 700u);

    std::string plain = Read(reader, 1000, false, &n); // 300 left: 300 and 700 zero bytes
    EXPECT_EQ(n, 300);
    EXPECT_EQ(plain, data.substr(700) + std::string(700, '\0'));

    reader.Rewind();
    EXPECT_EQ(Read(reader, 1000, false, &n), data);
    // Many passes in one read.
    reader.Rewind();
    // 3000 bytes from 1000 bytes of data means the reader has to wrap repeatedly inside one call.
    std::string three = Read(reader, 3000, true, &n);
    EXPECT_EQ(n, 3000);
    EXPECT_EQ(three, data + data + data);
}

// The data chunk claims 1000 bytes but the file ends after 300. The RIFF size agrees with the
// claim: 4 for "WAVE", 24 for the format chunk and 8 + 1000 for the data chunk make 1036.
TEST_F(ReaderTest, WavShorterThanItsDataChunkClaims)
{
    const std::string data = dataOf(300);
    CFileWAV reader;
    ASSERT_EQ(OpenWav(reader, riffWave(riffChunk("fmt ", fmtBody(1, 1, 22050, 16)) +
                                           riffChunk("data", data, 1000),
                                       1036)),
              0);
    EXPECT_EQ(reader.GetDataSize(), 1000u);
    int n = 0;
    EXPECT_EQ(Read(reader, 1000, false, &n), data + std::string(700, '\0'));
    EXPECT_EQ(n, 300);
    reader.Rewind();
    // Looping wraps where the bytes really end, not at the claimed size: 300 + 300 + 200 = 800,
    // with no silence between passes.
    EXPECT_EQ(Read(reader, 800, true, &n), data + data + data.substr(0, 200));
    EXPECT_EQ(n, 800);
}

// With no data, wrapping can never yield a byte, so the looping read has to give up and fill with
// zeros. It reports all 500 bytes as delivered, while the plain read reports 0 for the same
// silence.
TEST_F(ReaderTest, LoopingReadOfEmptyDataGivesSilence)
{
    CFileWAV reader;
    // The RIFF size reaches past the empty data chunk, so the file opens.
    ASSERT_EQ(
        OpenWav(reader,
                riffWave(riffChunk("fmt ", fmtBody(1, 1, 22050, 16)) + riffChunk("data", ""), 100)),
        0);
    EXPECT_EQ(reader.GetDataSize(), 0u);
    int n = 0;
    EXPECT_EQ(Read(reader, 500, true, &n), std::string(500, '\0'));
    EXPECT_EQ(n, 500);
    EXPECT_EQ(Read(reader, 500, false, &n), std::string(500, '\0'));
    EXPECT_EQ(n, 0);
}

TEST_F(ReaderTest, OggMono22050)
{
    folder.Write("m.ogg", makeOgg(1, 22050, 22050));
    CFileOGG reader;
    // The file was written as m.ogg; names are matched without regard to case.
    ASSERT_EQ(reader.Open("M.OGG"), 0);
    const sSoundWaveFormat& f = reader.GetFormat();
    EXPECT_EQ(f.formatTag, SND_FORMAT_PCM);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.samplesPerSec, 22050u);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.blockAlign, 2);
    EXPECT_EQ(f.avgBytesPerSec, 44100u);
    // The size is that of the decoded 16-bit samples, 22050 frames * 2 bytes, not of the
    // compressed file.
    EXPECT_EQ(reader.GetDataSize(), 44100u);

    folder.Write("s.ogg", makeOgg(2, 44100, 4410));
    ASSERT_EQ(reader.Open("s.ogg"), 0); // Open closes the first file
    EXPECT_EQ(reader.GetFormat().channels, 2);
    EXPECT_EQ(reader.GetFormat().avgBytesPerSec, 176400u);
    EXPECT_EQ(reader.GetDataSize(), 4410u * 4);
}

TEST_F(ReaderTest, OggReadsAtTheEndOfTheData)
{
    folder.Write("m.ogg", makeOgg(1, 22050, 5000));
    CFileOGG reader;
    ASSERT_EQ(reader.Open("m.ogg"), 0);
    const int size = int(reader.GetDataSize());
    ASSERT_EQ(size, 10000);
    int n = 0;
    // Vorbis is lossy, so the source samples cannot serve as the expected bytes. One full decode
    // becomes the reference for the later reads, and the check for silence below keeps an all-zero
    // decode from passing.
    const std::string whole = Read(reader, size, false, &n);
    EXPECT_EQ(n, size);
    EXPECT_NE(whole, std::string(size_t(size), '\0'));

    reader.Rewind();
    Read(reader, size - 300, false);
    EXPECT_EQ(Read(reader, 1000, true, &n),
              whole.substr(size_t(size - 300)) + whole.substr(0, 700));
    EXPECT_EQ(n, 1000);
    EXPECT_EQ(reader.GetBytesRead(), 700u);

    reader.Rewind();
    Read(reader, size - 300, false);
    // The bytes match what the WAV reader gives at its end, but the count does not: WAV returns
    // the 300 real bytes, Ogg the full 1000. A short count therefore marks the end for WAV only.
    EXPECT_EQ(Read(reader, 1000, false, &n),
              whole.substr(size_t(size - 300)) + std::string(700, '\0'));
    EXPECT_EQ(n, 1000); // the silence counts
}

// Open returns 1 when the file is missing and 2 when it exists but is no usable Ogg Vorbis stream,
// be it a WAV under an .ogg name or a stream cut after 60 bytes.
TEST_F(ReaderTest, OggThatDoesNotOpen)
{
    CFileOGG reader;
    EXPECT_EQ(reader.Open("missing.ogg"), 1);
    folder.Write("w.ogg", makeWav(1, 22050, 16, dataOf(100)));
    EXPECT_EQ(reader.Open("w.ogg"), 2);
    std::string ogg = makeOgg(1, 22050, 2000);
    folder.Write("cut.ogg", ogg.substr(0, 60));
    EXPECT_EQ(reader.Open("cut.ogg"), 2);
    int n = -1;
    Read(reader, 100, true, &n);
    EXPECT_EQ(n, 100); // nothing open: silence, no hang
}

TEST_F(ReaderTest, ReaderByExtension)
{
    // The caller owns the reader it gets. The last extension decides, in any letter case; a bare
    // "wav" has none, and "x.wav.txt" counts as txt.
    std::unique_ptr<CFileSND> wav(sndCreateSoundFile("data\\snd\\A.WAV"));
    std::unique_ptr<CFileSND> ogg(sndCreateSoundFile("b.Ogg"));
    EXPECT_NE(dynamic_cast<CFileWAV*>(wav.get()), nullptr);
    EXPECT_NE(dynamic_cast<CFileOGG*>(ogg.get()), nullptr);
    for (const char* name : {"c.mp3", "wav", "x.wav.txt", "", "d."})
        EXPECT_EQ(sndCreateSoundFile(name), nullptr) << name;
    EXPECT_EQ(sndCreateSoundFile(nullptr), nullptr);
    // The base class opens nothing: Open reports failure and Close hands back its argument.
    CFileSND base;
    EXPECT_EQ(base.Open("a.wav"), 1);
    EXPECT_EQ(base.Close(7), 7);
}

} // namespace
