#pragma once
// The picture store over a file cache: every picture ever fetched is kept as a PNG file in the folder
// "ImageFileCache" of the documents folder, one file per picture URL, named by the URL's digest. The
// file cache stands in for a larger memory cache, so a picture seen in an earlier run is shown without
// a download.
#include <string>

#include "ReusableRemoteImageStore.h"

class ReusableRemoteImageStoreWithFileCache : public ReusableRemoteImageStore {
public:
    // Makes the folder when it is missing.
    explicit ReusableRemoteImageStoreWithFileCache(int cacheSize);

    // The file name of a picture URL: its MD5 digest in 32 upper-case hexadecimal digits.
    static std::string getHashOfImageUrl(const std::string& url);
    const std::string& dataPath() const { return dataPath_; }

    // Also keeps a downloaded picture on disk, once.
    void cacheObject(const ObjectPtr& image, const std::string& url) override;

protected:
    // The memory cache, else the picture's file.
    ObjectPtr getObjectFromCacheWithKey(const std::string& url) override;

private:
    std::string filePathOf(const std::string& url) const;

    std::string dataPath_;
};
