#pragma once
// Pages and pictures of web views over the platform's URL loading: one connection per fetch, its
// answer gathered and handed over on the main thread.
#include "platform/ui/HTMLDocument.h"
#include "platform/ui/WebPageLoader.h"

class URLConnectionWebLoader : public WebPageLoader, public HTMLResourceLoader {
public:
    // A page answers with whatever the server sent, an error page too, as a browser shows it; only a
    // connection that fails is a failed load.
    Cancel load(const URLRequest& request, std::function<void(Result)> done) override;
    // A picture is its bytes when the server answered with success, else nothing.
    void load(const std::string& url, std::function<void(std::optional<std::string>)> done) override;
};
