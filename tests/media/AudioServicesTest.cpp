/*
 * Follows a sound from its bundled WAV file to an ID, and from the ID to the player or the
 * vibration handler. AudioServices is used through static calls, so the fixture resets it around
 * each test and installs a recorder as its player. Tests obtain IDs from make(), play them, and
 * compare the recorder's list of names, or a counter raised by the vibration handler, with what
 * they asked for. One test also reads the bundled files directly to hold them to limits on length
 * and loudness.
 */
#include "platform/media/AudioServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "WavFixture.h"
#include "foundation/TemporaryFolder.h"
#include "platform/foundation/Resources.h"

namespace {

// Base names without folder or extension. A name added here must resolve to a WAV file in the
// sounds folder and is then held to the rate, length and loudness limits of the first test.
const char* const kBundledSounds[] = {
    "pet",        "buy",        "sell",       "close", "popup",    "itemfound", "powerup",  "startup",
    "battlelost", "battlewon",  "battlerun",  "hit0",  "hit1",     "hit2",      "hit3",     "hit4",
    "flyattack0", "flyattack1", "flyattack2", "spell", "spellhit", "levelup0",  "levelup1",
};

class AudioServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioServices::resetForTests();
        AudioServices::setPlayer(recorder_);
    }
    void TearDown() override { AudioServices::resetForTests(); }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed load
    // is reported with its name and reason, and the test goes on with 0, an ID that is expected to
    // play nothing.
    SystemSoundID make(const std::string& name) {
        std::string error;
        const auto id = AudioServices::createSystemSoundID(pathForResource(name, "wav", "sounds"), &error);
        EXPECT_TRUE(id) << name << ": " << error;
        return id.value_or(0);
    }

    // Shared with AudioServices, so a test can still read the list after it has taken the player
    // away.
    std::shared_ptr<RecordingSoundPlayer> recorder_ = std::make_shared<RecordingSoundPlayer>();
};

TEST_F(AudioServicesTest, EveryBundledSoundIsAShortQuietMonoSound) {
    std::set<SystemSoundID> ids;
    for (const char* name : kBundledSounds) {
        std::string error;
        const auto sound = readSystemSound(pathForResource(name, "wav", "sounds"), error);
        ASSERT_TRUE(sound) << name << ": " << error;
        EXPECT_EQ(sound->sampleRate, 22050) << name;
        // The sound is mono, so one sample is one step in time: at 22050 Hz the limits below mean
        // 2205 to 26460 samples.
        const double seconds = double(sound->samples.size()) / sound->sampleRate;
        EXPECT_GE(seconds, 0.1) << name;
        EXPECT_LE(seconds, 1.2) << name;
        // Silent at both ends, so starting and stopping never clicks; well below full scale.
        EXPECT_EQ(sound->samples.front(), 0) << name;
        EXPECT_EQ(sound->samples.back(), 0) << name;
        const auto [low, high] = std::minmax_element(sound->samples.begin(), sound->samples.end());
        // Both extremes become int so that std::max gets two arguments of one type, and so that
        // -32768 can be negated. The limit works out as 196602 / 10 = 19660, and the peak must
        // stay below it.
        EXPECT_LT(std::max(-int(*low), int(*high)), 32767 * 6 / 10) << name;
        ids.insert(make(name));
    }
    // The set drops duplicates, so equal sizes mean that the 23 names got 23 different IDs.
    EXPECT_EQ(ids.size(), std::size(kBundledSounds));
    // The vibration ID is reserved: a sound that received it could not be told apart from a
    // request to shake.
    EXPECT_EQ(ids.count(kSystemSoundID_Vibrate), 0u);
}

TEST_F(AudioServicesTest, PlaysAndVibratesInTheOrderAsked) {
    const SystemSoundID popup = make("popup");
    const SystemSoundID hit = make("hit3");
    int shakes = 0;
    AudioServices::setVibrationHandler([&] { ++shakes; });

    AudioServices::playSystemSound(popup);
    AudioServices::playSystemSound(kSystemSoundID_Vibrate);
    AudioServices::playSystemSound(hit);
    AudioServices::playSystemSound(popup);

    // A vibration shows up twice, as an entry in the player's list and as a call to the handler.
    EXPECT_EQ(recorder_->played(), (std::vector<std::string>{"popup", "vibrate", "hit3", "popup"}));
    EXPECT_EQ(shakes, 1);
}

TEST_F(AudioServicesTest, UnknownIdsAndMissingFilesPlayNothing) {
    EXPECT_EQ(pathForResource("nosuchsound", "wav", "sounds"), "");
    std::string error;
    EXPECT_FALSE(AudioServices::createSystemSoundID("", &error));
    EXPECT_FALSE(error.empty());

    AudioServices::playSystemSound(0);
    // This test registers no sound, so neither 0 nor the number after the vibration ID belongs to
    // one.
    AudioServices::playSystemSound(kSystemSoundID_Vibrate + 1);
    EXPECT_TRUE(recorder_->played().empty());
}

TEST_F(AudioServicesTest, WithoutAPlayerEverythingIsSilentButTheWindowStillShakes) {
    const SystemSoundID popup = make("popup");
    int shakes = 0;
    AudioServices::setVibrationHandler([&] { ++shakes; });
    // The player goes only after the sound has its ID, so the silence below comes from the lack of
    // a player and not from an unknown ID.
    AudioServices::setPlayer(nullptr);

    AudioServices::playSystemSound(popup);
    AudioServices::playSystemSound(kSystemSoundID_Vibrate);

    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(recorder_->played().empty());
}

TEST_F(AudioServicesTest, SoundsComeFromTheResourcesFolderTheEnvironmentNames) {
    TemporaryFolder folder;
    // The folder must exist first, because writing through an ofstream does not create
    // directories.
    std::filesystem::create_directory(folder / "sounds");
    WavFixture wav;
    wav.samples = WavFixture::pcm16({0, 1, 0});
    WavFixture::write(folder / "sounds/popup.wav", wav.bytes());
    // The variable is set just for the two lookups and removed before the checks, since it belongs
    // to the whole process and would redirect later tests too.
    setenv("FERNWHISTLE_RESOURCES_DIR", folder.path().c_str(), 1);
    const std::string path = pathForResource("popup", "wav", "sounds");
    const std::string other = pathForResource("buy", "wav", "sounds");
    unsetenv("FERNWHISTLE_RESOURCES_DIR");

    EXPECT_EQ(path, folder / "sounds/popup.wav");
    // The bundled sounds include "buy" but the temporary folder does not, so an empty path shows
    // that there is no fallback to the bundled folder.
    EXPECT_EQ(other, "");
}

}  // namespace
