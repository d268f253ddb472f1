/*
 * Ties the overlay to its interface file and keeps the caption apart from the label, so that it
 * can be set before or after the view loads.
 */
#include "LoadingOverlayViewController.h"

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UILabel.h"

LoadingOverlayViewController::LoadingOverlayViewController() : KestroViewController("LoadingOverlayView") {
    registerWithInterfaceLoader();
}

void LoadingOverlayViewController::registerWithInterfaceLoader() {
    // The static's initializer runs once, so constructing another overlay does not register the
    // class again.
    static const bool registered = [] {
        using Self = LoadingOverlayViewController;
        UIInterfaceLoader::shared().registerOwnerClass(
            "LoadingOverlayViewController",
            {.base = "UIViewController",
             .outlets = {{"loadingLabel", UIInterfaceLoader::outlet(&Self::loadingLabel_)},
                         {"indicator", UIInterfaceLoader::outlet(&Self::indicator_)}},
             .actions = {}});
        return true;
    }();
    (void)registered;
}

void LoadingOverlayViewController::setLoadingLabelText(const std::string& text) {
    // Stored even when there is no label yet; viewDidLoad then copies it into the label.
    loadingLabelText_ = text;
    if (loadingLabel_) loadingLabel_->setText(text);
}

void LoadingOverlayViewController::viewDidLoad() {
    KestroViewController::viewDidLoad();
    if (indicator_) indicator_->startAnimating();
    if (loadingLabel_) loadingLabel_->setText(loadingLabelText_);
}
