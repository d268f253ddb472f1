/*
 * Checks how a sound name and two user switches turn into played files and vibrations. Each test
 * goes through play(), which hands the name to the shared manager and returns what the recording
 * player took down. Manager, player and random source are process-wide, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SoundManager.h"
#include "platform/foundation/Random.h"
#include "platform/media/AudioServices.h"

namespace {

// Stands in for the user's settings; a test flips the fields and the manager sees the new values
// on its next call.
struct FixedSwitches : SoundSwitches {
    bool sounds = true;
    bool vibration = true;
    bool canPlaySounds() const override { return sounds; }
    bool canPlayVibration() const override { return vibration; }
};

class SoundManagerTest : public ::testing::Test {
protected:
    // The resets come first, so the recorder and the switches are installed on fresh singletons.
    void SetUp() override {
        AudioServices::resetForTests();
        SoundManager::resetForTests();
        AudioServices::setPlayer(recorder);
        SoundManager::sharedManager().setSwitches(switches);
    }
    void TearDown() override {
        // Takes out the fixed random source that the group test installs, so it can't reach other
        // tests.
        Random::reset();
        SoundManager::resetForTests();
        AudioServices::resetForTests();
    }

    // Clears the recorder first, so the result holds this one call only.
    std::vector<std::string> play(const std::string& type, bool vibrate) {
        recorder->clear();
        SoundManager::sharedManager().playSoundWithType(type, vibrate);
        return recorder->played();
    }

    std::shared_ptr<RecordingSoundPlayer> recorder = std::make_shared<RecordingSoundPlayer>();
    std::shared_ptr<FixedSwitches> switches = std::make_shared<FixedSwitches>();
};

using Played = std::vector<std::string>;

// Names must match exactly: case and a trailing space matter. "hit0" is a file of the "hit" group
// but not itself a name that can be asked for.
TEST_F(SoundManagerTest, EachPlainNamePlaysItsOwnFileAndOthersPlayNothing) {
    const struct {
        const char* type;
        Played played;
    } cases[] = {
        {"pet", {"pet"}},
        {"buy", {"buy"}},
        {"sell", {"sell"}},
        {"close", {"close"}},
        {"popup", {"popup"}},
        {"itemfound", {"itemfound"}},
        {"powerup", {"powerup"}},
        {"startup", {"startup"}},
        {"battlelost", {"battlelost"}},
        {"battlewon", {"battlewon"}},
        {"battlerun", {"battlerun"}},
        {"spell", {"spell"}},
        {"spellhit", {"spellhit"}},
        {"Hit", {}},
        {"hit0", {}},
        {"", {}},
        {"Pet", {}},
        {"levelup ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(play(c.type, false), c.played) << '"' << c.type << '"';
}

// The drawn number is reduced by remainder to the size of the group: 7 among five hits gives 2,
// and 3 among three flyattacks gives 0.
TEST_F(SoundManagerTest, GroupsPlayTheVariantTheRandomSourceDraws) {
    const struct {
        const char* type;
        uint32_t drawn;
        const char* file;
    } cases[] = {
        {"hit", 0, "hit0"},
        {"hit", 4, "hit4"},
        {"hit", 7, "hit2"},
        {"flyattack", 2, "flyattack2"},
        {"flyattack", 3, "flyattack0"},
        {"levelup", 1, "levelup1"},
        {"levelup", 6, "levelup0"},
    };
    for (const auto& c : cases) {
        Random::setSourceForTesting([drawn = c.drawn] { return drawn; });
        EXPECT_EQ(play(c.type, false), Played{c.file}) << c.type << " drawing " << c.drawn;
    }
}

TEST_F(SoundManagerTest, TheTwoSwitchesGateTheSoundAndTheVibrationApart) {
    const struct {
        bool sounds;
        bool vibration;
        Played played;
    } cases[] = {
        {true, true, {"popup", RecordingSoundPlayer::kVibration}},
        {false, true, {RecordingSoundPlayer::kVibration}},
        {true, false, {"popup"}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        switches->sounds = c.sounds;
        switches->vibration = c.vibration;
        EXPECT_EQ(play("popup", true), c.played) << "sounds " << c.sounds << ", vibration " << c.vibration;
    }
}

// The capital letter makes the name unknown, so there is no sound, but the vibration does not
// depend on the name.
TEST_F(SoundManagerTest, AnUnknownNameStillVibratesWhenAsked) {
    EXPECT_EQ(play("Hit", true), Played{RecordingSoundPlayer::kVibration});
}

TEST_F(SoundManagerTest, WithoutSwitchesEverythingIsSilent) {
    // This drops the last owner, since the manager does not keep the switches alive. Without them
    // both answers count as no.
    switches.reset();
    EXPECT_EQ(play("startup", true), Played{});
}

// These are file names, variants included, not the names given to playSoundWithType(). An id of 0
// would mean no sound was loaded.
TEST_F(SoundManagerTest, EverySoundComesFromItsWavFileInTheBundle) {
    for (const char* file : {"pet", "hit4", "flyattack0", "levelup1", "spellhit"}) {
        const std::string url = SoundManager::sharedManager().urlOf(file);
        EXPECT_TRUE(url.ends_with(std::string("sounds/") + file + ".wav")) << url;
        EXPECT_NE(SoundManager::sharedManager().soundIdOf(file), 0u) << file;
    }
}

}  // namespace
