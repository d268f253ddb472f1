// Browsing as a web view's owner sees it: every load asked for with its navigation type, started,
// finished or failed once; back and forward through the history; links, forms and typing.
#include "platform/ui/WebSession.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

// The parse result is dereferenced unchecked, so a test must pass an address that URLWithString
// accepts.
URLRequest requestTo(const std::string& address) {
    return URLRequest(*URL::URLWithString(address));
}

// Looking up with at() throws for a type that is not in the table, so an unlisted navigation type
// breaks the test instead of being logged under a wrong word.
const char* typeName(UIWebViewNavigationType type) {
    static const std::map<UIWebViewNavigationType, const char*> kNames{
        {UIWebViewNavigationType::LinkClicked, "link"},
        {UIWebViewNavigationType::FormSubmitted, "form"},
        {UIWebViewNavigationType::BackForward, "history"},
        {UIWebViewNavigationType::Reload, "reload"},
        {UIWebViewNavigationType::FormResubmitted, "resubmit"},
        {UIWebViewNavigationType::Other, "other"},
    };
    return kNames.at(type);
}

// Writes down what the session tells its view; refuses the addresses it is told to refuse.
class RecordingOwner : public WebSession::Owner {
public:
    bool shouldStartLoad(const URLRequest& request, UIWebViewNavigationType type) override {
        // Logged before the refusal is looked up, so a refused load still leaves its "ask" line.
        events.push_back(std::string("ask ") + typeName(type) + " " + request.HTTPMethod() + " " +
                         request.url().absoluteString());
        return refused.count(request.url().absoluteString()) == 0;
    }
    void didStartLoad() override { events.push_back("start"); }
    void didFinishLoad() override { events.push_back("finish"); }
    void didFailLoad(const WebLoadError& error) override {
        events.push_back("fail " + std::to_string(static_cast<int>(error.code)));
    }
    // Counted apart from events, so page changes do not disturb the exact event lists that the
    // tests compare.
    void pageDidChange() override { ++changes; }

    // Hands over the log and leaves it empty, so each check sees only what happened since the
    // previous call.
    std::vector<std::string> taken() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    // Whole absolute addresses, matched exactly; while the set is empty, every load is allowed.
    std::set<std::string> refused;
    int changes = 0;
};

// Pages over the "network", answered when the test says so.
class HeldPages : public WebPageLoader {
public:
    // Both lists grow together and nothing is removed, so one index names the same load in
    // requests, pending and cancelled.
    Cancel load(const URLRequest& request, std::function<void(Result)> done) override {
        requests.push_back(request);
        pending.push_back(std::move(done));
        const size_t index = pending.size() - 1;
        // Cancelling only notes the index and keeps the callback, which lets a test deliver an
        // answer after the cancel. The closure holds a bare this, so the loader must still exist
        // when it is called.
        return [this, index] { cancelled.push_back(index); };
    }
    // Runs the session's callback before returning, so expectations can follow at once. The page
    // takes the requested address as its own, and index must belong to a load already asked for.
    void answer(size_t index, const std::string& html) {
        Result result;
        result.succeeded = true;
        result.page = {html, requests[index].url().absoluteString()};
        pending[index](result);
    }
    void failWith(size_t index, WebErrorCode code) {
        Result result;
        result.error = {code, "lost", requests[index].url().absoluteString()};
        pending[index](result);
    }

    std::vector<URLRequest> requests;
    std::vector<std::function<void(Result)>> pending;
    std::vector<size_t> cancelled;
};

// The closing slash matters: relative links resolve against the last folder, so "news" becomes
// /iphone/news. Without the slash it would become /news.
const char kBase[] = "http://127.0.0.1:8080/iphone/";

// A link block at the top, then a small form.
const char kStartPage[] = R"(<body style="margin:0">
<a href="news" style="display:block;height:40px">News</a>
<a href="local://close" style="display:block;height:40px">Close</a>
<form action="settings" method="post" style="margin:0">
<input type="text" name="email" style="width:100px;height:30px"><input type="checkbox" name="sound" value="1"
style="width:20px;height:20px"><select name="size" style="width:80px;height:30px"><option>S</option><option>M</option></select
><input type="submit" name="save" value="Save" style="width:60px;height:30px"></form></body>)";
// With no margins the links fill y 0 to 40 and 40 to 80, and the form starts at 80. The markup
// leaves no space between the controls, so their widths add up: field to 100, checkbox to 120,
// choice to 200, button to 260.
const CGPoint kNewsLink{10, 10}, kLocalLink{10, 50}, kEmailField{20, 95}, kCheckbox{110, 95},
    kChoice{150, 95}, kSave{230, 95};

