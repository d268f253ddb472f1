// The web view as a screen uses it: in a window, tapped and dragged by a finger, typed into, drawn,
// with its delegate hearing of every load and its navigation type.
#include "platform/ui/UIWebView.h"

#include <gtest/gtest.h>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "support/ReferenceImage.h"

namespace {

URLRequest requestTo(const std::string& address) {
    return URLRequest(*URL::URLWithString(address));
}

// Short names for the expected lists below. The switch has no default, so a compiler can warn when
// a navigation type is added without a name.
const char* typeName(UIWebViewNavigationType type) {
    switch (type) {
        case UIWebViewNavigationType::LinkClicked:
            return "link";
        case UIWebViewNavigationType::FormSubmitted:
            return "form";
        case UIWebViewNavigationType::BackForward:
            return "history";
        case UIWebViewNavigationType::Reload:
            return "reload";
        case UIWebViewNavigationType::FormResubmitted:
            return "resubmit";
        case UIWebViewNavigationType::Other:
            return "other";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// Writes all callbacks into one list of texts, so a test checks their order across the different
// methods as well as their arguments.
class RecordingDelegate : public UIWebViewDelegate {
public:
    std::optional<bool> shouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                                   UIWebViewNavigationType type) override {
        calls.push_back(std::string("should ") + typeName(type) + " " + request.url().absoluteString());
        // rfind with position 0 can match only at the start, so this refuses addresses that begin
        // with local: and lets the others through.
        return request.url().absoluteString().rfind("local:", 0) != 0;
    }
    bool webViewDidStartLoad(UIWebView&) override {
        calls.push_back("start");
        return true;
    }
    bool webViewDidFinishLoad(UIWebView&) override {
        calls.push_back("finish");
        return true;
    }
    bool didFailLoadWithError(UIWebView&, const WebLoadError& error) override {
        // The error is recorded by its number, so a host that cannot be reached reads as fail
        // -1004.
        calls.push_back("fail " + std::to_string(static_cast<int>(error.code)));
        return true;
    }
    // Hands over the calls and leaves the list empty, so each check sees only what happened since
    // the one before.
    std::vector<std::string> taken() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

// Pages answered at once from a table; anything else cannot be reached.
class TablePages : public WebPageLoader {
public:
    // Calls done before it returns, so there is nothing left to cancel and the tests can check the
    // outcome right after the call, without a run loop.
    Cancel load(const URLRequest& request, std::function<void(Result)> done) override {
        requests.push_back(request);
        Result result;
        const auto found = pages.find(request.url().absoluteString());
        result.succeeded = found != pages.end();
        if (result.succeeded) result.page = {found->second, finalAddress(request.url().absoluteString())};
        // Filled in for successful loads too; succeeded tells which of page and error counts.
        result.error = {WebErrorCode::CannotConnectToHost, "Could not connect to the server.",
                        request.url().absoluteString()};
        done(result);
        return [] {};
    }
    std::map<std::string, std::string> pages;
    // Addresses that answer with a redirect: where the page comes from in the end.
    std::map<std::string, std::string> redirects;
    // Whole requests rather than addresses, so that tests can check the method and the body of a
    // submit.
    std::vector<URLRequest> requests;

private:
    // Only the reported address changes with a redirect. The page itself is looked up under the
    // address asked for, so a redirected page has to be entered in pages under that one.
    std::string finalAddress(const std::string& address) const {
        const auto moved = redirects.find(address);
        return moved == redirects.end() ? address : moved->second;
    }
};

// Just the start of the keys in the table; TablePages opens no connection to it.
const char kServer[] = "http://127.0.0.1:8080";

// A 40-point link, a 40-point local link, then a text field and a submit button, and a tall block to
// scroll through.
const char kInvitePage[] = R"(<body style="margin:0">
<a href="/iphone/codes" style="display:block;height:40px">Friend codes</a>
<a href="local://showContacts" style="display:block;height:40px">Invite contacts</a>
<form action="/iphone/invite" method="post" style="margin:0"><input type="text" name="code"
style="width:150px;height:30px"><input type="submit" name="go" value="Redeem" style="width:80px;height:30px"></form>
<div style="height:600px;background-color:#336699"></div></body>)";

class UIWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pages->pages[std::string(kServer) + "/iphone/invite"] = kInvitePage;
        pages->pages[std::string(kServer) + "/iphone/codes"] = "<p>Codes</p>";
        // Set for the class, not for one view, which is why TearDown has to reset it.
        UIWebView::setLoaders(pages, nullptr);
        // Starts 20 points below the top of the window and is 200 high; tap and the scrolling test
        // count on both numbers.
        webView = std::make_shared<UIWebView>(CGRectMake(0, 20, 320, 200));
        window->addSubview(webView);
        window->makeKeyAndVisible();
        webView->setDelegate(delegate);
    }
    void TearDown() override {
        UIWebView::resetLoadersForTests();
        UIApplication::resetForTests();
        // A tap in a text field makes the web view first responder, and that must not carry over
        // into the next test.
        UIResponder::resetFirstResponderForTests();
    }

