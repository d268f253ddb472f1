// The bridge from pages into the client: "local" links become calls of the screen, the user's other
// links go to the system browser, and only the client's own pages may call in.
#include "LoadingUIWebViewWithLocalRequest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PageTable.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NamedException.h"
#include "platform/foundation/Settings.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace {

using Params = std::map<std::string, std::string>;

// SetUp makes this the configured server address, so its host decides which fetched pages may call
// the screen.
const char kServer[] = "http://127.0.0.1:8080";
const std::string kTwitterPage = std::string(kServer) + "/twitter/iphoneLink";

URLRequest requestTo(const std::string& address) {
    return URLRequest(*URL::URLWithString(address));
}

// Two 40-point links at the top of the page: a local call, then an ordinary link; then a form.
std::string pageWithLinks(const std::string& local, const std::string& ordinary = "http://example.com/news") {
    // No margins and fixed heights put the first link at 0 to 40 in the page, the second at 40 to
    // 80 and the submit button at 80 to 110. Row 2 is tapped at 100 from the page's top, which
    // falls inside the 30-point button. Changing a height here moves what tapRow hits.
    return R"(<body style="margin:0"><a href=")" + local + R"(" style="display:block;height:40px">Call</a>
<a href=")" +
           ordinary + R"(" style="display:block;height:40px">Read</a>
<form action="http://example.com/signup" method="get" style="margin:0">
<input type="submit" name="go" value="Sign up" style="width:120px;height:30px"></form></body>)";
}

// A page in a file of its own, for the life of the test program.
std::string filePage(const std::string& html) {
    // The process number in the name keeps two test programs running at once from writing over
    // each other's page.
    const auto path = std::filesystem::temp_directory_path() /
                      ("fernwhistle-local-page-" + std::to_string(::getpid()) + ".html");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone is given its path.
    std::ofstream(path) << html;
    return path.string();
}

struct LocalCall {
    std::string method;
    Params params;
    // Lets whole lists of calls be compared in one expectation, parameters included.
    friend bool operator==(const LocalCall&, const LocalCall&) = default;
};

class Screen : public LoadingUIWebViewWithLocalRequestDelegate {
public:
    // Two overloads share this name. This one receives a local link, already split into method and
    // parameters; the one below hears of a page that is about to load.
    void webView(LoadingUIWebViewWithLocalRequest&, const std::string& method,
                 const Params& params) override {
        calls.push_back({method, params});
    }
    void webView(LoadingUIWebViewWithLocalRequest&, const URLRequest& request,
                 UIWebViewNavigationType type) override {
        willLoad.push_back({request.url().absoluteString(), type});
    }
    std::vector<LocalCall> calls;
    std::vector<std::pair<std::string, UIWebViewNavigationType>> willLoad;
};

class LocalRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings settings;
        settings.serverUrl = kServer;
        settings.apiKey = settings.appSecret = std::string(32, 'a');
        settings.dataDirectory = "/nonexistent";
        // Settings are shared by the whole program, like the loaders, so TearDown resets both.
        Settings::setCurrent(settings);
        // The table is not told to hold its answers here, so a load is over when the call that
        // started it returns and tests can check the result at once.
        UIWebView::setLoaders(pages, nullptr);
        webView = LoadingUIWebViewWithLocalRequest::create(CGRectMake(0, 20, 320, 400));
        // The fixture keeps the screen alive for the whole test, so a missing call is never due to
        // a delegate that has gone.
        webView->setLocalDelegate(screen);
        driver.window()->addSubview(webView);
    }
    void TearDown() override {
        UIWebView::resetLoadersForTests();
        Settings::resetCurrent();
    }

    // A tap on the n-th 40-point row of the page.
    void tapRow(int row) { driver.tap(CGPointMake(20, 20 + 40 * row + 20)); }
    // The address of the page now in the view. For a page given as text with an empty base this is
    // about:blank.
    std::string shownAddress() const { return webView->request()->url().absoluteString(); }
    const std::vector<std::string>& opened() const {
        return UIApplication::sharedApplication()->openedURLs();
    }

    HeadlessDriver driver;
    std::shared_ptr<PageTable> pages = std::make_shared<PageTable>();
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<LoadingUIWebViewWithLocalRequest> webView;
};

