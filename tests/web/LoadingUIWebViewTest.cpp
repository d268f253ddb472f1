// The loading web view as a screen uses it: a spinner over the view while a page is on its way, and
// every delegate call passed on to the screen's own delegate.
#include "LoadingUIWebView.h"

#include <gtest/gtest.h>

#include "PageTable.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIWindow.h"

namespace {

// SetUp puts this page in the page table, so a request for it succeeds once the held answer is
// released.
const char kPage[] = "http://127.0.0.1:8080/iphone/posseHelp";
// No test here puts this address in the page table, so a request for it ends as a failed load.
const char kMissing[] = "http://127.0.0.1:8080/iphone/gone";

// The parsed URL is dereferenced directly, so the address passed in has to be one that parses.
URLRequest requestTo(const std::string& address) {
    return URLRequest(*URL::URLWithString(address));
}

// A screen's delegate: answers every call (or none), records them, and may refuse loads.
class ScreenDelegate : public UIWebViewDelegate {
public:
    // The call is recorded before the answer is given, so a refused load still leaves its "should"
    // entry in the list.
    std::optional<bool> shouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                                   UIWebViewNavigationType) override {
        heard.push_back("should " + request.url().absoluteString());
        return allowLoads;
    }
    // Returning true tells the view that the screen answered. Together with shouldOverride, that
    // answer is what keeps the view from running its own spinner.
    bool webViewDidStartLoad(UIWebView&) override {
        heard.push_back("start");
        return true;
    }
    bool webViewDidFinishLoad(UIWebView&) override {
        heard.push_back("finish");
        return true;
    }
    bool didFailLoadWithError(UIWebView&, const WebLoadError& error) override {
        heard.push_back("fail " + error.url);
        return true;
    }
    bool allowLoads = true;
    std::vector<std::string> heard;
};

class LoadingUIWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pages->pages[kPage] = "<p>Grow your posse by inviting friends.</p>";
        // Answers wait until release() is called, which gives each test a moment in the middle of
        // a load to look at the spinner.
        pages->holding = true;
        // The loaders are shared by all web views, so TearDown has to put them back or the next
        // test would fetch from this table.
        UIWebView::setLoaders(pages, nullptr);
        webView = LoadingUIWebView::create(CGRectMake(0, 20, 320, 300));
        driver.window()->addSubview(webView);
    }
    void TearDown() override { UIWebView::resetLoadersForTests(); }

    // Three things must hold together: the spinner is a child of the web view, it is animating,
    // and the driver finds it visible in the window.
    bool spinning() const {
        const auto& spinner = webView->loadingIndicator();
        return spinner->superview() == webView && spinner->isAnimating() && driver.isShown(*spinner);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    HeadlessDriver driver;
    std::shared_ptr<PageTable> pages = std::make_shared<PageTable>();
    std::shared_ptr<LoadingUIWebView> webView;
};

TEST_F(LoadingUIWebViewTest, SpinsWhileAPageIsOnItsWay) {
    EXPECT_FALSE(spinning());
    webView->loadRequest(requestTo(kPage));
    EXPECT_TRUE(spinning());
    // The centre is in the view's own coordinates: 320 / 2 and 300 / 2. The frame's top of 20
    // plays no part.
    EXPECT_EQ(webView->loadingIndicator()->center(), CGPointMake(160, 150));
    EXPECT_EQ(webView->loadingIndicator()->activityIndicatorViewStyle(),
              UIActivityIndicatorViewStyle::whiteLarge);
    pages->release();
    EXPECT_FALSE(spinning());
    EXPECT_NE(webView->document(), nullptr);

    webView->loadRequest(requestTo(kMissing));
    EXPECT_TRUE(spinning());
    pages->release();
    EXPECT_FALSE(spinning()) << "a failed load stops the spinner too";

    // The middle of the taller view would be at 220, but the spinner is still expected at 150.
    webView->setFrame(CGRectMake(0, 20, 320, 440));
    webView->loadRequest(requestTo(kPage));
    EXPECT_EQ(webView->loadingIndicator()->center(), CGPointMake(160, 150)) << "it stays where it was made";
}

TEST_F(LoadingUIWebViewTest, PassesEveryCallOnToTheScreensDelegate) {
    auto delegate = std::make_shared<ScreenDelegate>();
    webView->setDelegate(delegate);
    EXPECT_EQ(webView->delegate().get(), static_cast<UIWebViewDelegate*>(webView.get()))
        << "the view stays its own delegate";
    webView->loadRequest(requestTo(kPage));
    pages->release();
    webView->loadRequest(requestTo(kMissing));
    pages->release();
    // A load is heard as "should", then "start", then either "finish" or "fail", and the failure
    // carries the address that was asked for.
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"should " + std::string(kPage), "start", "finish",
                                                         "should " + std::string(kMissing), "start",
                                                         "fail " + std::string(kMissing)}));

    delegate->allowLoads = false;
    webView->loadRequest(requestTo(kMissing));
    EXPECT_FALSE(spinning());
    // The two requests are those of the earlier loads; the refused one must not add a third.
    EXPECT_TRUE(pages->requested.size() == 2) << "a refused load is never fetched";
}

TEST_F(LoadingUIWebViewTest, AScreenThatAnswersTakesOverTheSpinnerOnlyWhenItOverrides) {
    struct Case {
        const char* what;
        bool answers;
        bool shouldOverride;
        bool spins;
    };
    const Case cases[] = {
        {"answers, does not override", true, false, true},
        {"answers and overrides", true, true, false},
        {"answers nothing, overrides", false, true, true},
    };
    for (const auto& c : cases) {
        // Held here for the whole round, so the delegate is still alive when the held page is
        // released.
        auto answering = std::make_shared<ScreenDelegate>();
        auto silent = std::make_shared<UIWebViewDelegate>();
        if (c.answers) {
            webView->setDelegate(answering);
        } else {
            webView->setDelegate(silent);
        }
        webView->setShouldOverride(c.shouldOverride);
        webView->loadRequest(requestTo(kPage));
        EXPECT_EQ(spinning(), c.spins) << c.what;
        // Ends this round's load, so the next case starts with the spinner at rest.
        pages->release();
        EXPECT_FALSE(spinning()) << c.what;
    }
}

TEST_F(LoadingUIWebViewTest, ADelegateThatHasGoneIsNotCalled) {
    auto delegate = std::make_shared<ScreenDelegate>();
    webView->setDelegate(delegate);
    // Drops the test's only reference before the load begins; the spinner must then run as it does
    // with no delegate set.
    delegate.reset();
    webView->loadRequest(requestTo(kPage));
    EXPECT_TRUE(spinning());
    pages->release();
    EXPECT_FALSE(spinning());
}

}  // namespace