    void showInvitePage() {
        webView->loadRequest(requestTo(std::string(kServer) + "/iphone/invite"));
        // Drops the calls of this first load, so a test's expectations begin with its own first
        // action.
        delegate->taken();
    }
    // A tap at a point of the web view.
    void tap(CGPoint point) {
        // Touches are given in window points, so the view's 20 points of offset are added: a tap
        // at 10 of the view is at 30 of the window.
        const CGPoint inWindow = CGPointMake(point.x, point.y + 20);
        window->beginTouch(inWindow);
        window->endTouch(inWindow);
    }

    std::shared_ptr<TablePages> pages = std::make_shared<TablePages>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIWebView> webView;
};

// The steps build on each other's history: invite, codes by the link, back, forward, reload, back,
// submit. Taking one out or moving it changes what the later ones should hear.
TEST_F(UIWebViewTest, EveryNavigationReachesTheDelegateWithItsType) {
    showInvitePage();
    const std::string codes = std::string(kServer) + "/iphone/codes";
    const std::string invite = std::string(kServer) + "/iphone/invite";
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> heard;
    };
    const Step steps[] = {
        {"tap the link",
         [&] {
             tap({10, 10});
         },
         {"should link " + codes, "start", "finish"}},
        {"back", [&] { webView->goBack(); }, {"should history " + invite, "start", "finish"}},
        {"forward", [&] { webView->goForward(); }, {"should history " + codes, "start", "finish"}},
        {"reload", [&] { webView->reload(); }, {"should reload " + codes, "start", "finish"}},
        {"back again", [&] { webView->goBack(); }, {"should history " + invite, "start", "finish"}},
        {"submit",
         [&] {
             // The two links take 80 points and the form the next 30, so y 95 is in its middle; x
             // 200 is past the 150-point field and on the 80-point button.
             tap({200, 95});
         },
         {"should form " + invite, "start", "finish"}},
        {"reload the answer", [&] { webView->reload(); }, {"should resubmit " + invite, "start", "finish"}},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(delegate->taken(), step.heard) << step.what;
    }
    // The last request is the reload of the form's answer, so this shows that reloading sends the
    // POST again with its body. Nothing was typed, hence the empty code.
    EXPECT_EQ(pages->requests.back().HTTPMethod(), "POST");
    EXPECT_EQ(pages->requests.back().HTTPBody(), "code=&go=Redeem");
}

TEST_F(UIWebViewTest, ARefusedLocalLinkIsReportedButNotLoaded) {
    showInvitePage();
    // Taken after the first page has loaded, so any further fetch would show as a larger count.
    const size_t fetched = pages->requests.size();
    // The second link spans 40 to 80 on the page, so y 50 hits it.
    tap({10, 50});
    // The question is the only call: after a refusal neither start nor finish follows.
    EXPECT_EQ(delegate->taken(), (std::vector<std::string>{"should link local://showContacts"}));
    EXPECT_EQ(pages->requests.size(), fetched);
    EXPECT_EQ(webView->request()->url().absoluteString(), std::string(kServer) + "/iphone/invite");
}

