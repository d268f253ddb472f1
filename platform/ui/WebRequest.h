#pragma once
// What a web view asks for and how a fetch ends: the request a link, a form or the program makes, the
// error a failed load reports, and the small interface through which pages come over the network.
#include <functional>
#include <memory>
#include <string>
#include <utility>

struct WebRequest {
    // A plain GET of `url`.
    static WebRequest withURL(std::string url) { return WebRequest{std::move(url), "GET", {}, {}}; }

    std::string url;
    std::string method = "GET";
    std::string body;
    std::string contentType;
    friend bool operator==(const WebRequest&, const WebRequest&) = default;
};

// The platform's URL error codes, so that a delegate can tell a stopped load from a lost connection.
enum class WebErrorCode {
    Cancelled = -999,
    BadURL = -1000,
    UnsupportedURL = -1002,
    CannotConnectToHost = -1004,
    NetworkConnectionLost = -1005,
    FileDoesNotExist = -1100,
};

struct WebLoadError {
    WebErrorCode code;
    std::string description;
    std::string url;
};

// A fetched page: its HTML and the address it came from in the end (after redirects), which becomes the
// base of its relative addresses.
struct WebPage {
    std::string html;
    std::string url;
};

// Fetches pages that are not files (http and https). `done` runs once on the main thread, unless the
// fetch is cancelled first: then it never runs.
class WebPageLoader {
public:
    struct Result {
        bool succeeded = false;
        WebPage page;
        WebLoadError error{WebErrorCode::CannotConnectToHost, {}, {}};
    };
    using Cancel = std::function<void()>;

    virtual ~WebPageLoader() = default;
    virtual Cancel load(const WebRequest& request, std::function<void(Result)> done) = 0;
};
