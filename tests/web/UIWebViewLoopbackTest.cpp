// The web view over the platform's URL loading, against a small HTTP server on loopback: a page with
// a link and a form, its picture, and a port where nothing listens.
#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "support/LoopbackHttpServer.h"

namespace {

// A link at the top and a form below it, whose picture comes from the same server.
const char kPage[] = R"(<body style="margin:0">
<a href="/iphone/codes" style="display:block;height:40px">Friend codes</a>
<form action="/iphone/invite" method="post" style="margin:0"><input type="hidden" name="from" value="hub"
><input type="submit" name="go" value="Invite" style="width:80px;height:30px"></form>
<img src="/images/coin.png"></body>)";

// The handlers run on the server's side while the test reads the results on its own thread, so
// what they record is touched only under mutex_. The getters hand out copies, which the caller can
// then compare without holding the lock.
class PageServer {
public:
    PageServer() {
        // Binary mode keeps the picture's bytes as they are on disk on platforms that translate
        // line ends.
        std::ifstream file(std::string(FW_WEB_FIXTURES) + "/coin.png", std::ios::binary);
        std::ostringstream coin;
        coin << file.rdbuf();
        http_.routes().Get("/iphone/invite", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kPage, "text/html");
        });
        http_.routes().Get("/iphone/codes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<p>Codes</p>", "text/html");
        });
        // The form posts to the address its page came from; the method decides which of the two
        // handlers answers.
        http_.routes().Post("/iphone/invite", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            posted_.push_back(req.body);
            contentTypes_.push_back(req.get_header_value("Content-Type"));
            res.set_content("<p>Invited</p>", "text/html");
        });
        // The lambda owns its copy of the bytes, since the local stream is gone once the
        // constructor returns.
        http_.routes().Get("/images/coin.png",
                           [this, bytes = coin.str()](const httplib::Request&, httplib::Response& res) {
                               std::lock_guard lock(mutex_);
                               ++pictureFetches_;
                               res.set_content(bytes, "image/png");
                           });
        // Starting comes last, so no request can meet a route table that is still being filled.
        http_.start();
    }
    // The routes use the members below, so the server stops before they go.
    ~PageServer() { http_.stop(); }
    std::string address(const std::string& path) const { return http_.address(path); }
    std::vector<std::string> posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }
    std::vector<std::string> contentTypes() {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }
    int pictureFetches() {
        std::lock_guard lock(mutex_);
        return pictureFetches_;
    }

private:
    // Declared first and therefore destroyed last: without the stop in the destructor, a handler
    // could still use the mutex and the lists after they are gone.
    LoopbackHttpServer http_;
    std::mutex mutex_;
    std::vector<std::string> posted_;
    std::vector<std::string> contentTypes_;
    int pictureFetches_ = 0;
};

// A port that was free a moment ago and where nothing listens.
// A loopback port on which nothing listens: it stays bound, without listening, for as long as this
// lives, so that no server of a suite running beside this one can take it in the meantime and answer.
class RefusedPort {
public:
    RefusedPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        // Zeroed, so the port is 0 and bind lets the system choose a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        // Reads back the port that the system chose; it arrives in network byte order, hence
        // ntohs.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~RefusedPort() { close(fd_); }
    // A copy would close the same descriptor a second time.
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;
    int number() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

class Recorder : public UIWebViewDelegate {
public:
    std::optional<bool> shouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                                   UIWebViewNavigationType type) override {
        asked.emplace_back(request.url().absoluteString(), type);
        // An explicit yes, so each load goes ahead and the test sees only the order and the types
        // of the questions.
        return true;
    }
    bool webViewDidFinishLoad(UIWebView&) override {
        ++finished;
        return true;
    }
    bool didFailLoadWithError(UIWebView&, const WebLoadError& error) override {
        failures.push_back(error.code);
        return true;
    }
    std::vector<std::pair<std::string, UIWebViewNavigationType>> asked;
    int finished = 0;
    std::vector<WebErrorCode> failures;
};

