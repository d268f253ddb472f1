#include "ReusableRemoteImageStore.h"

#include "ImageDownloadOperation.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/URLRequest.h"
#include "platform/graphics/UIImage.h"

ReusableRemoteImageStore::ReusableRemoteImageStore(int cacheSize)
    : ReusableRemoteObjectStore(cacheSize), downloadOperationQueue_(OperationQueue::create()) {}

ReusableRemoteImageStore::~ReusableRemoteImageStore() = default;

void ReusableRemoteImageStore::fetchRemoteObjectsForKeys(const std::vector<std::string>& keys) {
    for (const std::string& url : keys) requestImage(url);
}

void ReusableRemoteImageStore::requestImage(const std::string& url) {
    auto address = URL::URLWithString(url);
    if (!address) {
        // A text that is no address can never give a picture; its waiters hear so at once instead of
        // waiting for the rest of the run.
        cacheObject(nullptr, url);
        return;
    }
    auto self = std::static_pointer_cast<ReusableRemoteImageStore>(shared_from_this());
    auto operation = std::make_shared<ImageDownloadOperation>();
    operation->initWithRequest(
        URLRequest(std::move(*address), URLRequest::kDefaultTimeoutInterval),
        ImageDownloadOperation::FinishedAction::make(self, &ReusableRemoteImageStore::cacheObject));
    downloadOperationQueue_->addOperation(std::move(operation));
}
