/*
 * Keeps a row's picture matched to the URL it wants: a new URL clears the old picture first, and
 * each accepted change asks for a redraw.
 */
#include "ABTableViewCellWithSingleRemoteImage.h"

void ABTableViewCellWithSingleRemoteImage::setImageUrl(const std::string& url) {
    setImage(nullptr);
    imageUrl_ = url;
}

void ABTableViewCellWithSingleRemoteImage::setImage(const std::shared_ptr<UIImage>& image) {
    image_ = image;
    setNeedsDisplay();
}

void ABTableViewCellWithSingleRemoteImage::setImage(const std::shared_ptr<UIImage>& image,
                                                    const std::string& url) {
    if (imageUrl_.empty() || url != imageUrl_) return;
    setImage(image);
}
