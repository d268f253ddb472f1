#pragma once
// The whole client, headless, against the sandbox game server on a free loopback port: the application
// launches as the program launches it, in a data folder of its own, on the manual clock, and a test
// drives it through the headless driver as a player would.
//
//   SandboxApplication app;                                  // a new device: no account yet
//   app.settle();                                            // every call answered and handled
//   app.driver().tapText("Start Playing");
//
//   SandboxApplication returning(SandboxApplication::withAccount("Rusty"));  // signs in with a pet
//
//   SandboxApplication::Options options;                     // anything else: a world of the test's own,
//   options.launch = false;                                  // or launching later
//   SandboxApplication app(options);
//
// Sounds go to a recorder (`sounds()`); the sandbox's world is the one scripts/run serves unless the
// test brings its own. Making one resets the game's shared state, and so does its end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/shell/HeadlessDriver.h"
#include "support/MainLoopWait.h"

class RecordingSoundPlayer;
class ZPAppDelegate;

namespace sandbox {
class SandboxServer;
}

class SandboxApplication {
public:
    using World = nlohmann::json;
    // The installation's key and secret that the sandbox and the client share.
    static constexpr const char* kApiKey = "5a6e7c0b1d2f3e4a5b6c7d8e9f0a1b2c";
    static constexpr const char* kAppSecret = "c2b1a0f9e8d7c6b5a4f3e2d1b0c7e6a5";
    // Changes the world before the server starts, knowing the device the client will sign in with.
    using WorldPreparation = std::function<void(World& world, const std::string& udid)>;

    struct Options {
        // The sandbox's world; by default tools/sandbox-server/world.json.
        std::optional<World> world;
        WorldPreparation prepareWorld;
        // Off, the test calls `launch` itself (after looking at the data folder, say).
        bool launch = true;
    };

    SandboxApplication();
    explicit SandboxApplication(WorldPreparation prepareWorld);
    explicit SandboxApplication(Options options);
    ~SandboxApplication();
    SandboxApplication(const SandboxApplication&) = delete;
    SandboxApplication& operator=(const SandboxApplication&) = delete;

    // Gives this device an account with one pet of that name (species 1 unless told otherwise); `pet`
    // may add fields of the world's pet form ("level", "money", "hp"...).
    static WorldPreparation withAccount(const std::string& petName, World pet = World::object());

    void launch();
    bool isLaunched() const { return driver_ != nullptr; }

    HeadlessDriver& driver();
    std::shared_ptr<ZPAppDelegate> application() const;
    RecordingSoundPlayer& sounds() const { return *sounds_; }

    const std::string& udid() const { return udid_; }
    const std::string& dataDirectory() const { return dataDirectory_; }
    const std::string& serverUrl() const { return serverUrl_; }

    // Runs what reaches the main loop, and what falls due now, until every server call and picture
    // download has been answered and handled; the clock does not move. False when that took longer
    // than the wait allows.
    bool settle(double seconds = kMainLoopWaitSeconds);
    // Moves the clock on, then settles.
    bool advance(double seconds);
    bool waitFor(const std::function<bool()>& done, double seconds = kMainLoopWaitSeconds);

private:
    static void resetSharedState();

    std::string folder_;
    std::string dataDirectory_;
    std::string udid_;
    std::string serverUrl_;
    std::unique_ptr<sandbox::SandboxServer> server_;
    std::thread serverThread_;
    std::shared_ptr<RecordingSoundPlayer> sounds_;
    std::unique_ptr<HeadlessDriver> driver_;
};
