#pragma once
// Pages for web views in tests, answered from a table: at once, or held until the test lets them
// arrive, so that a load can be seen while it runs. A page may come from another address in the end,
// as after a redirect. Addresses not in the table cannot be reached.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/WebPageLoader.h"

class PageTable : public WebPageLoader {
public:
    Cancel load(const URLRequest& request, std::function<void(Result)> done) override {
        const std::string address = request.url().absoluteString();
        requested.push_back(address);
        if (!holding) {
            done(resultFor(address));
            return [] {};
        }
        held.push_back([this, address, done] { done(resultFor(address)); });
        return [] {};
    }

    // Answers the loads held so far, oldest first.
    void release() {
        auto answers = std::exchange(held, {});
        for (auto& answer : answers) answer();
    }

    std::map<std::string, std::string> pages;
    // Address asked for -> address the page came from in the end.
    std::map<std::string, std::string> redirects;
    bool holding = false;
    std::vector<std::string> requested;

private:
    Result resultFor(const std::string& address) const {
        Result result;
        const auto found = pages.find(address);
        result.succeeded = found != pages.end();
        const auto moved = redirects.find(address);
        if (result.succeeded)
            result.page = {found->second, moved == redirects.end() ? address : moved->second};
        result.error = {WebErrorCode::CannotConnectToHost, "Could not connect to the server.", address};
        return result;
    }

    std::vector<std::function<void()>> held;
};
