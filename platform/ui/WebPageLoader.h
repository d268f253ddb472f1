#pragma once
// How a web view's fetch ends: the error a failed load reports, the page it brings, and the small
// interface through which pages come over the network.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/URLRequest.h"

// The platform's URL error codes, so that a delegate can tell a stopped load from a lost connection.
enum class WebErrorCode {
    Cancelled = -999,
    BadURL = -1000,
    UnsupportedURL = -1002,
    CannotConnectToHost = -1004,
    NetworkConnectionLost = -1005,
    FileDoesNotExist = -1100,
    NoPermissionsToReadFile = -1102,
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

// Where a page that shows came from: handed over by the program as HTML text (with the base it was
// given), or fetched from an address (the one it came from in the end). A page's own "base" element
// changes neither, so a page cannot pass itself off as another's.
struct WebPageSource {
    bool givenAsText = false;
    std::string address;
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
    virtual Cancel load(const URLRequest& request, std::function<void(Result)> done) = 0;
};