// Asks the view directly instead of tapping, so that only the reading of the link is tested,
// without layout or touches.
TEST_F(LocalRequestTest, ReadsTheMethodAndParametersOfALocalLink) {
    struct Case {
        const char* link;
        LocalCall call;
    };
    // A repeated name keeps its last value, so offer_id is 43. A piece without exactly one equals
    // sign is dropped: "a=1=2" and "b" go, while "c=" stays with an empty value. Names keep their
    // escapes, values are decoded, and a plus sign stays a plus. A value with a broken escape, or
    // bytes that are not UTF-8, is dropped alone and "ok" survives. A link with no "//" still
    // makes a call, with an empty method.
    const Case cases[] = {
        {"local://alert?title=Linked&text=Your%20account%20is%20linked",
         {"alert", {{"title", "Linked"}, {"text", "Your account is linked"}}}},
        {"local://showSR?mode=1&offersPerPage=30", {"showSR", {{"mode", "1"}, {"offersPerPage", "30"}}}},
        {"local://redeem?offer_id=42&offer_id=43", {"redeem", {{"offer_id", "43"}}}},
        {"local://close", {"close", {}}},
        {"local://close?", {"close", {}}},
        {"local://x?a=1=2&b&c=", {"x", {{"c", ""}}}},
        {"local://x?a%20b=1", {"x", {{"a%20b", "1"}}}},
        {"local://x?q=a+b%2Bc", {"x", {{"q", "a+b+c"}}}},
        {"local://x?name=%C2%A5%E2%82%AC", {"x", {{"name", "¥€"}}}},
        {"local://x?bad=%FF&broken=%4&ok=1", {"x", {{"ok", "1"}}}},
        {"local:close", {"", {}}},
    };
    // A page given as text counts as the client's own. The links below need such a page showing,
    // or the view would refuse the call.
    webView->loadHTMLString("<p>Offers</p>", "");
    for (const auto& c : cases) {
        screen->calls.clear();
        const auto answer = webView->shouldStartLoadWithRequest(*webView, requestTo(c.link),
                                                                UIWebViewNavigationType::LinkClicked);
        // The answer is false even when the call was made, since the link has done its work by
        // then and there is no page to fetch.
        EXPECT_EQ(answer, false) << c.link << ": a local link never loads";
        ASSERT_EQ(screen->calls.size(), 1u) << c.link;
        EXPECT_EQ(screen->calls[0], c.call) << c.link;
    }
}

TEST_F(LocalRequestTest, ATappedLocalLinkCallsTheScreenAndThePageStays) {
    webView->loadHTMLString(pageWithLinks("local://alert?title=Linked&text=Your%20account%20is%20linked"),
                            "");
    // Row 0 is tapped at (20, 40) in the window: the view starts at 20, and 20 more is the middle
    // of a 40-point row.
    tapRow(0);
    EXPECT_EQ(screen->calls,
              (std::vector<LocalCall>{{"alert", {{"title", "Linked"}, {"text", "Your account is linked"}}}}));
    EXPECT_EQ(shownAddress(), "about:blank");
    EXPECT_TRUE(opened().empty());
    // The page came as text and the link became a call, so neither of them reached the loader.
    EXPECT_TRUE(pages->requested.empty());
}

