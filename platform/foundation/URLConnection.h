#pragma once
// An asynchronous URL connection. The transfer runs on the loader's own thread; every event reaches the
// delegate on the main run loop, in order: a response (again for each new response), data in pieces, then
// either the end of loading or a failure. After `cancel` the delegate hears nothing more, not even events
// that were already on their way. The connection holds its delegate until it ends or is cancelled.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/URLRequest.h"

class URLConnection;

// Why a connection failed. Every kind is a lost connection to the caller; the kind is for people.
struct URLError {
    enum class Code { CannotConnect, TimedOut, ConnectionLost, BadURL, Other };
    Code code;
    std::string description;
};

class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void connection(URLConnection& connection, const URLResponse& didReceiveResponse) = 0;
    virtual void connection(URLConnection& connection, std::string_view didReceiveData) = 0;
    virtual void connectionDidFinishLoading(URLConnection& connection) = 0;
    virtual void connection(URLConnection& connection, const URLError& didFailWithError) = 0;
};

class URLConnection : public std::enable_shared_from_this<URLConnection> {
public:
    // Starts at once.
    static std::shared_ptr<URLConnection> connectionWithRequest(
        const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate);
    ~URLConnection();

    // Main thread. No event reaches the delegate after this, and the transfer stops.
    void cancel();
    const URLRequest& originalRequest() const { return request_; }

    // The loader's side: events for the main run loop.
    struct Transfer;
    void deliverResponse(URLResponse response);
    void deliverData(std::string data);
    void deliverFinish();
    void deliverFailure(URLError error);

private:
    URLConnection(const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate);
    // The delegate while events may still reach it; none once the connection has ended.
    std::shared_ptr<URLConnectionDelegate> liveDelegate() const;
    void end();

    URLRequest request_;
    std::shared_ptr<URLConnectionDelegate> delegate_;
    std::shared_ptr<Transfer> transfer_;
    bool ended_ = false;
};

// The platform's shared URL cache. Nothing here caches answers; the cache exists so that the program can
// set its capacity, as its entry point does.
class URLCache {
public:
    URLCache(size_t memoryCapacity, size_t diskCapacity)
        : memoryCapacity_(memoryCapacity), diskCapacity_(diskCapacity) {}
    static std::shared_ptr<URLCache> sharedURLCache();
    static void setSharedURLCache(std::shared_ptr<URLCache> cache);
    size_t memoryCapacity() const { return memoryCapacity_; }
    size_t diskCapacity() const { return diskCapacity_; }

private:
    size_t memoryCapacity_;
    size_t diskCapacity_;
};
