/*
 * Runs URL requests as libcurl transfers on one background thread and hands what arrives to a
 * delegate on the main run loop. The factory configures a transfer on the caller's thread and
 * queues it; the loader thread takes the queue, drives the transfers, and libcurl's callbacks turn
 * headers and body into events. The events of a pass are matched with the connections that still
 * exist and posted as one batch, and each is dropped on arrival if its connection has ended. The
 * loader's mutex guards the two queues and the stop flag, while running handles belong to the
 * loader thread alone.
 */
#include "platform/foundation/URLConnection.h"

#include <curl/curl.h>

#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"

// One transfer on the loader's thread. It does not keep its connection: a connection that goes away
// takes its transfer with it.
struct URLConnection::Transfer {
    std::weak_ptr<URLConnection> connection;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // libcurl does not copy the POST body it is given, so the bytes must stay here, unchanged, for
    // as long as the handle may send them.
    std::string body;
    URLRequest::HeaderFields headers;
    int status = 0;
    bool responseDelivered = false;

    // The handle refers to the header list without owning it, so the list is freed after the
    // handle. A null list is accepted.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
};

namespace {

using Transfer = URLConnection::Transfer;

struct Event {
    std::weak_ptr<URLConnection> connection;
    std::function<void(URLConnection&)> deliver;
};

// The events of one pass of the loader, for every transfer: they go to the main loop together, so that
// an answer costs the main thread one wake-up rather than one per piece. Loader thread only, and the
// thread's own: a shared static would be destroyed at exit while the loader may still be filling it.
std::vector<Event>& eventsOfThisPass() {
    thread_local std::vector<Event> events;
    return events;
}

void post(const Transfer& transfer, std::function<void(URLConnection&)> event) {
    // Events are appended in the order libcurl reports them, which keeps the response, data and
    // end of one transfer in sequence.
    eventsOfThisPass().push_back({transfer.connection, std::move(event)});
}

void sendEventsOfThisPass() {
    auto& events = eventsOfThisPass();
    if (events.empty()) return;
    // Strong references keep each connection alive until the main loop has run its events; events
    // of a connection already gone are dropped here.
    std::vector<std::pair<std::shared_ptr<URLConnection>, std::function<void(URLConnection&)>>> batch;
    for (auto& event : events) {
        if (auto connection = event.connection.lock())
            batch.emplace_back(std::move(connection), std::move(event.deliver));
    }
    events.clear();
    if (batch.empty()) return;
    // Each event runs once, which is why the event functions may move their response or data out.
    RunLoop::main().post([batch = std::move(batch)] {
        for (const auto& [connection, deliver] : batch) deliver(*connection);
    });
}

// The response goes out before the first piece of the body, or at the end when there is no body.
void deliverResponseOnce(Transfer& transfer) {
    // Called for each piece of body and again at a successful end, so the flag lets just the first
    // call through. The header fields are complete by then.
    if (transfer.responseDelivered) return;
    transfer.responseDelivered = true;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    post(transfer,
         [response = URLResponse(static_cast<int>(status), transfer.headers)](
             URLConnection& connection) mutable { connection.deliverResponse(std::move(response)); });
}

size_t receiveBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    deliverResponseOnce(transfer);
    // libcurl's buffer is valid only during this call, so the piece is copied before it goes to
    // another thread.
    post(transfer, [piece = std::string(data, size * count)](URLConnection& connection) mutable {
        connection.deliverData(std::move(piece));
    });
    // Any other count would make libcurl abort the transfer with a write error.
    return size * count;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return text;
}

