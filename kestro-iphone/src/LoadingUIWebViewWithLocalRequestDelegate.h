#pragma once
// What a screen hears from a web view whose "local" links call into the client.
#include <map>
#include <string>

#include "platform/foundation/URLRequest.h"
#include "platform/ui/UIWebViewDelegate.h"

class LoadingUIWebViewWithLocalRequest;

class LoadingUIWebViewWithLocalRequestDelegate {
public:
    virtual ~LoadingUIWebViewWithLocalRequestDelegate() = default;

    // A "local" link was followed: `handleLocalMethod` is the link's host as written (empty when it has
    // none), `params` the pairs of its query. A method the screen does not know is for it to ignore.
    virtual void webView(LoadingUIWebViewWithLocalRequest& webView, const std::string& handleLocalMethod,
                         const std::map<std::string, std::string>& params) = 0;
    // Optional: told of every navigation that goes ahead, just before it loads.
    virtual void webView(LoadingUIWebViewWithLocalRequest& webView, const URLRequest& willLoadRequest,
                         UIWebViewNavigationType navigationType) {
        (void)webView, (void)willLoadRequest, (void)navigationType;
    }
};
