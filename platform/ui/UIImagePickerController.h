#pragma once
// The phone's photo picker: a screen that takes a photo with the camera or picks one from the photo
// library. The desktop has neither source, so every source answers that it is unavailable and code that
// asks for a picker offers none.
#include <memory>

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIViewController.h"

enum class UIImagePickerControllerSourceType { photoLibrary, camera, savedPhotosAlbum };

class UIImagePickerController;

// Every call is optional.
class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate() = default;
    virtual void imagePickerController(UIImagePickerController& picker,
                                       const std::shared_ptr<UIImage>& image) {
        (void)picker, (void)image;
    }
    virtual void imagePickerControllerDidCancel(UIImagePickerController& picker) { (void)picker; }
};

class UIImagePickerController : public UIViewController {
public:
    std::string className() const override { return "UIImagePickerController"; }

    // No source is available on the desktop.
    static bool isSourceTypeAvailable(UIImagePickerControllerSourceType sourceType);

    UIImagePickerControllerSourceType sourceType() const { return sourceType_; }
    void setSourceType(UIImagePickerControllerSourceType sourceType) { sourceType_ = sourceType; }
    // Not held.
    std::shared_ptr<UIImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIImagePickerControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

private:
    UIImagePickerControllerSourceType sourceType_ = UIImagePickerControllerSourceType::photoLibrary;
    std::weak_ptr<UIImagePickerControllerDelegate> delegate_;
};
