#pragma once
// What the game session shows while it links Facebook: the application's loading overlay and its
// one-button alerts. The application delegate provides it; tests give a fake.
#include <string>

class ZPSessionPresenter {
public:
    virtual ~ZPSessionPresenter() = default;
    virtual void showLoadingOverlayWithText(const std::string& text) = 0;
    virtual void hideLoadingOverlay() = 0;
    virtual void alertWithTitle(const std::string& title, const std::string& message) = 0;
};
