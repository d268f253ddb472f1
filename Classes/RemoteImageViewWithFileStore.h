#pragma once
// A picture view whose pictures come by URL from the application's shared picture store, with its file
// cache: a picture seen once is shown again without a download.
#include <string>

#include "RecordFields.h"
#include "RemoteImageView.h"

class RemoteImageViewWithFileStore : public RemoteImageView {
public:
    using RemoteImageView::RemoteImageView;
    // Withdraws its requests first, so no picture reaches a view that has gone.
    ~RemoteImageViewWithFileStore() override;

    std::string className() const override { return "RemoteImageViewWithFileStore"; }

    // Spins while the picture loads; only this URL's picture is taken from now on.
    void loadImageWithUrl(const Text& url);
};
