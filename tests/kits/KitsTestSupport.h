#pragma once
// What the kit's tests share: settings of a Facebook set up for a data folder of the test's own, and a
// dialog delegate that writes down what it heard.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Settings.h"
#include "platform/kits/FacebookKit.h"

inline constexpr const char* kFacebookKey = "0a0b0c0d0e0f00000a0b0c0d0e0f0000";
inline constexpr const char* kFacebookSecret = "f0e0d0c0b0a00000f0e0d0c0b0a00000";

inline Settings facebookSettings(const std::string& dataDirectory, std::optional<std::string> loginUrl) {
    Settings settings;
    settings.serverUrl = "http://127.0.0.1:1";
    settings.facebookApiKey = kFacebookKey;
    settings.facebookAppSecret = kFacebookSecret;
    settings.facebookLoginUrl = std::move(loginUrl);
    settings.dataDirectory = dataDirectory;
    return settings;
}

struct RecordedDialogAnswers : FBDialogDelegate {
    std::vector<std::string> heard;
    void dialogDidSucceed(const FBDialog&) override { heard.push_back("succeeded"); }
    void dialogDidCancel(const FBDialog&) override { heard.push_back("cancelled"); }
};

struct RecordedLogins : FBSessionDelegate {
    struct Login {
        uint64_t userId;
        std::optional<std::string> key;
        std::optional<std::string> secret;
    };
    std::vector<Login> logins;
    void sessionDidLogin(const std::shared_ptr<FBSession>& session, uint64_t userId) override {
        logins.push_back({userId, session->sessionKey(), session->sessionSecret()});
    }
};