class WebSessionTest : public ::testing::Test {
protected:
    WebSessionTest() : session(owner, pages, nullptr) {}

    // Taps are aimed at laid out positions, so the layout has to come before any tap. The load's
    // own events are then thrown away, and each test starts with an empty log.
    void showStartPage() {
        session.loadHTMLString(kStartPage, kBase);
        session.document()->layout(320);
        owner.taken();
    }

    // Members are destroyed in reverse order, so session goes first, while the owner it refers to
    // still exists.
    RecordingOwner owner;
    std::shared_ptr<HeldPages> pages = std::make_shared<HeldPages>();
    WebSession session;
};

// With an empty base the page is asked for as about:blank, and the whole load ends inside the
// call, without the loader.
TEST_F(WebSessionTest, AnHTMLStringLoadsAtOnceAsOtherNavigation) {
    session.loadHTMLString("<p>Hi</p>", "");
    EXPECT_EQ(owner.taken(), (std::vector<std::string>{"ask other GET about:blank", "start", "finish"}));
    ASSERT_NE(session.document(), nullptr);
    EXPECT_FALSE(session.isLoading());
    EXPECT_TRUE(pages->requests.empty());
}

TEST_F(WebSessionTest, ATappedLinkIsAskedForThenFetched) {
    showStartPage();
    session.tap(kNewsLink);
    EXPECT_EQ(owner.taken(),
              (std::vector<std::string>{"ask link GET http://127.0.0.1:8080/iphone/news", "start"}));
    EXPECT_TRUE(session.isLoading());
    pages->answer(0, "<p>News</p>");
    EXPECT_EQ(owner.taken(), (std::vector<std::string>{"finish"}));
    EXPECT_EQ(session.request()->url().absoluteString(), "http://127.0.0.1:8080/iphone/news");
    EXPECT_TRUE(session.canGoBack());
}

// A refusal ends the matter before "start": nothing is fetched, no failure is reported and the
// current request stays that of the start page.
TEST_F(WebSessionTest, ARefusedLinkLoadsNothing) {
    showStartPage();
    owner.refused.insert("local://close");
    session.tap(kLocalLink);
    EXPECT_EQ(owner.taken(), (std::vector<std::string>{"ask link GET local://close"}));
    EXPECT_TRUE(pages->requests.empty());
    EXPECT_EQ(session.request()->url().absoluteString(), kBase);
}

TEST_F(WebSessionTest, AnAllowedAddressThatCannotBeFetchedFails) {
    showStartPage();
    session.tap(kLocalLink);
    // Nothing was answered here, so the failure is reported within the tap itself.
    EXPECT_EQ(owner.taken(), (std::vector<std::string>{"ask link GET local://close", "start", "fail -1002"}));
    EXPECT_EQ(session.request()->url().absoluteString(), kBase);
    EXPECT_FALSE(session.canGoBack());
}

// An empty base gives "next.html" nothing to resolve against, so there is no address to ask the
// owner about and not even an "ask" is logged.
TEST_F(WebSessionTest, ALinkThatIsNoAddressLeadsNowhere) {
    session.loadHTMLString(
        R"(<body style="margin:0"><a href="next.html" style="display:block;height:40px">x</a>)", "");
    session.document()->layout(320);
    owner.taken();
    session.tap(kNewsLink);
    EXPECT_TRUE(owner.taken().empty());
}

TEST_F(WebSessionTest, AFailedFetchKeepsThePageAndTheHistory) {
    showStartPage();
    // Kept to compare pointers later: the same document object must still be shown after the
    // failure, not a rebuilt copy.
    HTMLDocument* shown = session.document();
    session.tap(kNewsLink);
    pages->failWith(0, WebErrorCode::CannotConnectToHost);
    EXPECT_EQ(owner.taken().back(), "fail -1004");
    EXPECT_EQ(session.document(), shown);
    EXPECT_FALSE(session.canGoBack());
    EXPECT_FALSE(session.isLoading());
}

