#pragma once
// A view that shows an HTML page: given by the program or fetched, laid out at the view's width,
// scrolled vertically by dragging. A tap follows a link or works a form control, once the delegate
// allows the load. It runs no script.
#include <memory>
#include <string>

#include "platform/ui/HTMLDocument.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWebViewDelegate.h"
#include "platform/ui/WebPageLoader.h"
#include "platform/ui/WebSession.h"

class UIWebView : public UIView, private WebSession::Owner {
public:
    explicit UIWebView(const CGRect& frame = CGRectZero);
    ~UIWebView() override;

    std::string className() const override { return "UIWebView"; }

    // Not held. Virtual, so that a web view that is its own delegate can keep its owner's aside.
    virtual void setDelegate(const std::shared_ptr<UIWebViewDelegate>& delegate);
    std::shared_ptr<UIWebViewDelegate> delegate() const { return delegate_.lock(); }

    // `baseURL` empty, or a file URL of a folder (the resources folder) or a page's address, against
    // which the page's relative addresses resolve.
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void loadRequest(const URLRequest& request);
    void stopLoading() { session_.stopLoading(); }
    void reload() { session_.reload(); }
    void goBack() { session_.goBack(); }
    void goForward() { session_.goForward(); }
    bool canGoBack() const { return session_.canGoBack(); }
    bool canGoForward() const { return session_.canGoForward(); }
    bool isLoading() const { return session_.isLoading(); }
    // The request of the page that shows; none before the first page.
    const URLRequest* request() const { return session_.request(); }

    // A page wider than the view is drawn smaller until it fits; a narrower one is never enlarged.
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales);
    // Vertical scrolling, in view points.
    CGPoint contentOffset() const { return contentOffset_; }
    void setContentOffset(CGPoint offset);
    CGSize contentSize();

    // Where the page that shows came from; none before the first page.
    const WebPageSource* pageSource() const { return session_.pageSource(); }
    // The page that shows, for the headless driver's look inside; none before the first page.
    HTMLDocument* document() const { return session_.document(); }

    // What every web view fetches pages and pictures through: the platform's URL loading, unless a test
    // sets others. Views made before a change keep the loaders they were made with.
    static void setLoaders(std::shared_ptr<WebPageLoader> pages,
                           std::shared_ptr<HTMLResourceLoader> pictures);
    static void resetLoadersForTests();

    void drawRect(const CGRect& rect) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    // Typing reaches the page's text field that was tapped last.
    bool canBecomeFirstResponder() const override { return session_.focusedControl() >= 0; }
    void insertText(const std::string& text) override { session_.insertText(text); }
    void deleteBackward() override { session_.deleteBackward(); }

private:
    bool shouldStartLoad(const URLRequest& request, UIWebViewNavigationType navigationType) override;
    void didStartLoad() override;
    void didFinishLoad() override;
    void didFailLoad(const WebLoadError& error) override;
    void pageDidChange() override { setNeedsDisplay(); }

    // The page laid out at the view's width (a cached layout when the width has not changed).
    HTMLDocument* laidOutPage();
    // Page points per view point: 1, or less when a wide page is scaled to fit.
    double pageScale();
    double largestOffset();

    WebSession session_;
    std::weak_ptr<UIWebViewDelegate> delegate_;
    bool scalesPageToFit_ = false;
    CGPoint contentOffset_;
    CGPoint touchStart_;
    bool dragging_ = false;
};
