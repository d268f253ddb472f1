#pragma once
// What a connection sends: the address, the HTTP method, header fields, the body, the time-out and the
// cache policy. The defaults are the platform's: GET, no body, 60 seconds, the protocol's cache policy.
#include <map>
#include <string>
#include <string_view>

#include "platform/foundation/URL.h"

class URLRequest {
public:
    static constexpr double kDefaultTimeoutInterval = 60;
    enum class CachePolicy { UseProtocolCachePolicy };

    explicit URLRequest(URL url, double timeoutInterval = kDefaultTimeoutInterval);

    const URL& url() const { return url_; }

    const std::string& HTTPMethod() const { return method_; }
    void setHTTPMethod(std::string method) { method_ = std::move(method); }

    // Field names compare without regard to case, as HTTP has it; setting a field again replaces it.
    void setValue(std::string value, std::string_view forHTTPHeaderField);
    const std::string* valueForHTTPHeaderField(std::string_view field) const;
    struct CaseInsensitiveLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using HeaderFields = std::map<std::string, std::string, CaseInsensitiveLess>;
    const HeaderFields& allHTTPHeaderFields() const { return headers_; }

    const std::string& HTTPBody() const { return body_; }
    void setHTTPBody(std::string body) { body_ = std::move(body); }

    double timeoutInterval() const { return timeoutInterval_; }
    void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }
    CachePolicy cachePolicy() const { return CachePolicy::UseProtocolCachePolicy; }

private:
    URL url_;
    std::string method_ = "GET";
    HeaderFields headers_;
    std::string body_;
    double timeoutInterval_;
};

// What came back before the body: the status code and the header fields of the last response.
class URLResponse {
public:
    URLResponse(int statusCode, URLRequest::HeaderFields headers)
        : statusCode_(statusCode), headers_(std::move(headers)) {}

    int statusCode() const { return statusCode_; }
    const URLRequest::HeaderFields& allHeaderFields() const { return headers_; }

private:
    int statusCode_;
    URLRequest::HeaderFields headers_;
};
