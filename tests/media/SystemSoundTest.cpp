/*
 * Feeds hand-built WAV files to readSystemSound and checks the samples, name and rate it returns,
 * or the reason it gives for refusing. WavFixture composes the bytes, and read() puts them in a
 * temporary file because the reader takes a path. Accepted files come out as 16-bit mono whatever
 * their own layout, while refused ones return nothing and leave a message in error_.
 */
#include "platform/media/SystemSound.h"

#include <gtest/gtest.h>

#include "WavFixture.h"
#include "foundation/TemporaryFolder.h"

namespace {

class SystemSoundTest : public ::testing::Test {
protected:
    // The file name matters only to tests that look at the sound's name; the others overwrite the
    // same fixture.wav. Clearing error_ first keeps the message of an earlier case from satisfying
    // a later one.
    std::optional<SystemSound> read(const std::string& bytes, const std::string& name = "fixture.wav") {
        WavFixture::write(folder_ / name, bytes);
        error_.clear();
        return readSystemSound(folder_ / name, error_);
    }

    TemporaryFolder folder_;
    std::string error_;
};

TEST_F(SystemSoundTest, ReadsMonoSixteenBitSamplesAndNamesTheSoundAfterItsFile) {
    WavFixture wav;
    // Includes both ends of the 16-bit range, so a slip in sign or byte order would show.
    wav.samples = WavFixture::pcm16({0, 1000, -1000, 32767, -32768});
    const auto sound = read(wav.bytes(), "popup.wav");
    ASSERT_TRUE(sound) << error_;
    EXPECT_EQ(sound->name, "popup");
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{0, 1000, -1000, 32767, -32768}));
}

TEST_F(SystemSoundTest, MixesStereoDownAndCentresEightBitSamples) {
    WavFixture stereo;
    stereo.channels = 2;
    // Stereo samples are interleaved, left then right, and each pair is averaged: (1000 + 3000) /
    // 2 = 2000 and (-400 + 400) / 2 = 0.
    stereo.samples = WavFixture::pcm16({1000, 3000, -400, 400});
    const auto mixed = read(stereo.bytes());
    ASSERT_TRUE(mixed) << error_;
    EXPECT_EQ(mixed->samples, (std::vector<int16_t>{2000, 0}));

    WavFixture eightBit;
    eightBit.bitsPerSample = 8;
    // Eight-bit WAV samples are unsigned with silence at 128. Taking 128 away and scaling by 256
    // turns 128 into 0, 255 into 32512 and 0 into -32768.
    eightBit.samples = std::string{char(128), char(255), char(0)};
    const auto centred = read(eightBit.bytes());
    ASSERT_TRUE(centred) << error_;
    EXPECT_EQ(centred->samples, (std::vector<int16_t>{0, 127 << 8, -128 << 8}));
}

TEST_F(SystemSoundTest, SkipsChunksItDoesNotKnowAndKeepsWhatATruncatedFileHolds) {
    WavFixture wav;
    const std::string listChunk = WavFixture::chunk("LIST", "odd");  // odd length: padded
    // The header promises 100 bytes but only 6 follow, so the reader has to stop at the end of the
    // file and keep those three samples. The LIST chunk before it gives its size as 3 yet takes up
    // 4 bytes; skipping only 3 would miss the start of the format chunk.
    const std::string data = "data" + WavFixture::little32(100) + WavFixture::pcm16({5, 6, 7});
    const auto sound = read(WavFixture::riff(listChunk + wav.formatChunk() + data));
    ASSERT_TRUE(sound) << error_;
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{5, 6, 7}));
}

TEST_F(SystemSoundTest, RefusesFilesItCannotPlayAndSaysWhy) {
    WavFixture compressed;
    compressed.encoding = 3;
    WavFixture surround;
    surround.channels = 6;
    WavFixture deep;
    deep.bitsPerSample = 24;
    WavFixture noRate;
    noRate.sampleRate = 0;
    WavFixture plain;
    struct Case {
        const char* what;
        std::string bytes;
        // A fragment looked for inside the message, so the wording around it can change freely.
        const char* reason;
    };
    // Each entry departs from a playable file in one respect. In the second, riff("") is the bare
    // 12-byte header, and offset 8 is where "WAVE" stands after the RIFF tag and the size.
    const Case cases[] = {
        {"empty file", "", "not a WAV file"},
        {"other RIFF kind", WavFixture::riff("").replace(8, 4, "AVI "), "not a WAV file"},
        {"float samples", compressed.bytes(), "not plain PCM"},
        {"six channels", surround.bytes(), "6 channels"},
        {"24-bit", deep.bytes(), "24-bit"},
        {"no rate", noRate.bytes(), "sample rate is 0"},
        {"data before format", WavFixture::riff(WavFixture::chunk("data", "ab") + plain.formatChunk()),
         "before their format"},
        {"no data", WavFixture::riff(plain.formatChunk()), "no samples"},
        {"short format", WavFixture::riff(WavFixture::chunk("fmt ", "abc")), "too short"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(read(c.bytes)) << c.what;
        EXPECT_NE(error_.find(c.reason), std::string::npos) << c.what << ": " << error_;
    }
}

TEST_F(SystemSoundTest, AMissingFileIsAnErrorNamingIt) {
    // Calls the reader directly, because read() would create the file first.
    EXPECT_FALSE(readSystemSound(folder_ / "none.wav", error_));
    EXPECT_NE(error_.find("none.wav"), std::string::npos) << error_;
}

}  // namespace
