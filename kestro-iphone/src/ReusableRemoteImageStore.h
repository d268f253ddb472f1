#pragma once
// The object store for pictures named by URL: each picture is downloaded once on the store's own
// queue, however many views wait for it, and the views are told on the main thread. A download that is
// lost never answers: its URL stays in the being-fetched state for the rest of the run, and later
// requests for it wait as well.
#include <memory>
#include <string>
#include <vector>

#include "ReusableRemoteObjectStore.h"

class OperationQueue;
class UIImage;

class ReusableRemoteImageStore : public ReusableRemoteObjectStore<UIImage> {
public:
    explicit ReusableRemoteImageStore(int cacheSize);
    ~ReusableRemoteImageStore() override;

    void requestImage(const std::string& url);

    const std::shared_ptr<OperationQueue>& downloadOperationQueue() const { return downloadOperationQueue_; }

protected:
    void fetchRemoteObjectsForKeys(const std::vector<std::string>& keys) override;

private:
    std::shared_ptr<OperationQueue> downloadOperationQueue_;
};
