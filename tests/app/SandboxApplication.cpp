/*
 * Builds a complete client and its game server for one test, and takes both down again. The
 * constructor works in a fixed order: the folder yields the device id, the id goes into the world,
 * the world into the server, and the server's port into the settings the client launches with.
 * After that, a test alternates between acting through the driver and `settle`, which runs the
 * main loop until the REST and picture queues are empty. Settings, session, REST client and sound
 * are shared by the whole process, so two of these must not be alive at once.
 */
#include "app/SandboxApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "KestroViewController.h"
#include "ProtagonistAnimal.h"
#include "ReusableRemoteImageStoreWithFileCache.h"
#include "SandboxServer.h"
#include "SoundManager.h"
#include "Utility.h"
#include "ZPAppDelegate.h"
#include "ZPRestClient.h"
#include "ZPSession.h"
#include "platform/foundation/DeviceIdentifier.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/media/AudioServices.h"
#include "platform/media/SystemSound.h"

namespace {

std::string makeFolder() {
    // `mkdtemp` writes the real name over the X's in place, which is why it gets the string's own
    // buffer and the same string is returned.
    std::string pattern = (std::filesystem::temp_directory_path() / "fernwhistle-app-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the application");
    return pattern;
}

SandboxApplication::World defaultWorld() {
    std::ifstream in(std::string(FW_SANDBOX_DIR) + "/world.json");
    return SandboxApplication::World::parse(in);
}

// A queue that doesn't exist has nothing on its way, so it counts as idle.
bool queueIsIdle(const std::shared_ptr<OperationQueue>& queue) {
    return !queue || queue->operationCount() == 0;
}

}  // namespace

SandboxApplication::SandboxApplication() : SandboxApplication(Options()) {}

SandboxApplication::SandboxApplication(WorldPreparation prepareWorld)
    : SandboxApplication([&] {
          Options options;
          options.prepareWorld = std::move(prepareWorld);
          return options;
      }()) {}

SandboxApplication::SandboxApplication(Options options)
    : folder_(makeFolder()),
      dataDirectory_(folder_ + "/data"),
      sounds_(std::make_shared<RecordingSoundPlayer>()) {
    std::filesystem::create_directories(dataDirectory_);
    // This comes before the world is prepared, because an account has to carry the id the device
    // will sign in with.
    udid_ = deviceIdentifier(dataDirectory_);

    World world = options.world ? std::move(*options.world) : defaultWorld();
    if (options.prepareWorld) options.prepareWorld(world, udid_);
    server_ = std::make_unique<sandbox::SandboxServer>(
        sandbox::World(std::move(world)),
        sandbox::ServerOptions{kApiKey, kAppSecret, std::string(FW_SANDBOX_DIR) + "/images", true});
    // Port 0 lets the system choose. Binding before the thread starts makes the port known in time
    // for the address.
    const int port = server_->bind(0);
    if (port <= 0) throw std::runtime_error("the sandbox server found no free port");
    serverThread_ = std::thread([server = server_.get()] { server->listen(); });
    serverUrl_ = "http://127.0.0.1:" + std::to_string(port);

    Settings settings;
    settings.serverUrl = serverUrl_;
    settings.apiKey = kApiKey;
    settings.appSecret = kAppSecret;
    settings.dataDirectory = dataDirectory_;
    Settings::setCurrent(settings);
    resetSharedState();
    // The recorder goes in after `resetSharedState`, which resets the audio services too.
    AudioServices::setPlayer(sounds_);
    if (options.launch) launch();
}

SandboxApplication::~SandboxApplication() {
    // Whatever is still on its way lands before the server and the folder go.
    settle();
    // The application goes first, while the shared state and the server it uses still exist.
    // Stopping the server then lets `listen` return, so that the join can end before `server_` is
    // destroyed.
    driver_.reset();
    resetSharedState();
    Settings::resetCurrent();
    server_->stop();
    serverThread_.join();
    // With an error code, a folder that can't be removed doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Runs at both ends of an application's life. Process-wide state that isn't undone here would
// reach the next test.
void SandboxApplication::resetSharedState() {
    ZPSession::resetForTests();
    ZPRestClient::sharedManager().resetClient();
    AudioServices::resetForTests();
    SoundManager::resetForTests();
    KestroViewController::installCategory(nullptr);
    Utility::setInternetConnectionFailedHandler(nullptr);
}

SandboxApplication::WorldPreparation SandboxApplication::withAccount(const std::string& petName, World pet) {
    // The preparation runs later, inside the constructor, so it holds copies. A pet of {"level":
    // "14"} named Rusty becomes level 14, name Rusty, animal_type_id 1; a name inside `pet` is
    // overwritten, a species is kept.
    return [petName, pet](World& world, const std::string& udid) {
        World animal = pet;
        animal["name"] = petName;
        if (!animal.contains("animal_type_id")) animal["animal_type_id"] = "1";
        world["accounts"].push_back({{"udid", udid}, {"animals", World::array({animal})}});
    };
}

void SandboxApplication::launch() {
    if (driver_) throw std::logic_error("the application has launched already");
    driver_ = std::make_unique<HeadlessDriver>(std::make_shared<ZPAppDelegate>());
}

HeadlessDriver& SandboxApplication::driver() {
    if (!driver_) throw std::logic_error("the application has not launched yet");
    return *driver_;
}

std::shared_ptr<ZPAppDelegate> SandboxApplication::application() const {
    return ZPAppDelegate::sharedManager();
}

bool SandboxApplication::settle(double seconds) {
    // The picture store can be null, so its queue is looked up anew at each check.
    const auto idle = [] {
        const auto store = ZPAppDelegate::sharedImageStore();
        return queueIsIdle(ZPRestClient::sharedManager().restOperationQueue()) &&
               queueIsIdle(store ? store->downloadOperationQueue() : nullptr);
    };
    // Answers may ask for more (a row asks for its items' pictures on the next pass of the loop): the
    // loop runs what is due now until nothing more is on its way.
    do {
        // The limit holds for each round of waiting, not for all rounds together.
        if (!waitOnMainLoop(idle, seconds)) return false;
        // Advancing by 0 runs due work without moving the clock. If that work queues a download,
        // `idle` turns false and another round waits for it.
        RunLoop::main().advance(0);
    } while (!idle());
    return true;
}

// Needs a launched application, since `driver()` throws without one; `settle` alone doesn't.
bool SandboxApplication::advance(double seconds) {
    driver().advance(seconds);
    return settle();
}

// Returns as soon as the condition holds, even with other calls still under way.
bool SandboxApplication::waitFor(const std::function<bool()>& done, double seconds) {
    return waitOnMainLoop(done, seconds);
}
