#pragma once
// A picture view for pictures named by URL. While its picture loads it shows a grey spinner; the
// store's answer is taken only for the URL asked for last, so a late picture of an earlier request
// never replaces a newer one. A loaded picture may be framed with a thin border.
//
// The view has no loader of its own: a subclass asks a picture store, sets `requestedImageUrl` and
// names `setImage(picture, url)` as the store's callback. The picture keeps its own size, centred
// across the top of the view, which is what lets the border follow the picture's size alone.
#include <memory>
#include <string>

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImageView.h"

class BorderView;

class RemoteImageView : public UIImageView {
public:
    // Made in code or by an interface file (class "RemoteImageView").
    explicit RemoteImageView(const CGRect& frame = CGRectZero);
    ~RemoteImageView() override;

    std::string className() const override { return "RemoteImageView"; }

    // Clears the picture and spins in the middle of the view.
    void showLoadingIndicator();
    void showLoadingIndicatorWithFrame(const CGRect& frame);
    void hideLoadingIndicator();

    using UIImageView::setImage;
    // The store's callback: the picture for `url`, or none when it did not decode. Taken only when
    // `url` is the one asked for last.
    void setImage(const std::shared_ptr<UIImage>& image, const std::string& url);

    // Frames the picture when a border is wanted and a picture from the store shows.
    void drawBorder();
    void removeBorder();

    // Built-in placeholders. Each forgets the URL asked for, so a late answer is ignored.
    void setImageToPending35x35();
    void setImageToDeleted35x35();
    void setImageToDefaultBlank();

    // Fades the view in from transparent over half a second.
    void fadeIn();

    const std::shared_ptr<UIActivityIndicatorView>& initialLoadingIndicator() const {
        return initialLoadingIndicator_;
    }
    void setInitialLoadingIndicator(std::shared_ptr<UIActivityIndicatorView> indicator) {
        initialLoadingIndicator_ = std::move(indicator);
    }
    const std::string& requestedImageUrl() const { return requestedImageUrl_; }
    void setRequestedImageUrl(const std::string& url) { requestedImageUrl_ = url; }
    const std::shared_ptr<BorderView>& border() const { return border_; }
    void setBorder(std::shared_ptr<BorderView> border) { border_ = std::move(border); }
    bool hasBorder() const { return hasBorder_; }
    void setHasBorder(bool hasBorder) { hasBorder_ = hasBorder; }
    bool hasDrawnBorder() const { return hasDrawnBorder_; }
    void setHasDrawnBorder(bool hasDrawnBorder) { hasDrawnBorder_ = hasDrawnBorder; }
    bool hasLoaded() const { return hasLoaded_; }
    void setHasLoaded(bool hasLoaded) { hasLoaded_ = hasLoaded; }
    bool isDefaultImage() const { return isDefaultImage_; }
    void setIsDefaultImage(bool isDefaultImage) { isDefaultImage_ = isDefaultImage; }

private:
    void showPlaceholder(const std::string& pictureName);

    std::shared_ptr<UIActivityIndicatorView> initialLoadingIndicator_;
    // Empty when nothing is asked for: then no answer is taken.
    std::string requestedImageUrl_;
    std::shared_ptr<BorderView> border_;
    bool hasBorder_ = false;
    bool hasDrawnBorder_ = false;
    bool hasLoaded_ = false;
    bool isDefaultImage_ = false;
};
