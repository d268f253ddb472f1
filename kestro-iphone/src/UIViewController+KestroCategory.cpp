/*
 * Presents screens modally in layers: a remote-data screen is put in a container, the container in
 * a navigation controller, and that is presented. A screen without a left bar button gets "Close",
 * whose tap comes back through `leftCloseButtonTapped` to the screen's own answer or a plain
 * dismissal. The short alert call fills in defaults and passes on to the long one.
 */
#include "UIViewController+KestroCategory.h"

#include "KestroViewController.h"
#include "RDCContainerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationController.h"

namespace {

// The space a modal screen has under its navigation bar.
constexpr CGRect kModalContainerFrame{{0, 0}, {320, 416}};

std::shared_ptr<UIViewController> shared(UIViewController& controller) {
    return std::static_pointer_cast<UIViewController>(controller.shared_from_this());
}

}  // namespace

void presentModalRDTController(UIViewController& self,
                               const std::shared_ptr<AbstractRemoteDataController>& controller) {
    presentModalRDCContainerController(self, RDCContainerController::create(controller));
}

void presentModalRDCContainerController(UIViewController& self,
                                        const std::shared_ptr<RDCContainerController>& container) {
    presentModalViewControllerWithNavigationBar(self, container);
    // Sized after presenting, so this frame replaces whatever one the view was given on the way.
    container->setViewFrame(kModalContainerFrame);
}

void presentModalViewControllerWithNavigationBar(UIViewController& self,
                                                 const std::shared_ptr<UIViewController>& controller) {
    self.presentModalViewController(UINavigationController::create(controller), true);
    // Asked after presenting, so a left button the screen has set by then is kept.
    if (!controller->navigationItem()->leftBarButtonItem()) addLeftCloseButton(*controller);
}

void addLeftCloseButton(UIViewController& self) {
    // The lambda holds only a reference and does not keep the screen alive. `shared` needs the
    // screen to be owned by a `shared_ptr` already.
    auto action = UIBarButtonItemAction::forTarget(
        shared(self), [&self](UIBarButtonItem&) { leftCloseButtonTapped(self); });
    self.navigationItem()->setLeftBarButtonItem(
        std::make_shared<UIBarButtonItem>("Close", UIBarButtonItemStyle::plain, std::move(action)));
}

void leftCloseButtonTapped(UIViewController& self) {
    // This calls the class's member of the same name. That member must not call this function for
    // the same screen, or the two would call each other without end.
    if (auto* screen = dynamic_cast<KestroViewController*>(&self)) return screen->leftCloseButtonTapped();
    dismissTopMostModalViewControllerWithAnimation(self);
}

void dismissTopMostModalViewControllerWithAnimation(UIViewController& self) {
    self.dismissModalViewControllerAnimated(true);
}

void alertWithTitle(UIViewController& self, const std::string& title, const std::string& message,
                    const std::shared_ptr<UIAlertViewDelegate>& delegate) {
    alertWithTitle(self, title, message, delegate, "Ok", std::nullopt);
}

void alertWithTitle(UIViewController& self, const std::string& title, const std::string& message,
                    const std::shared_ptr<UIAlertViewDelegate>& delegate,
                    const std::string& cancelButtonTitle,
                    const std::optional<std::string>& otherButtonTitle) {
    (void)self;
    std::vector<std::string> others;
    // A title that is present but empty still adds a button; only an absent one adds none.
    if (otherButtonTitle) others.push_back(*otherButtonTitle);
    UIAlertView::create(title, message, delegate, cancelButtonTitle, others)->show();
}