// A page's origin is what it was loaded as, never what it says of itself.
TEST_F(UIWebViewTest, KnowsWhereThePageThatShowsCameFrom) {
    const std::string codes = std::string(kServer) + "/iphone/codes";
    // Entered under the address asked for, since the table looks there before it applies the
    // redirect.
    pages->pages["http://elsewhere.example/moved"] = "<p>Moved</p>";
    pages->redirects["http://elsewhere.example/moved"] = "http://other.example/page";
    // This page names the test server as its base, but the address expected for it below is still
    // the one it was fetched from.
    pages->pages["http://other.example/claims"] = R"(<base href="http://127.0.0.1:8080/"><a href="x">x</a>)";
    struct Step {
        const char* what;
        std::function<void()> act;
        bool givenAsText;
        std::string address;
    };
    // The order matters: the reload repeats the text without a base, and going back from the
    // fetched page returns to that same text, so both expect an empty address.
    const Step steps[] = {
        {"text with a base", [&] { webView->loadHTMLString("<p>Hi</p>", kServer); }, true, kServer},
        {"text without one", [&] { webView->loadHTMLString("<p>Hi</p>", ""); }, true, ""},
        {"reloaded text", [&] { webView->reload(); }, true, ""},
        {"fetched", [&] { webView->loadRequest(requestTo(codes)); }, false, codes},
        {"back to text", [&] { webView->goBack(); }, true, ""},
        {"redirected", [&] { webView->loadRequest(requestTo("http://elsewhere.example/moved")); }, false,
         "http://other.example/page"},
        {"claiming a base", [&] { webView->loadRequest(requestTo("http://other.example/claims")); }, false,
         "http://other.example/claims"},
    };
    // Before the first load there is no page and so no source.
    EXPECT_EQ(webView->pageSource(), nullptr);
    for (const auto& step : steps) {
        step.act();
        // An assertion that stops the test, because the next lines dereference the pointer.
        ASSERT_NE(webView->pageSource(), nullptr) << step.what;
        EXPECT_EQ(webView->pageSource()->givenAsText, step.givenAsText) << step.what;
        EXPECT_EQ(webView->pageSource()->address, step.address) << step.what;
    }
}

TEST_F(UIWebViewTest, AnUnreachablePageFailsAndTheOldOneStays) {
    showInvitePage();
    webView->loadRequest(requestTo("http://127.0.0.1:1/nothing"));
    // The load is asked about and started like any other, then ends in a failure instead of a
    // finish.
    EXPECT_EQ(delegate->taken(),
              (std::vector<std::string>{"should other http://127.0.0.1:1/nothing", "start", "fail -1004"}));
    // The current request changes only when a page arrives, so it still names the page on show.
    EXPECT_EQ(webView->request()->url().absoluteString(), std::string(kServer) + "/iphone/invite");
    EXPECT_FALSE(webView->isLoading());
}

TEST_F(UIWebViewTest, ADelegateThatAnswersNothingLetsEveryLoadThrough) {
    // The plain base class, with none of its methods overridden.
    auto silent = std::make_shared<UIWebViewDelegate>();
    webView->setDelegate(silent);
    // From here the recording delegate hears nothing, so the test judges by the page that ends up
    // showing.
    showInvitePage();
    tap({10, 10});
    EXPECT_EQ(webView->request()->url().absoluteString(), std::string(kServer) + "/iphone/codes");
}

TEST_F(UIWebViewTest, TypingGoesToTheTappedField) {
    showInvitePage();
    // The field covers the first 150 points of the form's row, so x 20 is inside it.
    tap({20, 95});
    EXPECT_TRUE(webView->isFirstResponder());
    window->sendText("FRIEND-42");
    // Removes the last character typed: FRIEND-42 becomes FRIEND-4, which is what the form then
    // sends.
    window->sendDeleteBackward();
    tap({200, 95});
    EXPECT_EQ(pages->requests.back().HTTPBody(), "code=FRIEND-4&go=Redeem");
    // After the submit the web view no longer takes the typing.
    EXPECT_FALSE(webView->isFirstResponder());
}

