/*
 * Runs a login through a web view but reads the server's reply itself. layOutPage() loads
 * loginPage_; when a form is submitted to that server, shouldStartLoadWithRequest() holds the web
 * view back and sendSignIn() sends the request through answers_. readAnswer() then logs the
 * session in, shows the returned page or shows a problem page. cancelAnswer_ marks a pending form
 * request: it keeps the wheel turning and lets the dialog drop the request when it is cancelled or
 * destroyed.
 */
#include "platform/kits/FBLoginDialog.h"

#include <charconv>

#include "platform/foundation/Json.h"
#include "platform/kits/FBDialogButton.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIWebView.h"

namespace {

// Looks at each input character once, so the ampersands it writes are not escaped again.
std::string escapedForAttribute(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&') {
            escaped += "&amp;";
        } else if (c == '"') {
            escaped += "&quot;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// The dialog's own page when the sign-in page cannot say anything itself.
std::string problemPage(const std::string& text, const std::string& loginPage) {
    // The text goes in as raw HTML, so it has to be fixed wording like that of showProblem()'s
    // callers; the address is escaped because it sits inside a quoted attribute.
    return "<html><head><title>" + text + "</title></head>" +
           "<body style=\"margin:16px;font-family:Helvetica;font-size:14px;color:#333\"><p>" + text +
           "</p><p><a href=\"" + escapedForAttribute(loginPage) + "\">Try again</a></p></body></html>";
}

// Paths are not compared, so a form may post to a different path on the same server.
bool sameServer(const URL& a, const URL& b) {
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

// Accepts the id as a JSON number or as a string of digits, and nothing else: "42" gives 42, while
// "42x", "-1", an empty string, a negative number or a value too big for 64 bits gives no id.
std::optional<uint64_t> userIdOf(const Json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>();
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    uint64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops quietly at the first character that is not a digit, so the end has to be
    // checked too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

std::optional<std::string> textOf(const Json& answer, const char* key) {
    const auto found = answer.find(key);
    // An empty text counts as missing, which spares loginOf() a check of its own.
    if (found == answer.end() || !found->is_string() || found->get<std::string>().empty())
        return std::nullopt;
    return found->get<std::string>();
}

std::optional<DesktopFBSession::Login> loginOf(const Json& answer) {
    const auto uid = answer.find("uid");
    const auto id = uid == answer.end() ? std::nullopt : userIdOf(*uid);
    const auto key = textOf(answer, "session_key");
    const auto secret = textOf(answer, "secret");
    // Zero parses as a number but is refused as a user id; one bad field rejects the whole answer.
    if (!id || *id == 0 || !key || !secret) return std::nullopt;
    return DesktopFBSession::Login{*id, *key, *secret};
}

}  // namespace

std::shared_ptr<FBLoginDialog> FBLoginDialog::create(URL loginPage,
                                                     std::shared_ptr<DesktopFBSession> session) {
    return std::make_shared<FBLoginDialog>(std::move(loginPage), std::move(session));
}

FBLoginDialog::FBLoginDialog(URL loginPage, std::shared_ptr<DesktopFBSession> session)
    : FBDialogView("Connect to Facebook", 1000),
      loginPage_(std::move(loginPage)),
      session_(std::move(session)) {}

FBLoginDialog::~FBLoginDialog() {
    if (cancelAnswer_) cancelAnswer_();
}

bool FBLoginDialog::isWaiting() const {
    // Before the first showing there is no web view, and the dialog is not waiting.
    return static_cast<bool>(cancelAnswer_) || (webView_ && webView_->isLoading());
}

void FBLoginDialog::layOutPage() {
    const CGRect page = pageRect();
    webView_ = std::make_shared<UIWebView>(page);
    webView_->setBackgroundColor(UIColor::whiteColor());
    webView_->setDelegate(std::dynamic_pointer_cast<UIWebViewDelegate>(sharedView()));
    addSubview(webView_);

    wheel_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    wheel_->setCenter(CGPointMake(page.midX(), page.minY() + 60));
    addSubview(wheel_);

    cancelButton_ = FBDialogButton::create("Cancel", FBButtonLook::decline, titleBarButtonRect(60));
    // The dialog owns the button, so a strong pointer in its action would form a cycle and neither
    // would be freed.
    std::weak_ptr<FBLoginDialog> weak = std::static_pointer_cast<FBLoginDialog>(sharedView());
    cancelButton_->addTarget(UIControlAction::unbound([weak](UIControl&) {
                                 if (auto dialog = weak.lock()) dialog->cancel();
                             }),
                             UIControlEventTouchUpInside);
    addSubview(cancelButton_);

    // Comes last because the delegate methods use wheel_ as soon as the load starts.
    webView_->loadRequest(URLRequest(loginPage_));
}

void FBLoginDialog::cancel() {
    // Keeps the dialog alive until this method returns, even if dismiss() drops the window's
    // reference.
    auto self = sharedView();
    stopWaiting();
    if (webView_) webView_->stopLoading();
    dismiss();
}

std::optional<bool> FBLoginDialog::shouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                                              UIWebViewNavigationType navigationType) {
    // Ordinary links and the first page load go on in the web view as usual.
    if (!isSignInForm(request, navigationType)) return true;
    sendSignIn(request);
    return false;
}

bool FBLoginDialog::webViewDidStartLoad(UIWebView&) {
    wheel_->startAnimating();
    return true;
}

bool FBLoginDialog::webViewDidFinishLoad(UIWebView&) {
    // The wheel serves page loads and the form request alike; a page that finishes must not stop
    // it while an answer is still due.
    if (!cancelAnswer_) wheel_->stopAnimating();
    return true;
}

bool FBLoginDialog::didFailLoadWithError(UIWebView&, const WebLoadError& error) {
    if (!cancelAnswer_) wheel_->stopAnimating();
    // A load that was stopped on purpose is not a problem to show.
    if (error.code != WebErrorCode::Cancelled) showProblem("Facebook could not be reached.");
    return true;
}

bool FBLoginDialog::isSignInForm(const URLRequest& request, UIWebViewNavigationType navigationType) const {
    const bool form = navigationType == UIWebViewNavigationType::FormSubmitted ||
                      navigationType == UIWebViewNavigationType::FormResubmitted;
    // Compares with the configured login page, not with the page on display, so a form sent
    // elsewhere stays an ordinary web view load.
    return form && sameServer(request.url(), loginPage_);
}

void FBLoginDialog::sendSignIn(const URLRequest& request) {
    // A second submission drops the first, so only the latest answer is read.
    stopWaiting();
    wheel_->startAnimating();
    std::weak_ptr<FBLoginDialog> weak = std::static_pointer_cast<FBLoginDialog>(sharedView());
    cancelAnswer_ = answers_.load(request, [weak](WebPageLoader::Result result) {
        if (auto dialog = weak.lock()) dialog->readAnswer(result);
    });
}

void FBLoginDialog::readAnswer(const WebPageLoader::Result& result) {
    // Cleared before anything is loaded below; otherwise webViewDidFinishLoad() would take the
    // request for pending and leave the wheel turning.
    cancelAnswer_ = nullptr;
    wheel_->stopAnimating();
    if (!result.succeeded) return showProblem("Facebook could not be reached.");
    // With exceptions turned off, text that is not JSON yields a discarded value, which is no
    // object and so is treated as a page.
    const Json answer = Json::parse(result.page.html, nullptr, false);
    if (!answer.is_object()) {
        // A page, not an answer: the sign-in page has something to say.
        webView_->loadHTMLString(result.page.html, result.page.url);
        return;
    }
    const auto login = loginOf(answer);
    if (!login) return showProblem("Facebook's answer could not be read.");
    // session_ is used after dismiss(), which may release the window's hold on the dialog.
    auto self = sharedView();
    dismiss();
    session_->didLogIn(*login);
}

void FBLoginDialog::showProblem(const std::string& text) {
    // "Try again" is a link, not a form, so tapping it loads the sign-in page in the web view.
    webView_->loadHTMLString(problemPage(text, loginPage_.absoluteString()), "");
}

void FBLoginDialog::stopWaiting() {
    if (cancelAnswer_) cancelAnswer_();
    cancelAnswer_ = nullptr;
}
