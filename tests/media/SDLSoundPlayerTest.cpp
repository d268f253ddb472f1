#include "platform/media/SDLSoundPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "foundation/TemporaryFolder.h"

namespace {

// SDL's "disk" driver writes the mixed samples to a file, at the pace a real device would take them.
class SDLSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    }
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    static std::shared_ptr<const SystemSound> constant(int16_t value, size_t count) {
        auto sound = std::make_shared<SystemSound>();
        sound->name = "constant";
        sound->sampleRate = SDLSoundPlayer::kSampleRate;
        sound->samples.assign(count, value);
        return sound;
    }

    // The device's thread takes the samples in real time; a few hundred milliseconds at most here.
    static bool waitUntilQuiet(const SDLSoundPlayer& player) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (player.playingCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }

    std::vector<int16_t> written() const {
        std::ifstream in(output_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    TemporaryFolder folder_;
    std::string output_ = folder_ / "mixed.raw";
};

TEST_F(SDLSoundPlayerTest, OverlappingSoundsAddUpAndClipInsteadOfWrappingAround) {
    std::string error;
    auto player = SDLSoundPlayer::open(&error);
    ASSERT_TRUE(player) << error;
    // The device may take a buffer (512 samples) between the two: they still overlap for most of their
    // length.
    player->play(constant(30000, 3000));
    player->play(constant(30000, 3000));
    ASSERT_TRUE(waitUntilQuiet(*player));
    player.reset();  // closes the device, which flushes the file

    const std::vector<int16_t> samples = written();
    EXPECT_GE(std::count(samples.begin(), samples.end(), int16_t(32767)), 3000 - 512);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(),
                            [](int16_t s) { return s == 0 || s == 30000 || s == 32767; }));
}

TEST_F(SDLSoundPlayerTest, SoundsMadeAtAnotherRateKeepTheirLength) {
    auto player = SDLSoundPlayer::open();
    ASSERT_TRUE(player);
    auto sound = std::make_shared<SystemSound>();
    sound->sampleRate = SDLSoundPlayer::kSampleRate * 2;
    sound->samples.assign(4000, 500);
    player->play(sound);
    ASSERT_TRUE(waitUntilQuiet(*player));
    player.reset();

    const std::vector<int16_t> samples = written();
    EXPECT_EQ(std::count(samples.begin(), samples.end(), int16_t(500)), 2000);
}

TEST_F(SDLSoundPlayerTest, NoSoundDeviceMeansNoPlayerAndAReason) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    std::string error;
    EXPECT_FALSE(SDLSoundPlayer::open(&error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
