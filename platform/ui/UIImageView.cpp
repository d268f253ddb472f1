#include "platform/ui/UIImageView.h"

#include "platform/graphics/CGContext.h"

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) {
    // A picture is to be seen, not touched: touches go on to the view behind, as on the phone.
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image) : UIImageView(CGRectZero) {
    image_ = std::move(image);
    sizeToFit();
}

void UIImageView::setImage(std::shared_ptr<UIImage> image) {
    if (image_ == image) return;
    image_ = std::move(image);
    setNeedsDisplay();
}

void UIImageView::sizeToFit() {
    CGRect frame = this->frame();
    frame.size = image_ ? image_->size() : CGSizeZero;
    setFrame(frame);
}

void UIImageView::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context || !image_) return;
    context->drawImageInRect(*image_, UIViewContentModeRect(contentMode(), image_->size(), bounds()));
}