TEST_F(WebSessionTest, StoppingEndsTheLoadAsCancelledAndDropsItsAnswer) {
    showStartPage();
    session.tap(kNewsLink);
    owner.taken();
    session.stopLoading();
    EXPECT_EQ(owner.taken(), (std::vector<std::string>{"fail -999"}));
    EXPECT_EQ(pages->cancelled, (std::vector<size_t>{0}));
    // The held callback is run despite the cancel, like an answer that was already on its way. The
    // session has to ignore it.
    pages->answer(0, "<p>late</p>");
    EXPECT_TRUE(owner.taken().empty());
    EXPECT_EQ(session.request()->url().absoluteString(), kBase);
}

// The owner is asked about the second load while the first still runs; only then does the first
// fail with -999 and the second start. The late answer to the first brings no "finish", and since
// it never became a page there is nothing to go back to.
TEST_F(WebSessionTest, ANewLoadEndsTheRunningOneFirst) {
    session.loadRequest(requestTo("http://127.0.0.1:8080/a"));
    session.loadRequest(requestTo("http://127.0.0.1:8080/b"));
    EXPECT_EQ(owner.taken(),
              (std::vector<std::string>{"ask other GET http://127.0.0.1:8080/a", "start",
                                        "ask other GET http://127.0.0.1:8080/b", "fail -999", "start"}));
    pages->answer(0, "<p>a</p>");
    pages->answer(1, "<p>b</p>");
    EXPECT_EQ(owner.taken(), (std::vector<std::string>{"finish"}));
    EXPECT_EQ(session.request()->url().absoluteString(), "http://127.0.0.1:8080/b");
    EXPECT_FALSE(session.canGoBack());
}

