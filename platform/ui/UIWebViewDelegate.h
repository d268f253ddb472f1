#pragma once
// What a web view tells its delegate, and why it is about to load something.
#include <optional>

#include "platform/foundation/URLRequest.h"
#include "platform/ui/WebPageLoader.h"

class UIWebView;

enum class UIWebViewNavigationType {
    LinkClicked,
    FormSubmitted,
    BackForward,
    Reload,
    FormResubmitted,
    Other
};

// Every call is optional. A delegate that does not answer a call is told apart from one that does: the
// should-start call gives nothing, the others give false. Overrides answer (a value, or true).
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;

    virtual std::optional<bool> shouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request,
                                                           UIWebViewNavigationType navigationType) {
        (void)webView, (void)request, (void)navigationType;
        return std::nullopt;
    }
    virtual bool webViewDidStartLoad(UIWebView& webView) {
        (void)webView;
        return false;
    }
    virtual bool webViewDidFinishLoad(UIWebView& webView) {
        (void)webView;
        return false;
    }
    virtual bool didFailLoadWithError(UIWebView& webView, const WebLoadError& error) {
        (void)webView, (void)error;
        return false;
    }
};