// Every new status line (a redirect, an interim answer) starts the header fields afresh, so what is
// delivered belongs to the last response.
size_t receiveHeader(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer.headers.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        // "Content-Type: text/html\r\n" is stored as "Content-Type" and "text/html". The map
        // ignores case, so a field that comes again in any spelling replaces the earlier value.
        // The blank line that ends the headers has no colon and is passed over.
        transfer.headers[std::string(trimmed(line.substr(0, colon)))] =
            std::string(trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

URLError errorOf(CURLcode code) {
    static const std::map<CURLcode, URLError::Code> kKinds{
        {CURLE_COULDNT_RESOLVE_HOST, URLError::Code::CannotConnect},
        {CURLE_COULDNT_CONNECT, URLError::Code::CannotConnect},
        {CURLE_OPERATION_TIMEDOUT, URLError::Code::TimedOut},
        {CURLE_GOT_NOTHING, URLError::Code::ConnectionLost},
        {CURLE_RECV_ERROR, URLError::Code::ConnectionLost},
        {CURLE_SEND_ERROR, URLError::Code::ConnectionLost},
        {CURLE_PARTIAL_FILE, URLError::Code::ConnectionLost},
        {CURLE_URL_MALFORMAT, URLError::Code::BadURL},
        {CURLE_UNSUPPORTED_PROTOCOL, URLError::Code::BadURL},
    };
    // A result missing from the table becomes `Other`, still with libcurl's own description.
    const auto found = kKinds.find(code);
    return {found == kKinds.end() ? URLError::Code::Other : found->second, curl_easy_strerror(code)};
}

void configure(Transfer& transfer, const URLRequest& request) {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url().absoluteString().c_str());
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    // The time-out is the platform's: how long the connection may stay silent, not how long it may take.
    const auto timeout = static_cast<long>(std::ceil(request.timeoutInterval()));
    // Rounded up to whole seconds, so 0.2 becomes 1 and not 0, which libcurl would take as its own
    // default here and as no limit for the low-speed time.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeout);
    // Together these two end a transfer that stays below 1 byte per second for the whole time-out;
    // a slow but moving transfer goes on.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeout);
    if (request.HTTPMethod() == "POST") {
        transfer.body = request.HTTPBody();
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
        // The explicit size lets the body contain zero bytes; without it libcurl would measure the
        // body as a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    } else if (request.HTTPMethod() != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.HTTPMethod().c_str());
    }
    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
        // The list copies the string, so the temporary may go, and the returned head must be
        // stored because the first append creates the list.
        transfer.headerList = curl_slist_append(transfer.headerList, (name + ": " + value).c_str());
    }
    // The platform sends a body at once; waiting for "100 Continue" would only cost a round trip.
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
}

// The one loader thread: a curl multi handle that runs every transfer and keeps connections open for
// reuse. It stops at exit, dropping what is still running, and never holds the exit up for long.
class URLLoader {
public:
    static URLLoader& shared() {
        static URLLoader loader;
        return loader;
    }

    void add(std::shared_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex_);
        added_.push_back(std::move(transfer));
        // Ends a poll in progress, or makes the next one return at once, so a change queued at any
        // moment is not left waiting for the poll's time-out.
        curl_multi_wakeup(multi_);
    }
    void remove(std::shared_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex_);
        removed_.push_back(std::move(transfer));
        curl_multi_wakeup(multi_);
    }

private:
    URLLoader() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started last, since `run` uses the multi handle from its first pass.
        thread_ = std::thread([this] { run(); });
    }
    ~URLLoader() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            curl_multi_wakeup(multi_);
        }
        // The handles may be touched from this thread only after the join. They leave the multi
        // handle before they are destroyed, and the multi handle is cleaned up last.
        thread_.join();
        for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
        curl_multi_cleanup(multi_);
    }

    void run() {
        // Changes come first so that a cancelled transfer gets no further work, and events go out
        // before the poll so that they do not wait through it.
        while (takeChanges()) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            collectFinished();
            sendEventsOfThisPass();
            // Returns early on socket activity or a wake-up; 1000 milliseconds is just the longest
            // sleep.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // Brings in new transfers and drops cancelled ones; answers no once the loader is stopping.
    bool takeChanges() {
        std::vector<std::shared_ptr<Transfer>> added, removed;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return false;
            // Swapping empties the queues under the lock and leaves the curl calls outside it, so
            // callers of `add` and `remove` are held up only briefly.
            added.swap(added_);
            removed.swap(removed_);
        }
        // Additions come before removals: a transfer started and cancelled between two passes is
        // in both lists, and the other order would leave it running.
        for (auto& transfer : added) {
            curl_multi_add_handle(multi_, transfer->easy);
            active_[transfer->easy] = std::move(transfer);
        }
        for (auto& transfer : removed) {
            // The local list still owns the transfer after the erase, so the handle is valid when
            // it is removed. A transfer that already finished is no longer in the map and is
            // skipped.
            if (active_.erase(transfer->easy) > 0) curl_multi_remove_handle(multi_, transfer->easy);
        }
        return true;
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = active_.find(message->easy_handle);
            if (found == active_.end()) continue;
            // Taking ownership first keeps the handle alive through the erase and while the last
            // events are made from it.
            std::shared_ptr<Transfer> transfer = std::move(found->second);
            active_.erase(found);
            // Read before the handle is removed, because the removal invalidates the message.
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi_, transfer->easy);
            if (result == CURLE_OK) {
                // An answer without a body has not sent its response yet, and it must go out
                // before the finish event.
                deliverResponseOnce(*transfer);
                post(*transfer, [](URLConnection& connection) { connection.deliverFinish(); });
            } else {
                post(*transfer, [error = errorOf(result)](URLConnection& connection) {
                    connection.deliverFailure(error);
                });
            }
        }
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> added_;
    std::vector<std::shared_ptr<Transfer>> removed_;
    bool stopping_ = false;
    std::map<CURL*, std::shared_ptr<Transfer>> active_;  // loader thread only
};