TEST_F(UIWebViewTest, DraggingScrollsWithinThePageAndDoesNotTap) {
    showInvitePage();
    // The furthest offset is the page's height less the 200 points that are visible. The styled
    // heights add up to 710, so it is about 510.
    const double tallest = webView->contentSize().height - 200;
    ASSERT_GT(tallest, 0);
    window->beginTouch({10, 150});
    window->moveTouch({10, 120});
    window->moveTouch({10, 100});
    window->endTouch({10, 100});
    // The finger went from 150 up to 100, so the page moved by those 50 points. Only the
    // difference counts, so the view's place in the window does not matter.
    EXPECT_EQ(webView->contentOffset().y, 50);
    EXPECT_TRUE(delegate->taken().empty());
    // A tap now lands 50 points further down the page: on the local link, not the first one.
    tap({10, 5});
    EXPECT_EQ(delegate->taken(), (std::vector<std::string>{"should link local://showContacts"}));
    // Offsets are held between 0 and the furthest one: 10000 comes back as tallest and -50 as 0.
    webView->setContentOffset({0, 10000});
    EXPECT_EQ(webView->contentOffset().y, tallest);
    webView->setContentOffset({0, -50});
    EXPECT_EQ(webView->contentOffset().y, 0);
}

// What the web view draws over a red backdrop: its own white page when opaque, the page alone when clear.
uint32_t pixelDrawnBy(UIWebView& view, int x, int y) {
    UIGraphicsBeginImageContext(view.bounds().size);
    CGContext* context = UIGraphicsGetCurrentContext();
    cairo_t* cr = context->cairo();
    // The red goes in first through cairo, so it shows wherever drawRect leaves the pixels alone.
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    view.drawRect(view.bounds());
    const auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    cairo_surface_t* surface = image->cairoSurface();
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(surface);
    // Rows are stepped by the stride in bytes, which can be more than the width times four.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // Masks off the top byte, the alpha, and leaves red, green and blue as 0xRRGGBB.
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

TEST_F(UIWebViewTest, AClearWebViewLetsTheViewsBehindShowThrough) {
    webView->loadHTMLString("<body style=\"background-color:transparent\">x</body>", "");
    webView->setOpaque(true);
    // The point is far from the single letter at the top left, so it shows the background and not
    // text.
    EXPECT_EQ(pixelDrawnBy(*webView, 300, 150), 0xFFFFFFu);
    webView->setOpaque(false);
    EXPECT_EQ(pixelDrawnBy(*webView, 300, 150), 0xFF0000u);
}

TEST_F(UIWebViewTest, AWidePageIsScaledToFitOnlyWhenAsked) {
    webView->loadHTMLString(
        "<body style=\"margin:0\"><div style=\"width:640px;height:100px\">wide</div></body>", "");
    EXPECT_EQ(webView->contentSize().width, 640);
    // Applies to the page already showing, with no new load.
    webView->setScalesPageToFit(true);
    // 640 points into 320 is a scale of one half, so the height of 100 becomes 50.
    EXPECT_EQ(webView->contentSize(), CGSizeMake(320, 50));
}

// The posse page as the window shows it in the web view below the status bar, scrolled to its end.
TEST_F(UIWebViewTest, TheWindowShowsTheScrolledPage) {
    const std::string fixtures = std::string("file://") + FW_WEB_FIXTURES + "/";
    // Together with the 20 points above it, the view now fills the 480-point screen.
    webView->setFrame(CGRectMake(0, 20, 320, 460));
    webView->loadRequest(requestTo(fixtures + "server-page.html"));
    // Must come after the load, since the offset is held within the page that is showing.
    webView->setContentOffset({0, 1000});
    const auto screen = window->renderImage();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(matchesReferenceImage(screen->cairoSurface(), "web/references/window-web-view.png"));
}

}  // namespace
