#include "LoadingUIWebView.h"

std::shared_ptr<LoadingUIWebView> LoadingUIWebView::create(const CGRect& frame) {
    return makeAndSetUp<LoadingUIWebView>(frame);
}

LoadingUIWebView::LoadingUIWebView(const CGRect& frame) : UIWebView(frame) {}

void LoadingUIWebView::setup() {
    UIWebView::setDelegate(std::static_pointer_cast<LoadingUIWebView>(sharedView()));
    loadingIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::whiteLarge);
    loadingIndicator_->setCenter(CGPointMake(bounds().size.width / 2, bounds().size.height / 2));
}

void LoadingUIWebView::setDelegate(const std::shared_ptr<UIWebViewDelegate>& delegate) {
    forwardedDelegate_ = delegate;
}

std::optional<bool> LoadingUIWebView::shouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                                                 UIWebViewNavigationType navigationType) {
    if (auto delegate = forwardedDelegate()) {
        if (auto answer = delegate->shouldStartLoadWithRequest(*this, request, navigationType)) return answer;
    }
    return true;
}

bool LoadingUIWebView::webViewDidStartLoad(UIWebView&) {
    const auto delegate = forwardedDelegate();
    if (ownerKeepsSpinner(delegate && delegate->webViewDidStartLoad(*this))) return true;
    addSubview(loadingIndicator_);
    loadingIndicator_->startAnimating();
    return true;
}

bool LoadingUIWebView::webViewDidFinishLoad(UIWebView&) {
    const auto delegate = forwardedDelegate();
    if (!ownerKeepsSpinner(delegate && delegate->webViewDidFinishLoad(*this))) hideLoadingIndicator();
    return true;
}

bool LoadingUIWebView::didFailLoadWithError(UIWebView&, const WebLoadError& error) {
    const auto delegate = forwardedDelegate();
    if (!ownerKeepsSpinner(delegate && delegate->didFailLoadWithError(*this, error))) hideLoadingIndicator();
    return true;
}

// Out of the view, the spinner also stops turning, so it costs the loop nothing until the next load.
void LoadingUIWebView::hideLoadingIndicator() {
    loadingIndicator_->removeFromSuperview();
    loadingIndicator_->stopAnimating();
}
