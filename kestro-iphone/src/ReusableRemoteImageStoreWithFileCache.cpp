#include "ReusableRemoteImageStoreWithFileCache.h"

#include "Utility.h"
#include "platform/foundation/Files.h"
#include "platform/graphics/UIImage.h"

namespace {

constexpr const char* kImageFileCacheFolder = "ImageFileCache";

std::shared_ptr<UIImage> pictureInFile(const std::string& path) {
    if (!fileExists(path)) return nullptr;
    const auto bytes = readFile(path);
    return bytes ? UIImage::imageWithData(*bytes) : nullptr;
}

}  // namespace

ReusableRemoteImageStoreWithFileCache::ReusableRemoteImageStoreWithFileCache(int cacheSize)
    : ReusableRemoteImageStore(cacheSize), dataPath_(documentsDirectory() + "/" + kImageFileCacheFolder) {
    // A folder that cannot be made only costs the file cache: pictures are still fetched and shown.
    if (!fileExists(dataPath_)) createDirectory(dataPath_);
}

std::string ReusableRemoteImageStoreWithFileCache::getHashOfImageUrl(const std::string& url) {
    return Utility::md5(url);
}

ReusableRemoteImageStoreWithFileCache::ObjectPtr
ReusableRemoteImageStoreWithFileCache::getObjectFromCacheWithKey(const std::string& url) {
    if (auto image = ReusableRemoteImageStore::getObjectFromCacheWithKey(url)) return image;
    auto image = pictureInFile(filePathOf(url));
    if (!image) return nullptr;
    memoryCacheLocked().saveObject(image, url);
    return image;
}

void ReusableRemoteImageStoreWithFileCache::cacheObject(const ObjectPtr& image, const std::string& url) {
    ReusableRemoteImageStore::cacheObject(image, url);
    if (!image) return;
    // A file that is there but holds no picture (a crash of an older version mid-write, a damaged disk)
    // would otherwise make every request for it download again for the life of the install.
    const std::string path = filePathOf(url);
    if (pictureInFile(path)) return;
    // Written whole or not at all, so that a crash never leaves half a picture behind. A failed write
    // only costs the next run a download.
    const std::string png = image->pngData();
    if (!png.empty()) writeFileAtomically(path, png);
}

std::string ReusableRemoteImageStoreWithFileCache::filePathOf(const std::string& url) const {
    return dataPath_ + "/" + getHashOfImageUrl(url);
}
