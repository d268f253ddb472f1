#pragma once
// A web view that shows a large white spinner while a page loads. It is its own delegate and passes
// every delegate call on to the delegate its owner sets.
#include <memory>

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIWebView.h"

class LoadingUIWebView : public UIWebView, public UIWebViewDelegate {
public:
    static std::shared_ptr<LoadingUIWebView> create(const CGRect& frame = CGRectZero);
    // Made through `create`, which sets the view up once it is held.
    explicit LoadingUIWebView(const CGRect& frame);

    std::string className() const override { return "LoadingUIWebView"; }

    // The owner's delegate, not held; the view stays its own delegate underneath.
    void setDelegate(const std::shared_ptr<UIWebViewDelegate>& delegate) override;
    std::shared_ptr<UIWebViewDelegate> forwardedDelegate() const { return forwardedDelegate_.lock(); }

    // When set, an owner's delegate that answers a start, finish or failure keeps the spinner to itself.
    bool shouldOverride() const { return shouldOverride_; }
    void setShouldOverride(bool shouldOverride) { shouldOverride_ = shouldOverride; }

    const std::shared_ptr<UIActivityIndicatorView>& loadingIndicator() const { return loadingIndicator_; }
    // Puts the spinner in the middle of the view as it is now; it stays there when the view changes.
    void centreLoadingIndicator();

    std::optional<bool> shouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request,
                                                   UIWebViewNavigationType navigationType) override;
    bool webViewDidStartLoad(UIWebView& webView) override;
    bool webViewDidFinishLoad(UIWebView& webView) override;
    bool didFailLoadWithError(UIWebView& webView, const WebLoadError& error) override;

    // Makes the view its own delegate and makes the spinner, centred in the view as it is now. `create`
    // calls it; a subclass that extends it calls the base first.
    virtual void setup();

protected:
    template <class View>
    static std::shared_ptr<View> makeAndSetUp(const CGRect& frame) {
        auto view = std::make_shared<View>(frame);
        view->setup();
        return view;
    }

private:
    // Whether the owner's delegate took over the spinner for a call it answered.
    bool ownerKeepsSpinner(bool answered) const { return answered && shouldOverride_; }
    void hideLoadingIndicator();

    std::shared_ptr<UIActivityIndicatorView> loadingIndicator_;
    std::weak_ptr<UIWebViewDelegate> forwardedDelegate_;
    bool shouldOverride_ = false;
};
