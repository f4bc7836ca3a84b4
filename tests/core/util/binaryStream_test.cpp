// Core::cBinaryStream: the encodings both ways, the signed length byte, bounded reads.
#include "core/util/cBinaryStream.h"
#include "engine/base/cSingleton.h"
#include "engine/files/fileApi.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Core::cBinaryStream;

class BinaryStream : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The stream is closed while the singletons still exist.
        stream.Close();
        appDestroySingletons();
    }
    // The bytes the write operations produce in a file.
    std::string Written(const std::function<void(cBinaryStream&)>& write)
    {
        // Closed before the file is read back, so the text returned is complete. Each call starts
        // a new out.bin.
        cBinaryStream out;
        out.AttachFile(fileOpen("out.bin", 2));
        write(out);
        out.Close();
        return work.Read("out.bin");
    }
    void OpenBytes(const std::string& bytes)
    {
        work.Write("in.bin", bytes);
        ASSERT_TRUE(stream.Open("in.bin"));
    }

    TempWorkFolder work;
    cBinaryStream stream;
};

TEST_F(BinaryStream, StringsWriteLengthBytesAndZeroAndReadBack)
{
    // The literal is split because a and b are hex digits and would otherwise join the \x02
    // escape. The explicit size keeps the closing 0. An empty string is a lone 0 byte without a
    // second one, and null writes nothing at all.
    EXPECT_EQ(Written([](cBinaryStream& s) { s.WriteString("ab"); }), std::string("\x02" "ab\0", 4));
    EXPECT_EQ(Written([](cBinaryStream& s) { s.WriteString(""); }), std::string("\0", 1));
    EXPECT_EQ(Written([](cBinaryStream& s) { s.WriteString(nullptr); }), "");

    OpenBytes(std::string("\x02" "ab\0" "\0", 5));
    EXPECT_STREQ(stream.ReadString(), "ab");
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_STREQ(stream.ReadString(), "");
    EXPECT_EQ(stream.Position(), 5);
    EXPECT_FALSE(stream.RanOut());
}

TEST_F(BinaryStream, LengthBytesFrom128AreEmptyStringsOfOneByte)
{
    // Read as a signed byte, 128 is -128. A negative length gives an empty string and uses up just
    // the length byte, so the x behind it is read next.
    for (const unsigned char length : {128, 200, 255}) {
        SCOPED_TRACE(int(length));
        OpenBytes(std::string(1, char(length)) + "xyz");
        EXPECT_STREQ(stream.ReadString(), "");
        EXPECT_EQ(stream.Position(), 1);
        EXPECT_EQ(stream.ReadByte(), 'x');
    }
}

TEST_F(BinaryStream, LongTextsAreWrittenAsTheirFirst127Bytes)
{
    // 127 is the largest length a signed byte can hold; a length of 200 would be read back as
    // negative. The int behind the text shows that the cut text and its length byte agree.
    const std::string text(200, 'q');
    const std::string bytes = Written([&](cBinaryStream& s) {
        s.WriteString(text.c_str());
        s.WriteInt(7);
    });
    ASSERT_EQ(bytes.size(), 1u + 127u + 1u + 4u);
    EXPECT_EQ(uint8_t(bytes[0]), 127);
    OpenBytes(bytes);
    EXPECT_EQ(std::string(stream.ReadString()), std::string(127, 'q'));
    EXPECT_EQ(stream.ReadInt(), 7) << "the rest of the file is read in step";
}