TEST_F(WebSessionTest, TheFormSendsWhatWasTypedTickedAndChosen) {
    showStartPage();
    session.tap(kEmailField);
    // Controls are numbered from 0 in the form's order, and -1 means that none has the focus.
    EXPECT_EQ(session.focusedControl(), 0);
    session.insertText("pé");
    session.insertText("tx");
    session.deleteBackward();
    session.tap(kCheckbox);
    // Each tap moves to the next option and wraps round at the end, so three taps go from S to M,
    // to S, and to M again.
    session.tap(kChoice);
    session.tap(kChoice);
    session.tap(kChoice);
    EXPECT_EQ(session.focusedControl(), -1);
    session.insertText("ignored: nothing has the focus");
    session.tap(kSave);
    ASSERT_EQ(pages->requests.size(), 1u);
    const URLRequest& sent = pages->requests[0];
    EXPECT_EQ(sent.HTTPMethod(), "POST");
    EXPECT_EQ(sent.url().absoluteString(), "http://127.0.0.1:8080/iphone/settings");
    // Typing "pé" and "tx" and deleting one character leaves "pét", whose é is the two UTF-8 bytes
    // C3 A9, each percent-encoded. The pressed button sends its own name and value too.
    EXPECT_EQ(sent.HTTPBody(), "email=p%C3%A9t&sound=1&size=M&save=Save");
    ASSERT_NE(sent.valueForHTTPHeaderField("Content-Type"), nullptr);
    EXPECT_EQ(*sent.valueForHTTPHeaderField("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(owner.taken().front(), "ask form POST http://127.0.0.1:8080/iphone/settings");
}

// A page that came from a POST is asked for as "resubmit" and fetched again, whether by reload or
// by history. A page given as a string comes back without the loader.
TEST_F(WebSessionTest, BackForwardAndReloadAreAskedForWithTheirTypes) {
    showStartPage();
    session.tap(kSave);
    pages->answer(0, "<p>Saved</p>");
    owner.taken();
    struct Step {
        void (WebSession::*action)();
        std::string asked;
        bool fetches;
    };
    const std::string settings = "POST http://127.0.0.1:8080/iphone/settings";
    // The steps share one session and depend on their order, since each starts from the history
    // position the previous one left.
    const Step steps[] = {
        {&WebSession::reload, "ask resubmit " + settings, true},
        {&WebSession::goBack, std::string("ask history GET ") + kBase, false},
        {&WebSession::reload, std::string("ask reload GET ") + kBase, false},
        {&WebSession::goForward, "ask resubmit " + settings, true},
    };
    for (const auto& step : steps) {
        // The number of requests before the step is also the index of the one it will add, which
        // is what answer() needs below.
        const size_t fetched = pages->requests.size();
        (session.*step.action)();
        if (step.fetches) {
            ASSERT_EQ(pages->requests.size(), fetched + 1) << step.asked;
            // The same body must go out at each refetch. An untouched text field is sent empty,
            // while the unticked checkbox is left out.
            EXPECT_EQ(pages->requests.back().HTTPBody(), "email=&size=S&save=Save");
            pages->answer(fetched, "<p>Saved again</p>");
        }
        EXPECT_EQ(owner.taken(), (std::vector<std::string>{step.asked, "start", "finish"}));
    }
    EXPECT_TRUE(session.canGoBack());
    EXPECT_FALSE(session.canGoForward());
}

TEST_F(WebSessionTest, GoingBackThenFollowingALinkDropsTheForwardPages) {
    showStartPage();
    session.tap(kNewsLink);
    pages->answer(0, "<p>News</p>");
    session.goBack();
    ASSERT_TRUE(session.canGoForward());
    // The earlier layout call was made on the document loaded first, so the page now shown is laid
    // out before it is tapped.
    session.document()->layout(320);
    session.tap(kNewsLink);
    // Index 1 is the second link fetch, because going back to the string page asked the loader for
    // nothing.
    pages->answer(1, "<p>News again</p>");
    EXPECT_FALSE(session.canGoForward());
    EXPECT_TRUE(session.canGoBack());
    owner.taken();
    session.goForward();
    // With nothing ahead in the history, going forward does not even ask the owner.
    EXPECT_TRUE(owner.taken().empty());
}

TEST_F(WebSessionTest, FilesLoadWithoutTheNetwork) {
    const std::string page = std::string("file://") + FW_WEB_FIXTURES + "/server-page.html";
    session.loadRequest(requestTo(page));
    EXPECT_EQ(owner.taken().back(), "finish");
    EXPECT_EQ(session.document()->title(), "Grow Your Posse");
    session.loadRequest(requestTo(std::string("file://") + FW_WEB_FIXTURES + "/missing.html"));
    EXPECT_EQ(owner.taken().back(), "fail -1100");
    // The missing file leaves the earlier page as the current one.
    EXPECT_EQ(session.request()->url().absoluteString(), page);
}

// The owner allows the link in all three cases, so the outcome depends on the base address of the
// page holding it: a web or empty base fails with -1102, and only a file base may open the file.
TEST_F(WebSessionTest, OnlyOurOwnPagesLeadToOurFiles) {
    const std::string fileLink = std::string(R"(<body style="margin:0"><a href="file://)") + FW_WEB_FIXTURES +
                                 R"(/server-page.html" style="display:block;height:40px">x</a>)";
    struct Case {
        std::string base;
        std::string ending;
    };
    const Case cases[] = {
        {kBase, "fail -1102"},
        {"", "fail -1102"},
        {std::string("file://") + FW_WEB_FIXTURES + "/", "finish"},
    };
    for (const auto& c : cases) {
        session.loadHTMLString(fileLink, c.base);
        session.document()->layout(320);
        owner.taken();
        session.tap(kNewsLink);
        EXPECT_EQ(owner.taken().back(), c.ending) << c.base;
    }
}

// Built without the fixture because the session must be destroyed before the check. The test's own
// shared pointer keeps the loader alive to be examined afterwards.
TEST(WebSessionLifetime, GoingAwayCancelsTheRunningLoad) {
    RecordingOwner owner;
    auto pages = std::make_shared<HeldPages>();
    {
        WebSession session(owner, pages, nullptr);
        session.loadRequest(requestTo("http://127.0.0.1:8080/slow"));
    }
    EXPECT_EQ(pages->cancelled, (std::vector<size_t>{0}));
}

}  // namespace
