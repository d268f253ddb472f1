#pragma once
// The application's one loading overlay: a caption and a spinning indicator over the whole window while
// a call the player started runs. It is laid out in the interface file "LoadingOverlayView".
#include <memory>
#include <string>

#include "KestroViewController.h"

class UIActivityIndicatorView;
class UILabel;

class LoadingOverlayViewController : public KestroViewController {
public:
    LoadingOverlayViewController();

    std::string className() const override { return "LoadingOverlayViewController"; }

    // Kept, and shown by the label once the view is loaded.
    void setLoadingLabelText(const std::string& text);
    const std::string& loadingLabelText() const { return loadingLabelText_; }

    // The indicator spins and the label shows the kept caption.
    void viewDidLoad() override;

    const std::shared_ptr<UILabel>& loadingLabel() const { return loadingLabel_; }
    const std::shared_ptr<UIActivityIndicatorView>& indicator() const { return indicator_; }

private:
    static void registerWithInterfaceLoader();

    std::shared_ptr<UILabel> loadingLabel_;
    std::shared_ptr<UIActivityIndicatorView> indicator_;
    std::string loadingLabelText_;
};
