#pragma once
// A hand-drawn row with one picture named by URL. Its subclasses draw `image` in their
// `drawContentView` and start loads through their own loader, which sets `imageUrl` first and names
// `setImage(picture, url)` as the store's callback; an answer for any other URL is ignored, so a row
// reused for another record never shows the previous record's picture.
#include <memory>
#include <string>

#include "FastDrawingTableViewCell.h"
#include "platform/graphics/UIImage.h"

class ABTableViewCellWithSingleRemoteImage : public FastDrawingTableViewCell {
public:
    using FastDrawingTableViewCell::FastDrawingTableViewCell;

    std::string className() const override { return "ABTableViewCellWithSingleRemoteImage"; }

    // Forgets the picture shown (the row draws none until the new one comes) and keeps the URL.
    void setImageUrl(const std::string& url);
    const std::string& imageUrl() const { return imageUrl_; }

    void setImage(const std::shared_ptr<UIImage>& image);
    // The store's callback: taken only for the URL asked for last.
    void setImage(const std::shared_ptr<UIImage>& image, const std::string& url);
    const std::shared_ptr<UIImage>& image() const { return image_; }

private:
    // Empty when nothing is asked for: then no answer is taken.
    std::string imageUrl_;
    std::shared_ptr<UIImage> image_;
};