URLRequest requestTo(const std::string& address) {
    // The parsed URL is dereferenced unchecked, so the address must be one that parses.
    return URLRequest(*URL::URLWithString(address));
}

class UIWebViewLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loaders are shared by all web views, so they are put back first, whatever was set
        // before.
        UIWebView::resetLoadersForTests();
        // The view sits at the window's origin, so points passed to tap are window points and view
        // points alike.
        webView = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 300));
        window->addSubview(webView);
        window->makeKeyAndVisible();
        webView->setDelegate(recorder);
    }
    void TearDown() override { UIApplication::resetForTests(); }

    // Runs the main run loop while waiting instead of blocking it, and gives up at the limit of
    // 10; the result says whether the condition came true.
    bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 10); }
    void tap(CGPoint point) {
        window->beginTouch(point);
        window->endTouch(point);
    }

    // Declared before the views, so the server is destroyed after them.
    PageServer server;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIWebView> webView;
};

// The finish counts run on through the whole test: 1 is the first page, 2 the link's page, 3 the
// way back and 4 the form's answer.
TEST_F(UIWebViewLoopbackTest, APageItsLinkAndItsFormOverTheNetwork) {
    webView->loadRequest(requestTo(server.address("/iphone/invite")));
    ASSERT_TRUE(waitFor([&] { return recorder->finished == 1; }));
    ASSERT_TRUE(waitFor([&] { return server.pictureFetches() == 1; }));
    // The link takes 40 points and the button 30, which leaves 24 of the 94 for the picture; the
    // height is reached only once the picture has been laid out.
    ASSERT_TRUE(waitFor([&] { return webView->contentSize().height >= 94; }));

    tap({10, 10});
    ASSERT_TRUE(waitFor([&] { return recorder->finished == 2; }));
    EXPECT_EQ(webView->request()->url().absoluteString(), server.address("/iphone/codes"));

    // The form is on the first page, so the test has to return there before it can submit.
    webView->goBack();
    ASSERT_TRUE(waitFor([&] { return recorder->finished == 3; }));
    // The form starts below the 40-point link and its button is 80 by 30, so y 55 is halfway down
    // the button.
    tap({20, 55});
    ASSERT_TRUE(waitFor([&] { return recorder->finished == 4; }));
    // The fields go out in page order: the hidden one first, then the button that was tapped.
    EXPECT_EQ(server.posted(), (std::vector<std::string>{"from=hub&go=Invite"}));
    EXPECT_EQ(server.contentTypes(), (std::vector<std::string>{"application/x-www-form-urlencoded"}));

    // Three of the four addresses are the same; only the navigation type tells the first load, the
    // way back and the submit apart.
    const std::vector<std::pair<std::string, UIWebViewNavigationType>> expected{
        {server.address("/iphone/invite"), UIWebViewNavigationType::Other},
        {server.address("/iphone/codes"), UIWebViewNavigationType::LinkClicked},
        {server.address("/iphone/invite"), UIWebViewNavigationType::BackForward},
        {server.address("/iphone/invite"), UIWebViewNavigationType::FormSubmitted},
    };
    EXPECT_EQ(recorder->asked, expected);
    EXPECT_TRUE(recorder->failures.empty());
}

TEST_F(UIWebViewLoopbackTest, ARefusedPortFailsTheLoad) {
    // Must live until the failure has arrived, because its destructor gives the port back.
    const RefusedPort refused;
    webView->loadRequest(
        requestTo("http://127.0.0.1:" + std::to_string(refused.number()) + "/iphone/invite"));
    ASSERT_TRUE(waitFor([&] { return !recorder->failures.empty(); }));
    EXPECT_EQ(recorder->failures, (std::vector<WebErrorCode>{WebErrorCode::CannotConnectToHost}));
    EXPECT_EQ(recorder->finished, 0);
    // No page was shown before the failed load, so there is no current request to keep.
    EXPECT_EQ(webView->request(), nullptr);
}

}  // namespace
