#pragma once
// A loading web view whose links of the scheme "local" become calls of its local delegate (a link
// local://showSR?mode=1&offersPerPage=30 calls the method "showSR" with those two parameters and never
// loads), and whose other links and forms the user follows open in the system browser.
//
// A local call reaches into the client, so only the client's own pages may make one: pages it handed
// over as HTML text, and pages that came from the game server's own host. A "local" link on any other
// page (one that a link led to elsewhere) is refused and calls nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "LoadingUIWebView.h"
#include "LoadingUIWebViewWithLocalRequestDelegate.h"

class LoadingUIWebViewWithLocalRequest : public LoadingUIWebView {
public:
    static constexpr const char* kLocalScheme = "local";

    static std::shared_ptr<LoadingUIWebViewWithLocalRequest> create(const CGRect& frame = CGRectZero);
    explicit LoadingUIWebViewWithLocalRequest(const CGRect& frame);

    std::string className() const override { return "LoadingUIWebViewWithLocalRequest"; }

    // Not held.
    std::shared_ptr<LoadingUIWebViewWithLocalRequestDelegate> localDelegate() const {
        return localDelegate_.lock();
    }
    void setLocalDelegate(const std::shared_ptr<LoadingUIWebViewWithLocalRequestDelegate>& delegate) {
        localDelegate_ = delegate;
    }
    bool launchExternalLinksInSafari() const { return launchExternalLinksInSafari_; }
    void setLaunchExternalLinksInSafari(bool launch) { launchExternalLinksInSafari_ = launch; }

    // The pairs of a local link's query: split at "&", then each piece at "="; a piece of exactly two
    // parts gives its key as written and its value with percent escapes decoded. Other pieces, and
    // values whose escapes are no UTF-8 text, are left out; a later key replaces an earlier one.
    static std::map<std::string, std::string> localCallParams(const std::string& query);

    // The bridge; the owner's delegate is not asked about loads.
    std::optional<bool> shouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request,
                                                   UIWebViewNavigationType navigationType) override;

    void setup() override;

private:
    // The navigation comes from the client itself, or from a page of the client's own.
    bool mayCallLocally(UIWebViewNavigationType navigationType) const;

    std::weak_ptr<LoadingUIWebViewWithLocalRequestDelegate> localDelegate_;
    bool launchExternalLinksInSafari_ = false;
};
