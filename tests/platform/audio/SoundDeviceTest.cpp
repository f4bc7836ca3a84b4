// Buffer creation rules, the wave-format record, primary format, controls and their ranges.
#include <cstddef>

#include "SoundTestKit.h"

namespace {

// A format chunk of 16 bytes can be copied straight onto the start of the record, which requires
// the fields to lie in file order without gaps. The numbers are little-endian: 0x22 0x56 reads as
// 0x5622, which is 22050.
TEST(SoundWaveFormat, ReadsTheSixteenBytesOfAFormatChunkInPlace)
{
    // "fmt " payload of a 22050 Hz mono 16-bit PCM file, as stored on disk.
    const uint8_t chunk[16] = {0x01, 0x00, 0x01, 0x00, 0x22, 0x56, 0x00, 0x00,
                               0x44, 0xAC, 0x00, 0x00, 0x02, 0x00, 0x10, 0x00};
    // The copy fills 16 of the 18 bytes, so the rest is zeroed first.
    sSoundWaveFormat f{};
    std::memcpy(&f, chunk, sizeof(chunk));
    EXPECT_EQ(sizeof(sSoundWaveFormat), 18u);
    EXPECT_EQ(f.formatTag, SND_FORMAT_PCM);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.samplesPerSec, 22050u);
    EXPECT_EQ(f.avgBytesPerSec, 44100u);
    EXPECT_EQ(f.blockAlign, 2);
    EXPECT_EQ(f.bitsPerSample, 16);
    sSoundWaveFormat made = osSoundPcmFormat(1, 22050, 16);
    // extraSize is not part of the 16 bytes, so it is cleared on both sides before the whole
    // records are compared.
    made.extraSize = f.extraSize = 0;
    EXPECT_EQ(std::memcmp(&made, &f, sizeof(f)), 0);
}

// One description and the answer CreateBuffer must give; the text in what names the case when a
// check fails.
struct sDescCase {
    const char* what;
    sSoundBufferDesc desc;
    eSndResult result;
};

// Starts from a valid stereo 16-bit format and lets change alter a field. The derived fields are
// not recomputed, so the record may contradict itself, as the block align case needs.
sSoundWaveFormat formatWith(void (*change)(sSoundWaveFormat&))
{
    sSoundWaveFormat f = osSoundPcmFormat(2, 44100, 16);
    change(f);
    return f;
}

class CreateBufferRule : public PullDeviceTest, public ::testing::WithParamInterface<sDescCase> {};

TEST_P(CreateBufferRule, AnswersAsExpected)
{
    const sDescCase& c = GetParam();
    // The pointer starts as a non-null dummy that is never dereferenced. A refused call must
    // overwrite it with null, which a null start could not show.
    ISoundBuffer* b = reinterpret_cast<ISoundBuffer*>(0x1);
    eSndResult r = dev->CreateBuffer(c.desc, &b);
    EXPECT_EQ(r, c.result) << c.what;
    // A buffer that was created joins the fixture's list, while a refused one must leave nothing
    // behind for the caller to hold.
    if (r == SND_OK)
        buffers.push_back(b);
    else
        EXPECT_EQ(b, nullptr) << c.what;
}

const uint32_t kEngineFlags = 0x80E0 | SND_BUF_STATIC | SND_BUF_LOCSOFTWARE;

// The accepted cases sit on the edges of the rules. A stereo 16-bit frame is 4 bytes, so 4 bytes
// pass, 3 are refused, and 7 pass although the last frame is incomplete. Rates from 100 to 200000
// pass, and 99 and 200001 do not. A bad size or the primary flag answers INVALIDPARAM, a bad
// format BADFORMAT. The block align case claims 2 bytes where 2 channels of 16 bits need 4.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, CreateBufferRule,
    ::testing::Values(
        sDescCase{"static stereo 16", {kEngineFlags, 4000, osSoundPcmFormat(2, 44100, 16)}, SND_OK},
        sDescCase{"streaming mono 8",
                  {0x80E0 | SND_BUF_GETCURRENTPOSITION2, 131072, osSoundPcmFormat(1, 8000, 8)},
                  SND_OK},
        sDescCase{"one frame", {0, 4, osSoundPcmFormat(2, 44100, 16)}, SND_OK},
        sDescCase{"partial last frame", {0, 7, osSoundPcmFormat(2, 44100, 16)}, SND_OK},
        sDescCase{"lowest rate", {0, 8, osSoundPcmFormat(1, 100, 16)}, SND_OK},
        sDescCase{"highest rate", {0, 8, osSoundPcmFormat(1, 200000, 16)}, SND_OK},
        sDescCase{"below one frame", {0, 3, osSoundPcmFormat(2, 44100, 16)}, SND_ERR_INVALIDPARAM},
        sDescCase{"too large",
                  {0, SND_BUFFER_MAX_BYTES + 1, osSoundPcmFormat(1, 44100, 8)},
                  SND_ERR_INVALIDPARAM},
        sDescCase{"primary",
                  {SND_BUF_PRIMARY, 4000, osSoundPcmFormat(2, 44100, 16)},
                  SND_ERR_INVALIDPARAM},
        sDescCase{"float tag",
                  {0, 400, formatWith([](sSoundWaveFormat& f) { f.formatTag = 3; })},
                  SND_ERR_BADFORMAT},
        sDescCase{"24 bits", {0, 600, osSoundPcmFormat(2, 44100, 24)}, SND_ERR_BADFORMAT},
        sDescCase{"no channels",
                  {0, 400, formatWith([](sSoundWaveFormat& f) { f.channels = 0; })},
                  SND_ERR_BADFORMAT},
        sDescCase{"3 channels", {0, 600, osSoundPcmFormat(3, 44100, 16)}, SND_ERR_BADFORMAT},
        sDescCase{"rate 99", {0, 400, osSoundPcmFormat(1, 99, 16)}, SND_ERR_BADFORMAT},
        sDescCase{"rate 200001", {0, 400, osSoundPcmFormat(1, 200001, 16)}, SND_ERR_BADFORMAT},
        sDescCase{"wrong block align",
                  {0, 400, formatWith([](sSoundWaveFormat& f) { f.blockAlign = 2; })},
                  SND_ERR_BADFORMAT}));

