#pragma once
// A hand-drawn row with one picture that comes by URL from the application's shared picture store,
// with its file cache.
#include <string>

#include "ABTableViewCellWithSingleRemoteImage.h"
#include "RecordFields.h"

class ABTableViewCellWithFileImageStore : public ABTableViewCellWithSingleRemoteImage {
public:
    using ABTableViewCellWithSingleRemoteImage::ABTableViewCellWithSingleRemoteImage;
    // Withdraws its requests first, so no picture reaches a row that has gone.
    ~ABTableViewCellWithFileImageStore() override;

    std::string className() const override { return "ABTableViewCellWithFileImageStore"; }

    // The row draws no picture (not the previous one) until this URL's picture arrives.
    void loadImageWithUrl(const Text& url);
};
