/*
 * Fetches pages and pictures over URLConnection. Both load calls hand a connection to a Gatherer,
 * which collects the status and body and then calls a closure that shapes the result for the
 * caller. They judge success differently: a page needs only an answer without a connection error,
 * while a picture needs a 2xx status too. A page load returns a function that cancels it; a
 * picture load offers none.
 */
#include "URLConnectionWebLoader.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLConnection.h"

namespace {

// Timeouts count as lost connections, and a code without a case of its own as a failure to
// connect.
WebErrorCode webErrorCode(URLError::Code code) {
    switch (code) {
        case URLError::Code::BadURL:
            return WebErrorCode::BadURL;
        case URLError::Code::ConnectionLost:
        case URLError::Code::TimedOut:
            return WebErrorCode::NetworkConnectionLost;
        default:
            return WebErrorCode::CannotConnectToHost;
    }
}

// Gathers one answer and hands it over once, at its end. It keeps its connection until then, since a
// connection that nobody holds stops; it lets go on the next pass of the run loop, never from inside
// the connection's own call.
class Gatherer : public URLConnectionDelegate {
public:
    using Done = std::function<void(int status, std::string body, const URLError* error)>;
    explicit Gatherer(Done done) : done_(std::move(done)) {}

    void keep(std::shared_ptr<URLConnection> connection) { connection_ = std::move(connection); }

    void connection(URLConnection&, const URLResponse& response) override {
        status_ = response.statusCode();
        // A further response starts the body afresh, so data that came before it does not mix with
        // the final answer.
        body_.clear();
    }
    void connection(URLConnection&, std::string_view data) override { body_.append(data); }
    void connectionDidFinishLoading(URLConnection&) override {
        letGo();
        done_(status_, std::move(body_), nullptr);
    }
    void connection(URLConnection&, const URLError& error) override {
        letGo();
        // The error is lent for this call only. The status is still 0 if no response came first.
        done_(status_, {}, &error);
    }

private:
    void letGo() {
        // The posted closure has an empty body; it exists to own the connection until the run loop
        // discards it. The move leaves the member null, so a second call posts nothing.
        if (connection_) RunLoop::main().post([connection = std::move(connection_)] {});
    }

    Done done_;
    int status_ = 0;
    std::string body_;
    std::shared_ptr<URLConnection> connection_;
};

std::optional<URLRequest> pictureRequest(const std::string& address) {
    auto url = URL::URLWithString(address);
    if (!url) return std::nullopt;
    return URLRequest(std::move(*url));
}

}  // namespace

WebPageLoader::Cancel URLConnectionWebLoader::load(const URLRequest& request,
                                                   std::function<void(Result)> done) {
    auto gatherer = std::make_shared<Gatherer>([done = std::move(done), url = request.url().absoluteString()](
                                                   int, std::string body, const URLError* error) {
        Result result;
        // The status is not looked at, so a 404 answer with a body still arrives as a page.
        result.succeeded = error == nullptr;
        if (error) {
            result.error = {webErrorCode(error->code), error->description, url};
        } else {
            result.page = {std::move(body), url};
        }
        done(std::move(result));
    });
    auto connection = URLConnection::connectionWithRequest(request, gatherer);
    // Stored in a second step because the connection needs the gatherer to exist first.
    gatherer->keep(connection);
    // The connection is held weakly, so a cancel function kept long after the load does not keep
    // it alive.
    return [weak = std::weak_ptr<URLConnection>(connection), gatherer] {
        if (auto running = weak.lock()) running->cancel();
        gatherer->keep(nullptr);
    };
}

void URLConnectionWebLoader::load(const std::string& url,
                                  std::function<void(std::optional<std::string>)> done) {
    auto request = pictureRequest(url);
    if (!request) {
        // An address that cannot be parsed is answered at once, before this call returns.
        done(std::nullopt);
        return;
    }
    auto gatherer = std::make_shared<Gatherer>(
        [done = std::move(done)](int status, std::string body, const URLError* error) {
            // An error answer's body is not taken for a picture: 404 gives nothing, while 200 with
            // no data gives an empty string.
            if (error || status < 200 || status >= 300) {
                done(std::nullopt);
            } else {
                done(std::move(body));
            }
        });
    gatherer->keep(URLConnection::connectionWithRequest(*request, gatherer));
}
