/*
 * Passes the row's picture URL to the application's shared store and hands the picture that comes
 * back to setImage; destruction cancels what the row still awaits.
 */
#include "ABTableViewCellWithFileImageStore.h"

#include "ReusableRemoteImageStoreWithFileCache.h"
#include "ZPAppDelegate.h"

ABTableViewCellWithFileImageStore::~ABTableViewCellWithFileImageStore() {
    if (const auto store = ZPAppDelegate::sharedImageStore()) store->cancelDelayedActionOnTarget(this);
}

void ABTableViewCellWithFileImageStore::loadImageWithUrl(const Text& url) {
    // Comes before the early return, so a missing URL still replaces the previous one.
    setImageUrl(url.value_or(""));
    const auto store = ZPAppDelegate::sharedImageStore();
    if (!store || !url) return;
    const auto self = std::static_pointer_cast<ABTableViewCellWithFileImageStore>(shared_from_this());
    using Picture = ReusableRemoteImageStoreWithFileCache::ObjectAction;
    store->getObjectWithKey(*url,
                            Picture::make(self, [](ABTableViewCellWithFileImageStore& cell, const auto& image,
                                                   const std::string& key) { cell.setImage(image, key); }));
}
