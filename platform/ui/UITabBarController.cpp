/*
 * Keeps a list of child screens, the index of the selected one and a tab bar that mirrors both.
 * Touches come in through tabTouched, which consults the delegate, and code comes in through the
 * two setters; both end in select. That swaps the views and, while this controller is on screen,
 * sends the appearance messages around the swap.
 */
#include "platform/ui/UITabBarController.h"

#include "platform/foundation/NamedException.h"
#include "platform/ui/UIScreen.h"

namespace {
constexpr double kTabBarHeight = 49;
}

std::shared_ptr<UITabBarController> UITabBarController::create() {
    return std::shared_ptr<UITabBarController>(new UITabBarController());
}

void UITabBarController::loadView() {
    CGRect frame = UIScreen::mainScreen().applicationFrame();
    setView(std::make_shared<UIView>(frame));
    // With the application frame 460 high the bar starts at 460 - 49 = 411.
    bar_->setFrame(CGRectMake(0, frame.size.height - kTabBarHeight, frame.size.width, kTabBarHeight));
    // The controller holds the bar and the bar holds this action, so a strong reference would be a
    // cycle.
    bar_->setTapAction([weak = std::weak_ptr(sharedController())](size_t index) {
        if (auto held = std::static_pointer_cast<UITabBarController>(weak.lock())) held->tabTouched(index);
    });
    view()->addSubview(bar_);
    showSelected();
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers) {
    // All screens are checked before anything changes, so a refusal leaves the old tabs in place.
    // Screens that are already tabs here may be given again.
    for (const auto& controller : controllers) {
        if (!controller || controller->presentingViewController() ||
            (controller->parentViewController() && controller->parentViewController().get() != this))
            throw NamedException::internalInconsistency("a tab bar controller takes only screens of its own");
    }
    // Must come before the list is replaced, since the selected screen is looked up in it.
    auto old = selectedViewController();
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    // Cleared for the old list before it is set for the new one, so a screen in both ends up with
    // its parent.
    for (const auto& controller : controllers_) controller->setParentViewController(nullptr);
    controllers_ = std::move(controllers);
    std::vector<std::shared_ptr<UITabBarItem>> items;
    for (const auto& controller : controllers_) {
        controller->setParentViewController(sharedController());
        items.push_back(controller->tabBarItem());
    }
    bar_->setItems(std::move(items));
    selected_ = 0;
    bar_->setSelectedIndex(0);
    if (isViewLoaded()) showSelected();
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
    return selected_ < controllers_.size() ? controllers_[selected_] : nullptr;
}

void UITabBarController::setSelectedIndex(size_t index) {
    if (index >= controllers_.size())
        throw NamedException::internalInconsistency("no tab at index " + std::to_string(index));
    select(index);
}

void UITabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& controller) {
    for (size_t index = 0; index < controllers_.size(); ++index) {
        if (controllers_[index] == controller) return select(index);
    }
    throw NamedException::internalInconsistency("the screen is not one of the tabs");
}

void UITabBarController::tabTouched(size_t index) {
    // Held here for the whole call, so the screen outlives a delegate that replaces the tabs.
    // Touching the tab already selected changes nothing but is still asked about and reported.
    auto controller = controllers_.at(index);
    auto delegate = delegate_.lock();
    if (delegate && !delegate->shouldSelectViewController(*this, *controller).value_or(true)) return;
    select(index);
    if (delegate) delegate->didSelectViewController(*this, *controller);
}

void UITabBarController::select(size_t index) {
    if (index == selected_) return;
    auto from = selectedViewController();
    auto to = controllers_[index];
    // Off screen the views are swapped silently; the new screen gets its messages when this
    // controller appears.
    const bool shown = isViewLoaded() && onScreen_;
    if (shown) {
        from->sendAppearance(Appearance::willDisappear, false);
        to->sendAppearance(Appearance::willAppear, false);
    }
    if (isViewLoaded() && from->isViewLoaded()) from->view()->removeFromSuperview();
    // Set before showSelected, which reads it.
    selected_ = index;
    bar_->setSelectedIndex(index);
    if (isViewLoaded()) showSelected();
    if (shown) {
        from->sendAppearance(Appearance::didDisappear, false);
        to->sendAppearance(Appearance::didAppear, false);
    }
}

void UITabBarController::showSelected() {
    auto controller = selectedViewController();
    if (!controller) return;
    auto content = controller->view();
    content->setFrame(
        CGRectMake(0, 0, view()->bounds().size.width, view()->bounds().size.height - kTabBarHeight));
    // Under the bar, so the bar stays in front of whichever screen shows.
    view()->insertSubviewBelowSubview(content, bar_.get());
}

void UITabBarController::sendAppearance(Appearance appearance, bool animated) {
    UIViewController::sendAppearance(appearance, animated);
    // Counts as on screen from willAppear until didDisappear, so a tab changed during either
    // transition still sends its messages.
    if (appearance == Appearance::willAppear) onScreen_ = true;
    if (appearance == Appearance::didDisappear) onScreen_ = false;
    if (auto controller = selectedViewController()) controller->sendAppearance(appearance, animated);
}
