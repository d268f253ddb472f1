/*
 * Gives the tests of the pet a complete surrounding: a fake server, settings that point at it, a
 * manual clock, and recorders for reports and sounds. A test makes a pet, acts on it or moves the
 * clock with tick(), and then reads the reported events and the methods the server was asked for.
 * Much of this is installed in process-wide places, so SetUp puts it in and TearDown takes it out
 * again, after the open calls have ended.
 */
#pragma once
// The player's pet against the fake game server on loopback, on the manual clock: the game-server client
// points at the fake, and what the pet reports to the screens is written down in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NewsfeedItem.h"
#include "ProtagonistAnimal.h"
#include "ProtagonistAnimalReports.h"
#include "SoundManager.h"
#include "ZPRestClient.h"
#include "foundation/TemporaryFolder.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/media/AudioServices.h"
#include "support/FakeGameServer.h"
#include "support/MainLoopWait.h"

// The server and the client's settings both get this key and the secret below, so that the two
// sides agree.
inline constexpr const char* kTestApiKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kTestAppSecret = "fedcba9876543210fedcba9876543210";

// Writes each report as one short line, such as "invites 3", so that a test can compare content
// and order in a single list.
struct RecordedReports : ProtagonistAnimalReports {
    std::vector<std::string> events;
    // A strong reference, so the pet lives at least as long as this recorder or until another pet
    // is noted.
    std::shared_ptr<ProtagonistAnimal> resumedFor;

    void handleDeath() override { events.push_back("death"); }
    void handleRevive() override { events.push_back("revive"); }
    void updateInviteCount(int count) override { events.push_back("invites " + std::to_string(count)); }
    void addNewsFeedItemToTop(const std::shared_ptr<NewsfeedItem>& item) override {
        // An item without an id is still recorded, as "news ?".
        events.push_back("news " + item->newsfeedItemId.value_or("?"));
    }
    void increaseBadgeValue(int count) override { events.push_back("badge " + std::to_string(count)); }
    void showPlainTextNotification(const std::string& text) override { events.push_back("toast " + text); }
    void resetShopItems() override { events.push_back("shop reset"); }
    void resumeFacebookSession(const std::shared_ptr<ProtagonistAnimal>& pet) override {
        events.push_back("facebook");
        resumedFor = pet;
    }
};

struct SwitchesOn : SoundSwitches {
    bool canPlaySounds() const override { return true; }
    bool canPlayVibration() const override { return true; }
};

class PetFixture : public ::testing::Test {
protected:
    // The resets come before the player, switches and reports are installed, so that they can't
    // undo them. The loop is reset before the manual clock is chosen for the same reason.
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useManualClock();
        server.setApiKey(kTestApiKey);
        server.setAppSecret(kTestAppSecret);
        Settings settings;
        settings.serverUrl = server.baseUrl();
        settings.apiKey = kTestApiKey;
        settings.appSecret = kTestAppSecret;
        settings.dataDirectory = folder / "data";
        settings.facebookApiKey = "00112233445566778899aabbccddeeff";
        settings.facebookAppSecret = "ffeeddccbbaa99887766554433221100";
        Settings::setCurrent(settings);
        AudioServices::resetForTests();
        SoundManager::resetForTests();
        AudioServices::setPlayer(sounds);
        SoundManager::sharedManager().setSwitches(switches);
        ProtagonistAnimal::setReports(reports);
    }
    // Settles first, while the server, the settings and the recorders are still in place for
    // answers on their way. Only then are the shared places emptied for the next test.
    void TearDown() override {
        settle();
        RunLoop::main().reset();
        RunLoop::main().useSystemClock();
        ProtagonistAnimal::setReports({});
        SoundManager::resetForTests();
        AudioServices::resetForTests();
        Settings::resetCurrent();
    }

    // Every call sent so far has been answered and its answer handed to the pet.
    void settle() {
        const auto& queue = ZPRestClient::sharedManager().restOperationQueue();
        // On a timeout the assertion leaves only this method; the calling test goes on, marked as
        // failed.
        ASSERT_TRUE(waitOnMainLoop([&] { return queue->operationCount() == 0; }));
        waitOnMainLoop([] { return true; });
    }
    // Moves the clock in one step and waits for the calls only afterwards. So tick(3) settles
    // once, while three calls of tick() settle after each second.
    void tick(double seconds = 1.0) {
        RunLoop::main().advance(seconds);
        settle();
    }
    std::vector<std::string> methodsCalled() const {
        std::vector<std::string> methods;
        for (const auto& request : server.requests()) methods.push_back(request.method());
        return methods;
    }
    // Each comparison adds 0 or 1, so a method that was never called gives 0.
    size_t callsOf(const std::string& method) const {
        size_t count = 0;
        for (const auto& request : server.requests()) count += request.method() == method;
        return count;
    }

    // A healthy pet at full health and energy; `extra` adds or replaces keys.
    std::shared_ptr<ProtagonistAnimal> makePet(const Json& extra = Json::object()) {
        // The numbers are given as text. The update below works key by key: an extra "hp" of "20"
        // leaves "hp_max" at "80".
        Json fields = {{"id", "7"},
                       {"level", "3"},
                       {"hp", "80"},
                       {"hp_max", "80"},
                       {"energy", "10"},
                       {"energy_max", "10"},
                       {"income", "0"},
                       {"hp_refresh_seconds", "120"},
                       {"energy_refresh_seconds", "300"},
                       {"money_refresh_seconds", "600"}};
        fields.update(extra);
        return ProtagonistAnimal::create(fields);
    }

    // The server's answer to a successful action: code 1, with the given result under
    // "action_result".
    static Json actionResult(const Json& result) { return {{"response", 1}, {"action_result", result}}; }

    TemporaryFolder folder;
    FakeGameServer server;
    // Shared with the code under test, which is handed the same object in SetUp. Each test gets a
    // new fixture and so starts with an empty list.
    std::shared_ptr<RecordedReports> reports = std::make_shared<RecordedReports>();
    std::shared_ptr<SwitchesOn> switches = std::make_shared<SwitchesOn>();
    std::shared_ptr<RecordingSoundPlayer> sounds = std::make_shared<RecordingSoundPlayer>();
};