TEST_F(PullDeviceTest, CreateBufferNeedsAnOutPointer)
{
    // The description itself is acceptable, so the null pointer is the only ground for refusal.
    sSoundBufferDesc desc{0, 100, osSoundPcmFormat(1, 44100, 16)};
    EXPECT_EQ(dev->CreateBuffer(desc, nullptr), SND_ERR_INVALIDPARAM);
}

TEST_F(PullDeviceTest, PrimaryFormatIsTheMixFormatOnly)
{
    EXPECT_EQ(dev->SetPrimaryFormat(osSoundPcmFormat(2, 44100, 16)), SND_OK);
    // Each refused format differs from the mix format in a single field: the rate, the channels or
    // the sample size.
    EXPECT_EQ(dev->SetPrimaryFormat(osSoundPcmFormat(2, 48000, 16)), SND_ERR_BADFORMAT);
    EXPECT_EQ(dev->SetPrimaryFormat(osSoundPcmFormat(1, 44100, 16)), SND_ERR_BADFORMAT);
    EXPECT_EQ(dev->SetPrimaryFormat(osSoundPcmFormat(2, 44100, 8)), SND_ERR_BADFORMAT);
    EXPECT_EQ(dev->SetCooperativeLevel(SND_COOP_PRIORITY), SND_OK);
    EXPECT_EQ(dev->SetCooperativeLevel(SND_COOP_NORMAL), SND_OK);
    EXPECT_EQ(dev->SetCooperativeLevel(7), SND_ERR_INVALIDPARAM);
}

TEST_F(PullDeviceTest, ControlsNeedTheirFlags)
{
    ISoundBuffer* b = make(1, 22050, 16, 100, 0);
    int32_t v = 0;
    uint32_t hz = 0;
    // The values are within range, so the answer comes from the missing flag and not from the
    // argument. Reading a control needs the flag just as setting it does.
    EXPECT_EQ(b->SetVolume(-100), SND_ERR_CONTROLUNAVAIL);
    EXPECT_EQ(b->GetVolume(&v), SND_ERR_CONTROLUNAVAIL);
    EXPECT_EQ(b->SetPan(100), SND_ERR_CONTROLUNAVAIL);
    EXPECT_EQ(b->GetPan(&v), SND_ERR_CONTROLUNAVAIL);
    EXPECT_EQ(b->SetFrequency(11025), SND_ERR_CONTROLUNAVAIL);
    EXPECT_EQ(b->GetFrequency(&hz), SND_ERR_CONTROLUNAVAIL);
    // The flags work one by one: the volume flag opens the volume and leaves pan closed.
    ISoundBuffer* volumeOnly = make(1, 22050, 16, 100, SND_BUF_CTRLVOLUME);
    EXPECT_EQ(volumeOnly->SetVolume(-100), SND_OK);
    EXPECT_EQ(volumeOnly->SetPan(100), SND_ERR_CONTROLUNAVAIL);
}

TEST_F(PullDeviceTest, ControlsKeepTheirRangesAndReportTheirValues)
{
    ISoundBuffer* b = make(1, 22050, 16, 100);
    // Starting at 1 proves that GetVolume really wrote the 0 read back.
    int32_t v = 1;
    uint32_t hz = 0;
    EXPECT_EQ(b->GetVolume(&v), SND_OK);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(b->GetFrequency(&hz), SND_OK);
    EXPECT_EQ(hz, 22050u);

    // Volume runs from -10000 to 0, so it can only attenuate. Out-of-range values are refused, not
    // clamped.
    EXPECT_EQ(b->SetVolume(-10001), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->SetVolume(1), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->SetVolume(-10000), SND_OK);
    EXPECT_EQ(b->GetVolume(&v), SND_OK);
    EXPECT_EQ(v, -10000);

    // Pan runs to both sides of 0, and 10001 is too far in either direction.
    EXPECT_EQ(b->SetPan(10001), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->SetPan(-10001), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->SetPan(-512), SND_OK);
    EXPECT_EQ(b->GetPan(&v), SND_OK);
    EXPECT_EQ(v, -512);

    // The limits for SetFrequency are the same 100 to 200000 that CreateBuffer accepts as a
    // buffer's own rate.
    EXPECT_EQ(b->SetFrequency(99), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->SetFrequency(200001), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->SetFrequency(200000), SND_OK);
    EXPECT_EQ(b->GetFrequency(&hz), SND_OK);
    EXPECT_EQ(hz, 200000u);
    // This value stands for the rate the buffer was created with, so GetFrequency must answer
    // 22050 and not the constant itself.
    EXPECT_EQ(b->SetFrequency(SND_FREQUENCY_ORIGINAL), SND_OK);
    EXPECT_EQ(b->GetFrequency(&hz), SND_OK);
    EXPECT_EQ(hz, 22050u);
    EXPECT_EQ(b->GetVolume(nullptr), SND_ERR_INVALIDPARAM);
}

TEST(SoundDeviceCreate, UnknownDriverIsRefusedWithAReason)
{
    std::string error;
    // Without a device the text in error is all the caller has to explain the failure, so it must
    // not be empty.
    EXPECT_EQ(osCreateSoundDevice(static_cast<eSndDriver>(7), &error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
