/*
 * Decides what becomes of each navigation in the web view. A "local" link is turned into a method
 * name and parameters for the local delegate, a link or form the user follows goes to the system
 * browser while that option is on, and the rest loads in place after the delegate has been told.
 * The order matters: local links are settled first, so they are not handed to the browser.
 */
#include "LoadingUIWebViewWithLocalRequest.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/foundation/Settings.h"
#include "platform/ui/UIApplication.h"

namespace {

// Empty parts are kept, so n separators give n + 1 parts: "a=" gives "a" and "", and an empty text
// gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

bool isUserNavigation(UIWebViewNavigationType type) {
    return type == UIWebViewNavigationType::LinkClicked || type == UIWebViewNavigationType::FormSubmitted;
}

// Host names compare without regard to case.
bool sameHost(const std::string& a, const std::string& b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// False when either address does not parse or the server's host is empty, so two addresses without
// a host do not count as a match.
bool isGameServerAddress(const std::string& address) {
    const auto page = URL::URLWithString(address);
    const auto server = URL::URLWithString(Settings::current().serverUrl);
    return page && server && !server->host().empty() && sameHost(page->host(), server->host());
}

}  // namespace

std::shared_ptr<LoadingUIWebViewWithLocalRequest> LoadingUIWebViewWithLocalRequest::create(
    const CGRect& frame) {
    return makeAndSetUp<LoadingUIWebViewWithLocalRequest>(frame);
}

LoadingUIWebViewWithLocalRequest::LoadingUIWebViewWithLocalRequest(const CGRect& frame)
    : LoadingUIWebView(frame) {}

void LoadingUIWebViewWithLocalRequest::setup() {
    // The base goes first: it makes this view its own delegate, without which the navigations
    // would not be judged here.
    LoadingUIWebView::setup();
    launchExternalLinksInSafari_ = true;
}

std::map<std::string, std::string> LoadingUIWebViewWithLocalRequest::localCallParams(
    const std::string& query) {
    std::map<std::string, std::string> params;
    if (query.empty()) return params;
    for (const std::string& piece : split(query, '&')) {
        const auto parts = split(piece, '=');
        // From "mode=1&x&a=b=c" only mode=1 survives: "x" splits into one part and "a=b=c" into
        // three.
        if (parts.size() != 2) continue;
        if (auto value = URL::percentDecoded(parts[1])) params[parts[0]] = std::move(*value);
    }
    return params;
}

std::optional<bool> LoadingUIWebViewWithLocalRequest::shouldStartLoadWithRequest(
    UIWebView&, const URLRequest& request, UIWebViewNavigationType navigationType) {
    const URL& url = request.url();
    const bool callable =
        isUserNavigation(navigationType) || navigationType == UIWebViewNavigationType::Other;
    if (callable && url.scheme() == kLocalScheme) {
        const auto delegate = localDelegate();
        if (delegate && mayCallLocally(navigationType)) {
            delegate->webView(*this, url.host(), localCallParams(url.query()));
        }
        // Refused whether or not a method was called, so a local address that gets here is not
        // loaded as a page.
        return false;
    }
    if (isUserNavigation(navigationType) && launchExternalLinksInSafari_) {
        UIApplication::sharedApplication()->openURL(url.absoluteString());
        return false;
    }
    if (const auto delegate = localDelegate()) delegate->webView(*this, request, navigationType);
    return true;
}

bool LoadingUIWebViewWithLocalRequest::mayCallLocally(UIWebViewNavigationType navigationType) const {
    // Only the client's own loads arrive as "other": pages here run no script and make no such loads.
    if (navigationType == UIWebViewNavigationType::Other) return true;
    // For a clicked link or a sent form the page on show decides; with no known source the call is
    // refused.
    const WebPageSource* source = pageSource();
    return source && (source->givenAsText || isGameServerAddress(source->address));
}
