#pragma once
// The login dialog: Facebook's sign-in page in a web view over the client, with a Cancel in the title
// bar. The page's form is sent by the dialog itself, not by the web view, and its answer is read rather
// than shown: a JSON object {"uid": ..., "session_key": ..., "secret": ...} logs the session in and
// closes the dialog; any other page (the form again with a word on what was wrong) shows in the web
// view. Only forms of the sign-in page's own server count, so no other site can hand out a login.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/URL.h"
#include "platform/kits/DesktopFBSession.h"
#include "platform/kits/FBDialogView.h"
#include "platform/ui/UIWebViewDelegate.h"
#include "platform/ui/URLConnectionWebLoader.h"

class FBDialogButton;
class UIActivityIndicatorView;
class UIWebView;

class FBLoginDialog : public FBDialogView, public UIWebViewDelegate {
public:
    static std::shared_ptr<FBLoginDialog> create(URL loginPage, std::shared_ptr<DesktopFBSession> session);
    FBLoginDialog(URL loginPage, std::shared_ptr<DesktopFBSession> session);
    ~FBLoginDialog() override;

    std::string className() const override { return "FBLoginDialog"; }
    const std::shared_ptr<UIWebView>& webView() const { return webView_; }
    // Waiting for the page or for the answer to its form.
    bool isWaiting() const;

    void cancel();

    std::optional<bool> shouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request,
                                                   UIWebViewNavigationType navigationType) override;
    bool webViewDidStartLoad(UIWebView& webView) override;
    bool webViewDidFinishLoad(UIWebView& webView) override;
    bool didFailLoadWithError(UIWebView& webView, const WebLoadError& error) override;

protected:
    void layOutPage() override;

private:
    bool isSignInForm(const URLRequest& request, UIWebViewNavigationType navigationType) const;
    void sendSignIn(const URLRequest& request);
    void readAnswer(const WebPageLoader::Result& result);
    void showProblem(const std::string& text);
    void stopWaiting();

    URL loginPage_;
    std::shared_ptr<DesktopFBSession> session_;
    std::shared_ptr<UIWebView> webView_;
    std::shared_ptr<FBDialogButton> cancelButton_;
    std::shared_ptr<UIActivityIndicatorView> wheel_;
    URLConnectionWebLoader answers_;
    WebPageLoader::Cancel cancelAnswer_;
};
