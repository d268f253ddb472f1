/*
 * Connects a picture view to the application's shared picture store: a load notes the wanted URL,
 * then asks the store, whose callback hands the picture and its key back to the view.
 */
#include "RemoteImageViewWithFileStore.h"

#include "ReusableRemoteImageStoreWithFileCache.h"
#include "ZPAppDelegate.h"

RemoteImageViewWithFileStore::~RemoteImageViewWithFileStore() {
    if (const auto store = ZPAppDelegate::sharedImageStore()) store->cancelDelayedActionOnTarget(this);
}

void RemoteImageViewWithFileStore::loadImageWithUrl(const Text& url) {
    if (url) showLoadingIndicator();
    setRequestedImageUrl(url.value_or(""));
    const auto store = ZPAppDelegate::sharedImageStore();
    if (!store || !url) return;
    // Needs a view already owned by a shared_ptr, so a load cannot start inside a constructor.
    const auto self = std::static_pointer_cast<RemoteImageViewWithFileStore>(shared_from_this());
    using Picture = ReusableRemoteImageStoreWithFileCache::ObjectAction;
    store->getObjectWithKey(*url,
                            Picture::make(self, [](RemoteImageViewWithFileStore& view, const auto& image,
                                                   const std::string& key) { view.setImage(image, key); }));
}
