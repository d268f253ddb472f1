/*
 * Makes a button whose tap opens a Facebook login, and registers it with the interface loader
 * under its class name. create() wires the tap to showLoginDialog(), which asks the installed kit
 * for a dialog if the button has a session and otherwise shows a notice.
 */
#include "platform/kits/FBLoginButton.h"

#include "platform/foundation/Json.h"
#include "platform/kits/FBQuestionDialog.h"
#include "platform/ui/UIInterfaceLoader.h"

namespace {

constexpr double kMarkSide = 20;

const char* titleOf(int style) {
    return style == FBLoginButton::wide ? "Connect with Facebook" : "Connect";
}

// Interface files may name the button wherever the program uses the class.
[[maybe_unused]] const bool kRegistered = [] {
    // Runs while the program initialises its statics; the constant exists only to trigger this
    // call.
    UIInterfaceLoader::shared().registerViewClass(
        "FBLoginButton",
        {"UIButton",
         [] { return FBLoginButton::create(); },
         {{"style", UIInterfaceLoader::property<FBLoginButton>([](FBLoginButton& button, const Json& value) {
               button.setStyle(value.get<int>());
           })}}});
    return true;
}();

}  // namespace

std::shared_ptr<FBLoginButton> FBLoginButton::create(const CGRect& frame) {
    auto button = std::make_shared<FBLoginButton>(frame);
    // The button keeps the action, so a strong pointer inside it would keep the button alive for
    // good.
    std::weak_ptr<FBLoginButton> weak = button;
    button->addTarget(UIControlAction::forTarget(button,
                                                 [weak](UIControl&) {
                                                     if (auto tapped = weak.lock()) tapped->showLoginDialog();
                                                 }),
                      UIControlEventTouchUpInside);
    return button;
}

FBLoginButton::FBLoginButton(const CGRect& frame) : FBDialogButton(FBButtonLook::connect, frame) {
    setImage(facebookMarkImage(kMarkSide, 8), UIControlStateNormal);
    titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
    // style_ already holds its default here, so a new button says "Connect" until setStyle()
    // changes it.
    setTitle(titleOf(style_), UIControlStateNormal);
}

std::string FBLoginButton::className() const {
    return "FBLoginButton";
}

void FBLoginButton::setStyle(int style) {
    style_ = style == wide ? wide : normal;
    setTitle(titleOf(style_), UIControlStateNormal);
}

void FBLoginButton::showLoginDialog() {
    const auto kit = FacebookKit::installed();
    if (kit && session_) {
        kit->loginDialog(session_)->show();
    } else {
        // The empty delegate means that nobody is told when the notice is closed.
        FBQuestionDialog::unavailableNotice({})->show();
    }
}
