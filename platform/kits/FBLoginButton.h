#pragma once
// Facebook's login button, for interface files as "FBLoginButton" (property "style": 0 or 1). Style 0
// says "Connect", style 1 "Connect with Facebook", both beside the "f" mark. A tap shows the installed
// kit's login dialog for the button's session; without a kit or a session it says that Facebook is not
// available here.
#include <memory>
#include <string>

#include "platform/kits/FBDialogButton.h"
#include "platform/kits/FacebookKit.h"

class FBLoginButton : public FBDialogButton {
public:
    enum Style { normal = 0, wide = 1 };

    // Buttons come from here, so that their tap is wired.
    static std::shared_ptr<FBLoginButton> create(const CGRect& frame = CGRectZero);
    explicit FBLoginButton(const CGRect& frame = CGRectZero);

    // Out of line on purpose: whatever uses the class links FBLoginButton.cpp, and with it the button's
    // registration with the interface loader.
    std::string className() const override;

    int style() const { return style_; }
    // Any style other than 1 is the normal one.
    void setStyle(int style);
    // Held.
    const std::shared_ptr<FBSession>& session() const { return session_; }
    void setSession(std::shared_ptr<FBSession> session) { session_ = std::move(session); }

    void showLoginDialog();

private:
    int style_ = normal;
    std::shared_ptr<FBSession> session_;
};
