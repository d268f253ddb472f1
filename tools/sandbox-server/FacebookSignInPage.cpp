/*
 * Serves a small Facebook login form and turns a typed name into made-up login data. GET returns
 * the page; POST trims the submitted name, shows the form again when nothing is left, and
 * otherwise answers JSON with an id computed from the name and two random tokens. The id needs no
 * stored state, so it survives restarts, while the tokens come from one generator that requests
 * share under a lock.
 */
#include "FacebookSignInPage.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <random>

namespace sandbox {
namespace {

// The form in signInPage spells this path out again as its action, so the two must change
// together.
constexpr const char* kPath = "/facebook/login";

// Sized for the dialog's page, 280 points wide.
std::string signInPage(const std::string& problem) {
    std::string page = R"(<html><head><title>Log in to Facebook</title></head>
<body style="margin:0;background:#ffffff;font-family:Helvetica;color:#333333">
<div style="background:#3b5998;color:#ffffff;padding:8px 12px;font-size:22px;font-weight:bold">facebook</div>
<div style="background:#eceff5;border-bottom:1px solid #cccccc;padding:8px 12px;font-size:12px">Log in to use your Facebook account with <b>Fernwhistle</b>.</div>
<div style="padding:12px">)";
    if (!problem.empty()) {
        page +=
            R"(<div style="background:#ffebe8;border:1px solid #dd3c10;padding:6px;margin-bottom:10px;font-size:12px">)" +
            problem + "</div>";
    }
    page += R"(<form action="/facebook/login" method="post">
<div style="font-size:12px;font-weight:bold;margin-bottom:4px">Your name</div>
<input type="text" name="name" style="width:240px;height:24px;font-size:14px">
<div style="margin-top:12px"><input type="submit" value="Log In" style="width:80px;height:28px;font-weight:bold;font-size:13px"></div>
</form>
<p style="font-size:11px;color:#777777;margin-top:18px">This is the sandbox's Facebook: any name is a Facebook user of its own, and the same name is the same user next time.</p>
</div></body></html>)";
    return page;
}

// Gives 32 digits, each from the low four bits of one draw. Every draw changes the generator, so
// the caller holds the lock around it.
std::string randomHex(std::mt19937_64& random) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (int i = 0; i < 32; ++i) hex += kDigits[random() % 16];
    return hex;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // For blank or empty text `first` is npos, and substr would throw on it.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

uint64_t facebookUserIdOfName(const std::string& name) {
    // FNV-1a: stable across runs and machines, unlike std::hash.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // The remainder lies in 0 to 899999999999, so the sum runs from 100000000000 to 999999999999:
    // twelve digits for any name.
    return 100000000000ull + hash % 900000000000ull;
}

void installFacebookSignInPage(httplib::Server& http) {
    http.Get(kPath, [](const httplib::Request&, httplib::Response& response) {
        response.set_content(signInPage(""), "text/html; charset=utf-8");
    });
    http.Post(kPath, [](const httplib::Request& request, httplib::Response& response) {
        const std::string name = trimmed(request.get_param_value("name"));
        if (name.empty()) {
            response.set_content(signInPage("Please enter your name."), "text/html; charset=utf-8");
            return;
        }
        // Handlers run on several threads of the HTTP library, and the generator is not
        // thread-safe, so both tokens are drawn under this lock.
        static std::mutex lock;
        static std::mt19937_64 random{std::random_device{}()};
        std::lock_guard guard(lock);
        const nlohmann::json login = {{"uid", std::to_string(facebookUserIdOfName(name))},
                                      {"session_key", randomHex(random)},
                                      {"secret", randomHex(random)}};
        response.set_content(login.dump(), "application/json");
    });
}

}  // namespace sandbox
