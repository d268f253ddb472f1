#pragma once
// A Facebook kit for tests of the game's screens: one session, whose kept login the test decides, and
// dialogs that only write into the kit's log when shown and that the test answers in the player's
// place. What the kit does once the player has logged in through its dialog is `logIn`.
//
//   auto kit = std::make_shared<FakeFacebookKit>();
//   FacebookKit::install(kit);
//   ... the screen asks for a login ...
//   kit->logIn(555);                  // the session's delegate hears of user 555
//   kit->lastDialog->succeed();       // the story was published
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/FacebookKit.h"

struct FakeFacebookSession : FBSession {
    bool storedLogin = false;
    std::optional<std::string> key = "fb-key";
    std::optional<std::string> secret = "fb-secret";
    std::weak_ptr<FBSessionDelegate> delegate;
    std::vector<std::string>* log = nullptr;

    void logout() override {
        storedLogin = false;
        log->push_back("logout");
    }
    // Yes when the test said a login is kept; the test then calls the kit's `logIn`.
    bool resume() override { return storedLogin; }
    std::optional<std::string> sessionKey() const override { return key; }
    std::optional<std::string> sessionSecret() const override { return secret; }
};

struct RecordedDialog : FBDialog, std::enable_shared_from_this<RecordedDialog> {
    std::string name;
    std::vector<std::string>* log;
    std::weak_ptr<FBDialogDelegate> delegate;

    RecordedDialog(std::string n, std::vector<std::string>* l, std::weak_ptr<FBDialogDelegate> d = {})
        : name(std::move(n)), log(l), delegate(std::move(d)) {}
    void show() override { log->push_back(name); }
    // The player's answer.
    void succeed() {
        if (auto to = delegate.lock()) to->dialogDidSucceed(*this);
    }
    void cancel() {
        if (auto to = delegate.lock()) to->dialogDidCancel(*this);
    }
};

struct FakeFacebookKit : FacebookKit {
    std::vector<std::string> log;
    std::shared_ptr<FakeFacebookSession> session = std::make_shared<FakeFacebookSession>();
    std::shared_ptr<RecordedDialog> lastDialog;

    // Logs "session" with the first four characters of the key and of the secret.
    std::shared_ptr<FBSession> sessionForApplication(const std::string& key, const std::string& secret,
                                                     std::weak_ptr<FBSessionDelegate> delegate) override {
        log.push_back("session " + key.substr(0, 4) + " " + secret.substr(0, 4));
        session->delegate = std::move(delegate);
        session->log = &log;
        return session;
    }
    std::shared_ptr<FBDialog> loginDialog(const std::shared_ptr<FBSession>&) override {
        return made(std::make_shared<RecordedDialog>("login dialog", &log));
    }
    std::shared_ptr<FBDialog> feedStoryDialog(uint64_t id, const std::string& data,
                                              std::weak_ptr<FBDialogDelegate> delegate) override {
        return made(std::make_shared<RecordedDialog>("story " + std::to_string(id) + " " + data, &log,
                                                     std::move(delegate)));
    }
    std::shared_ptr<FBDialog> permissionDialog(const std::string& permission,
                                               std::weak_ptr<FBDialogDelegate> delegate) override {
        return made(std::make_shared<RecordedDialog>("permission " + permission, &log, std::move(delegate)));
    }

    // What the kit does once the player has logged in through its dialog.
    void logIn(uint64_t facebookUserId) {
        if (auto to = session->delegate.lock()) to->sessionDidLogin(session, facebookUserId);
    }

private:
    std::shared_ptr<FBDialog> made(std::shared_ptr<RecordedDialog> dialog) {
        lastDialog = dialog;
        return dialog;
    }
};