TEST_F(BinaryStream, NumbersPointsAndColoursRoundTrip)
{
    const std::string bytes = Written([](cBinaryStream& s) {
        s.WriteByte(0xAB);
        s.WriteInt(-2);
        s.WriteFloat(1.5f);
        s.WritePoint(gPoint{300, -40});
        s.WriteColor(0x80112233u); // A 0x80, R 0x11, G 0x22, B 0x33
    });
    // 1 + 4 + 4 + 8 + 4 = 21 bytes, numbers with the low byte first: 300 is 0x12C and becomes 2C
    // 01 00 00. The colour is stored as R, G, B, A, not in the order of its 32-bit value.
    EXPECT_EQ(bytes, std::string("\xAB" "\xFE\xFF\xFF\xFF" "\x00\x00\xC0\x3F"
                                 "\x2C\x01\x00\x00" "\xD8\xFF\xFF\xFF" "\x11\x22\x33\x80", 21));
    OpenBytes(bytes);
    EXPECT_EQ(stream.ReadByte(), 0xAB);
    EXPECT_EQ(stream.ReadInt(), -2);
    EXPECT_EQ(stream.ReadFloat(), 1.5f);
    gPoint p;
    stream.ReadPoint(&p);
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(p.y, -40);
    uint32_t color = 0;
    stream.ReadColor(&color);
    EXPECT_EQ(color, 0x80112233u);
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_FALSE(stream.RanOut());
}

TEST_F(BinaryStream, ReadsPastTheEndGiveZeroAndAreRemembered)
{
    OpenBytes(std::string("\x01\x02\x03", 3));
    // Three bytes are too few for an int. The result is 0, not a partial number, and the position
    // moves to the end, so the byte read after it finds nothing either.
    EXPECT_EQ(stream.ReadInt(), 0);
    EXPECT_TRUE(stream.RanOut());
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.ReadByte(), 0);

    // The length promises 5 bytes and 3 follow. Opening over a stream that is still open also
    // clears the mark left by the earlier read.
    OpenBytes(std::string("\x05" "abc", 4)); // a string whose bytes run out
    EXPECT_FALSE(stream.RanOut()) << "Open starts afresh";
    EXPECT_STREQ(stream.ReadString(), "");
    EXPECT_TRUE(stream.RanOut());

    // All three letters are there, yet without the closing 0 the text is given up and the result
    // is empty.
    OpenBytes(std::string("\x03" "abc", 4)); // the 0 byte after the text is missing
    EXPECT_STREQ(stream.ReadString(), "");
    EXPECT_TRUE(stream.RanOut());
}

TEST_F(BinaryStream, SetPositionMovesTheReadWithinTheSize)
{
    OpenBytes(std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
    // Positions are held between 0 and the size: -5 becomes 0 and 100 becomes 8. Standing at the
    // end is allowed; it is the read from there that counts as running out.
    stream.SetPosition(stream.Size() - 4);
    EXPECT_EQ(stream.ReadInt(), 2);
    stream.SetPosition(-5);
    EXPECT_EQ(stream.ReadInt(), 1);
    stream.SetPosition(100);
    EXPECT_EQ(stream.Position(), 8);
    EXPECT_EQ(stream.ReadByte(), 0);
    EXPECT_TRUE(stream.RanOut());
}

TEST_F(BinaryStream, OpenRefusesWhatItCannotRead)
{
    EXPECT_FALSE(stream.Open(nullptr));
    EXPECT_FALSE(stream.Open(""));
    EXPECT_FALSE(stream.Open("missing.bin"));
    // A file without bytes is refused just like a missing one, and no buffer is kept.
    work.Write("empty.bin", "");
    EXPECT_FALSE(stream.Open("empty.bin"));
    EXPECT_FALSE(stream.HasBuffer());
    EXPECT_EQ(stream.ReadInt(), 0) << "a stream without buffer reads nothing";

    // The refusals above leave the stream usable: a good file still opens in it.
    OpenBytes("abcd");
    EXPECT_EQ(stream.Size(), 4);
    stream.Close();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_FALSE(stream.HasBuffer());
}

TEST_F(BinaryStream, WritesWithoutFileDoNothing)
{
    // No file is attached, so the writes have nowhere to go and must neither fail nor create one.
    cBinaryStream s;
    s.WriteInt(1);
    s.WriteString("abc");
    s.WriteColor(1);
    EXPECT_FALSE(s.HasFile());
    EXPECT_FALSE(work.Exists("out.bin"));
}

} // namespace
