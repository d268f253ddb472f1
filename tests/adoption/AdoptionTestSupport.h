#pragma once
// What the adoption suites share: the installation's settings pointing at a server on loopback, a data
// folder of the test's own, and a game session and server client that start signed out and are reset
// again at the end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ZPRestClient.h"
#include "ZPSession.h"
#include "platform/foundation/Settings.h"

inline constexpr const char* kAdoptionApiKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kAdoptionAppSecret = "fedcba9876543210fedcba9876543210";

class GameSettingsScope {
public:
    explicit GameSettingsScope(const std::string& serverUrl)
        : dataFolder_(std::filesystem::temp_directory_path() /
                      ("adoption-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(dataFolder_);
        Settings settings;
        settings.serverUrl = serverUrl;
        settings.apiKey = kAdoptionApiKey;
        settings.appSecret = kAdoptionAppSecret;
        settings.dataDirectory = dataFolder_.string();
        Settings::setCurrent(settings);
        reset();
    }
    ~GameSettingsScope() {
        reset();
        Settings::resetCurrent();
        std::filesystem::remove_all(dataFolder_);
    }
    GameSettingsScope(const GameSettingsScope&) = delete;
    GameSettingsScope& operator=(const GameSettingsScope&) = delete;

private:
    static void reset() {
        ZPSession::resetForTests();
        ZPRestClient::sharedManager().resetClient();
    }

    std::filesystem::path dataFolder_;
};