std::shared_ptr<URLCache>& sharedCache() {
    // Starts with 4 MiB of memory and 20 MiB of disk capacity until another cache is set.
    static std::shared_ptr<URLCache> cache = std::make_shared<URLCache>(4 * 1024 * 1024, 20 * 1024 * 1024);
    return cache;
}
std::mutex& sharedCacheMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::shared_ptr<URLConnection> URLConnection::connectionWithRequest(
    const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate) {
    // The constructor is private, so `make_shared` cannot reach it.
    std::shared_ptr<URLConnection> connection(new URLConnection(request, std::move(delegate)));
    auto transfer = std::make_shared<Transfer>();
    transfer->connection = connection;
    transfer->easy = curl_easy_init();
    configure(*transfer, connection->request_);
    connection->transfer_ = transfer;
    // Queued last: from here on the loader thread may use the handle, so the configuration must be
    // complete.
    URLLoader::shared().add(std::move(transfer));
    return connection;
}

URLConnection::URLConnection(const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate)
    : request_(request), delegate_(std::move(delegate)) {}

URLConnection::~URLConnection() {
    // Covers a connection dropped while loading; after `end` the pointer is null and nothing is
    // removed twice.
    if (transfer_) URLLoader::shared().remove(std::move(transfer_));
}

void URLConnection::cancel() {
    if (ended_) return;
    end();
}

void URLConnection::end() {
    ended_ = true;
    // Releasing the delegate breaks any cycle in which the delegate also owns this connection.
    delegate_.reset();
    if (auto transfer = std::move(transfer_)) URLLoader::shared().remove(std::move(transfer));
}

std::shared_ptr<URLConnectionDelegate> URLConnection::liveDelegate() const {
    return ended_ ? nullptr : delegate_;
}

void URLConnection::deliverResponse(URLResponse response) {
    if (auto delegate = liveDelegate()) delegate->connection(*this, response);
}

void URLConnection::deliverData(std::string data) {
    if (auto delegate = liveDelegate()) delegate->connection(*this, std::string_view(data));
}

void URLConnection::deliverFinish() {
    auto delegate = liveDelegate();
    if (!delegate) return;
    // Ended before the callback, so a `cancel` from inside it does nothing. The local pointer
    // keeps the delegate alive after `end` has released it.
    end();
    delegate->connectionDidFinishLoading(*this);
}

void URLConnection::deliverFailure(URLError error) {
    auto delegate = liveDelegate();
    if (!delegate) return;
    end();
    delegate->connection(*this, error);
}

std::shared_ptr<URLCache> URLCache::sharedURLCache() {
    // The pointer is copied under the lock, so a caller keeps its cache even when another one is
    // set meanwhile.
    std::lock_guard lock(sharedCacheMutex());
    return sharedCache();
}

void URLCache::setSharedURLCache(std::shared_ptr<URLCache> cache) {
    std::lock_guard lock(sharedCacheMutex());
    sharedCache() = std::move(cache);
}
