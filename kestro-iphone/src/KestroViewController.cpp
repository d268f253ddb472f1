/*
 * Passes the screen's hooks to one category object shared by the whole application, or to a plain
 * default while none is installed. Each hook looks the category up again, so a newly installed one
 * takes effect at the next call, on screens that already exist too.
 */
#include "KestroViewController.h"

#include "UIViewController+KestroCategory.h"

namespace {

std::shared_ptr<KestroViewControllerCategory>& installedCategory() {
    // Built at the first call, so it is ready even when a category is installed during static
    // initialisation.
    static std::shared_ptr<KestroViewControllerCategory> category;
    return category;
}

}  // namespace

void KestroViewControllerCategory::leftCloseButtonTapped(KestroViewController& screen) {
    dismissTopMostModalViewControllerWithAnimation(screen);
}

void KestroViewController::installCategory(std::shared_ptr<KestroViewControllerCategory> category) {
    installedCategory() = std::move(category);
}

// Use the reference at once and do not store it: a later installCategory may destroy the object
// behind it.
KestroViewControllerCategory& KestroViewController::category() {
    static KestroViewControllerCategory plain;
    const auto& installed = installedCategory();
    return installed ? *installed : plain;
}

void KestroViewController::showLoadingOverlayWithText(const std::string& text) {
    category().showLoadingOverlayWithText(*this, text);
}

void KestroViewController::hideLoadingOverlay() {
    category().hideLoadingOverlay(*this);
}

void KestroViewController::leftCloseButtonTapped() {
    category().leftCloseButtonTapped(*this);
}

void KestroViewController::viewDidLoad() {
    category().viewDidLoad(*this);
}

void KestroViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    category().viewWillAppear(*this, animated);
}

void KestroViewController::willShowViewController(UINavigationController& navigationController,
                                                  UIViewController& viewController, bool animated) {
    category().willShowViewController(*this, navigationController, viewController, animated);
}
