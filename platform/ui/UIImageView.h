#pragma once
// A view that shows a picture, placed in its bounds by the view's content mode (scaled to fill by
// default; top, centre and aspect fit are the other common ones).
#include <memory>

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIView.h"

class UIImageView : public UIView {
public:
    explicit UIImageView(const CGRect& frame = CGRectZero);
    // A view as large as the picture, at the origin.
    explicit UIImageView(std::shared_ptr<UIImage> image);

    std::string className() const override { return "UIImageView"; }

    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image);
    // Resizes the view to its picture's size, keeping its top-left corner.
    void sizeToFit();

    void drawRect(const CGRect& rect) override;

private:
    std::shared_ptr<UIImage> image_;
};
