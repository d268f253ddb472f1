#pragma once
// The three ways in for a device the server does not know: a new account, a Facebook login, or a link
// to Twitter. Each ends in a sign-in answer that the sign-in screen takes over.
#include <memory>
#include <string>

#include "KestroViewController.h"
#include "TwitterOAuthLinkerDelegate.h"
#include "platform/foundation/JsonFwd.h"
#include "platform/kits/FBLoginButton.h"
#include "platform/kits/FacebookKit.h"

class InitialLoginViewController;
class UIButton;
class UILabel;

class CreateAccountViewController : public KestroViewController,
                                    public FBSessionDelegate,
                                    public TwitterOAuthLinkerDelegate {
public:
    static constexpr const char* kInterfaceName = "CreateAccountView";

    // Loads "CreateAccountView"; the sign-in screen is not held.
    explicit CreateAccountViewController(
        std::weak_ptr<InitialLoginViewController> initialLoginViewController);

    std::string className() const override { return "CreateAccountViewController"; }
    void viewDidLoad() override;

    void newAccountButtonClicked();
    void twitterLoginButtonClicked();
    void sessionDidLogin(const std::shared_ptr<FBSession>& session, uint64_t facebookUserId) override;
    void didFinishAttemptedLink(bool success) override;
    void finishedCreatingUser(const Json& responseCode, const Json& parsedResponse);
    void failedCreatingUser();

    // The interface file's outlets.
    std::shared_ptr<UIButton> newAccountButton;
    std::shared_ptr<UIButton> twitterLoginButton;
    std::shared_ptr<FBLoginButton> fbLoginButton;
    std::shared_ptr<UILabel> facebookQuestionLabel;

private:
    std::shared_ptr<CreateAccountViewController> self();
    void connectFacebookLoginButton();

    std::weak_ptr<InitialLoginViewController> initialLoginViewController_;
};