TEST_F(LocalRequestTest, OnlyTheClientsOwnPagesMayCallIn) {
    struct Case {
        const char* what;
        std::string address;   // asked for
        std::string cameFrom;  // where the page came from in the end; empty: the same
        std::string html;
        bool calls;
    };
    const std::string local = "local://broadcast";
    // The host of the address the page finally came from decides. Another port on the same host
    // may call. A server address that redirects elsewhere loses the right, and a base tag naming
    // the server does not gain it. A file page is refused as well; its html is empty here because
    // filePage has already written the markup to disk.
    const Case cases[] = {
        {"a page of the game server", kTwitterPage, "", pageWithLinks(local), true},
        {"the server's host on another port", "http://127.0.0.1:9999/rewards/iphoneRewards", "",
         pageWithLinks(local), true},
        {"a page elsewhere", "http://ads.example.net/offer", "", pageWithLinks(local), false},
        {"a server page that moved elsewhere", std::string(kServer) + "/moved",
         "http://ads.example.net/landing", pageWithLinks(local), false},
        {"a page elsewhere claiming the server as its base", "http://ads.example.net/base", "",
         R"(<base href="http://127.0.0.1:8080/">)" + pageWithLinks(local), false},
        {"a file page", "file://" + filePage(pageWithLinks(local)), "", "", false},
    };
    for (const auto& c : cases) {
        pages->pages[c.address] = c.html;
        if (!c.cameFrom.empty()) pages->redirects[c.address] = c.cameFrom;
        // The screen is shared by all cases, so calls from the case before must not be counted
        // again.
        screen->calls.clear();
        webView->loadRequest(requestTo(c.address));
        // Makes sure the page really was fetched from an address. One given as text may call in
        // whatever its origin, which would make the refusals below meaningless.
        ASSERT_TRUE(webView->pageSource() && !webView->pageSource()->givenAsText) << c.what;
        // Read after the load, because a redirect can leave an address other than the one asked
        // for.
        const std::string before = shownAddress();
        tapRow(0);
        EXPECT_EQ(screen->calls.size(), c.calls ? 1u : 0u) << c.what;
        EXPECT_EQ(shownAddress(), before) << c.what << ": a refused local link loads nothing either";
        EXPECT_TRUE(opened().empty()) << c.what;
    }
}

TEST_F(LocalRequestTest, ALinkFollowedFromTheClientsPageToAnotherSiteLosesTheRightToCall) {
    pages->pages["http://example.com/news"] = pageWithLinks("local://close");
    // With the browser setting on, the second link would leave for the system browser and the view
    // would stay on the client's page.
    webView->setLaunchExternalLinksInSafari(false);
    webView->loadHTMLString(pageWithLinks("local://close"), "");
    tapRow(1);
    ASSERT_EQ(shownAddress(), "http://example.com/news");
    // The same kind of link that works on the client's page does nothing here: the right belongs
    // to the page showing, not to the view.
    tapRow(0);
    EXPECT_TRUE(screen->calls.empty());
    // Going back brings the text page and its right to call with it, so the origin has to be kept
    // with each page in the history.
    webView->goBack();
    tapRow(0);
    EXPECT_EQ(screen->calls, (std::vector<LocalCall>{{"close", {}}})) << "back on the client's own page";
}

TEST_F(LocalRequestTest, TheUsersOtherLinksAndFormsOpenInTheSystemBrowser) {
    webView->loadHTMLString(pageWithLinks("LOCAL://close"), "");
    tapRow(1);
    // Row 2 is the form's submit button. The form uses GET, so its field joins the address, with
    // the space in "Sign up" written as a plus.
    tapRow(2);
    EXPECT_EQ(opened(),
              (std::vector<std::string>{"http://example.com/news", "http://example.com/signup?go=Sign+up"}));
    // "LOCAL" does not match the scheme, so this tap is treated like any outside link and offered
    // to the browser, which does not take it. Nothing loads in the view either.
    tapRow(0);
    EXPECT_TRUE(screen->calls.empty()) << "the scheme is compared exactly";
    EXPECT_EQ(opened().size(), 2u) << "and the browser takes no such address";
    EXPECT_EQ(shownAddress(), "about:blank");
    // A link handed to the browser is not announced to the screen as a load.
    EXPECT_EQ(screen->willLoad.size(), 1u) << "only the page the client gave loaded";
}

TEST_F(LocalRequestTest, WithoutTheBrowserLinksLoadInPlaceAndTheScreenHearsOfThem) {
    pages->pages["http://example.com/news"] = "<p>News</p>";
    webView->setLaunchExternalLinksInSafari(false);
    webView->loadHTMLString(pageWithLinks("local://close"), "");
    tapRow(1);
    EXPECT_EQ(shownAddress(), "http://example.com/news");
    EXPECT_TRUE(opened().empty());
    // The first entry is the page given as text, the second the link tapped in it.
    ASSERT_EQ(screen->willLoad.size(), 2u);
    EXPECT_EQ(screen->willLoad[1],
              std::make_pair(std::string("http://example.com/news"), UIWebViewNavigationType::LinkClicked));
}

TEST_F(LocalRequestTest, PagesLoadedByTheClientAlwaysLoadInPlace) {
    pages->pages[kTwitterPage] = "<p>Link your Twitter account</p>";
    // The browser setting is still on here. It applies to what the user taps or submits, while a
    // load begun by the client has the type Other and stays in the view.
    webView->loadRequest(requestTo(kTwitterPage));
    EXPECT_EQ(shownAddress(), kTwitterPage);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(screen->willLoad, (std::vector<std::pair<std::string, UIWebViewNavigationType>>{
                                    {kTwitterPage, UIWebViewNavigationType::Other}}));
    // A reload is announced again, with its own type, so the screen can tell it from a first load.
    webView->reload();
    EXPECT_EQ(screen->willLoad.back().second, UIWebViewNavigationType::Reload);
}

TEST_F(LocalRequestTest, WithoutALocalDelegateALocalLinkDoesNothing) {
    webView->setLocalDelegate(nullptr);
    webView->loadHTMLString(pageWithLinks("local://close"), "");
    // The link is still refused as a page and is not passed to the browser; only the call is left
    // out.
    tapRow(0);
    EXPECT_EQ(shownAddress(), "about:blank");
    EXPECT_TRUE(opened().empty());
}

// A plain delegate normally decides about loads, but in this view the decision is taken by the
// view itself. The delegate still hears the other events.
TEST_F(LocalRequestTest, TheScreensOwnDelegateHearsTheLoadsButIsNotAskedAboutThem) {
    class Refusing : public UIWebViewDelegate {
    public:
        std::optional<bool> shouldStartLoadWithRequest(UIWebView&, const URLRequest&,
                                                       UIWebViewNavigationType) override {
            return false;
        }
        // The comma counts the call first and then returns true, meaning that it was answered.
        bool webViewDidFinishLoad(UIWebView&) override { return ++finished, true; }
        int finished = 0;
    };
    auto delegate = std::make_shared<Refusing>();
    webView->setDelegate(delegate);
    webView->loadHTMLString("<p>Hi</p>", "");
    EXPECT_EQ(delegate->finished, 1);
    // The delegate refuses everything, so a document here shows that its refusal was not asked for
    // or not heeded.
    EXPECT_NE(webView->document(), nullptr);
}

// The offers screens lay their web view out in an interface file: it comes set up, its spinner in the
// middle of the file's frame.
TEST(LocalRequestInterfaceFile, AWebViewFromAFileIsSetUpAtTheFilesFrame) {
    HeadlessDriver driver;
    const Json document = Json::parse(R"({"views": [{"class": "LoadingUIWebViewWithLocalRequest",
        "frame": [0, 44, 320, 372], "scalesPageToFit": true, "backgroundColor": "#000000"}]})");
    auto owner = std::make_shared<UIViewController>();
    const auto views = UIInterfaceLoader::shared().loadDocument(document, *owner, "offers");
    ASSERT_EQ(views.size(), 1u);
    // The cast gives null if the loader built some other class, so it is checked before the view
    // is used.
    auto webView = std::dynamic_pointer_cast<LoadingUIWebViewWithLocalRequest>(views[0]);
    ASSERT_NE(webView, nullptr);
    EXPECT_EQ(webView->frame(), CGRectMake(0, 44, 320, 372));
    // Half of 320 and half of 372. The spinner must be placed from the file's frame, because it
    // does not move when the view is resized later.
    EXPECT_EQ(webView->loadingIndicator()->center(), CGPointMake(160, 186));
    // The file does not mention this setting, so true is what a view starts with.
    EXPECT_TRUE(webView->launchExternalLinksInSafari());
    EXPECT_TRUE(webView->scalesPageToFit());

    // Only three numbers, with no height: the loader must throw rather than make up a size.
    const Json shortFrame =
        Json::parse(R"({"views": [{"class": "LoadingUIWebView", "frame": [0, 44, 320]}]})");
    EXPECT_THROW(UIInterfaceLoader::shared().loadDocument(shortFrame, *owner, "offers"), NamedException);
}

}  // namespace
