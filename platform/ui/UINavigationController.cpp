/*
 * Runs a stack of screens beneath a navigation bar. Pushes and pops change stack_ first and then
 * go through transition, which refreshes the bar and, when the controller is on screen, swaps the
 * views and sends the appearance and delegate calls in a fixed order. The root is adopted at
 * creation and never popped, which is what lets topViewController read the end of stack_ without a
 * check. Closures stored in the view, the bar and the screens' items hold the controller weakly;
 * only a running transition keeps it alive.
 */
#include "platform/ui/UINavigationController.h"

#include "platform/foundation/NamedException.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr double kBarHeight = 44;

// The container lays out the bar and the top screen's view whenever its size changes.
class NavigationView : public UIView {
public:
    NavigationView(const CGRect& frame, std::function<void()> layout)
        : UIView(frame), layout_(std::move(layout)) {}
    void layoutSubviews() override { layout_(); }

private:
    std::function<void()> layout_;
};

// Moves a view sideways from where it stands now. The frame has to be set between begin and commit
// to be part of the animation. The optional finish ignores the flag it is handed, so it does the
// same work whether or not the animation ran to its end.
void slideBy(const std::shared_ptr<UIView>& view, double dx, double duration,
             std::function<void()> finish = {}) {
    UIView::beginAnimations("navigationTransition", nullptr);
    UIView::setAnimationDuration(duration);
    if (finish)
        UIView::setAnimationDidStopSelector(TargetAction<const std::string&, bool, void*>::unbound(
            [finish](const std::string&, bool, void*) { finish(); }));
    view->setFrame(CGRectOffset(view->frame(), dx, 0));
    UIView::commitAnimations();
}

}  // namespace

std::shared_ptr<UINavigationController> UINavigationController::create(
    const std::shared_ptr<UIViewController>& root) {
    // The constructor is protected, so make_shared cannot reach it. adopt comes next because
    // refreshBar needs a top screen, and because it throws on a null root before the root is used
    // below.
    auto navigation = std::shared_ptr<UINavigationController>(new UINavigationController());
    navigation->adopt(root);
    navigation->refreshBar();
    // A tab shows its root screen's tab item: the screen names its tab, not the stack around it.
    navigation->setTabBarItem(root->tabBarItem());
    return navigation;
}

// Throws on null, on a screen that already has a parent and on one being presented, before
// anything is changed, so a refused push leaves the stack as it was. Pushing a screen that is
// still in a stack is refused by the same test.
void UINavigationController::adopt(const std::shared_ptr<UIViewController>& controller) {
    if (!controller || controller->parentViewController() || controller->presentingViewController())
        throw NamedException::internalInconsistency("a navigation controller takes only a screen of its own");
    controller->setParentViewController(sharedController());
    // Every screen in the stack gets this hook, not just the top one, since a covered screen's
    // title can be the text of the back button.
    controller->navigationItem()->itemChanged = [weak = std::weak_ptr(sharedController())] {
        if (auto held = std::static_pointer_cast<UINavigationController>(weak.lock())) held->refreshBar();
    };
    stack_.push_back(controller);
}

// Follows the chain of presented screens to its end: if the top screen presents A and A presents
// B, the answer is B.
std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
    auto visible = topViewController();
    while (visible->modalViewController()) visible = visible->modalViewController();
    return visible;
}

void UINavigationController::loadView() {
    // Placed as the platform places a screen straight in the window: below the status bar.
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    // The view and the bar may outlive this controller: they reach it without holding it.
    std::weak_ptr<UINavigationController> weak =
        std::static_pointer_cast<UINavigationController>(sharedController());
    setView(std::make_shared<NavigationView>(frame, [weak] {
        if (auto held = weak.lock()) held->layoutContent();
    }));
    // contentFrame measures the controller's view, so this has to come after setView.
    content_ = std::make_shared<UIView>(contentFrame());
    content_->addSubview(topViewController()->view());
    view()->addSubview(content_);
    // Added after content_, so the bar lies above the screens where they meet.
    view()->addSubview(bar_);
    bar_->setBackAction([weak] {
        if (auto held = weak.lock()) held->popViewControllerAnimated(true);
    });
}

// With bounds of 320 by 460 this gives y 44 and height 416, or y 0 and the full 460 when the bar
// is hidden. The const_cast is there because view() is not a const method.
CGRect UINavigationController::contentFrame() const {
    auto container = const_cast<UINavigationController*>(this)->view();
    const CGRect bounds = container->bounds();
    const double top = barHidden_ ? 0 : kBarHeight;
    return CGRectMake(0, top, bounds.size.width, bounds.size.height - top);
}

CGRect UINavigationController::screenFrame() const {
    const CGRect content = contentFrame();
    return CGRectMake(0, 0, content.size.width, content.size.height);
}

// Needs content_, so it must run only once the view is loaded. It sizes just the top screen; a
// covered one gets its frame from transition when it comes back.
void UINavigationController::layoutContent() {
    bar_->setFrame(CGRectMake(0, 0, view()->bounds().size.width, kBarHeight));
    bar_->setHidden(barHidden_);
    content_->setFrame(contentFrame());
    topViewController()->view()->setFrame(screenFrame());
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    (void)animated;
    barHidden_ = hidden;
    // Before the view is loaded the flag is only remembered, and the first layout applies it.
    if (isViewLoaded()) layoutContent();
}

// The back button names the screen below the top: with A, B and C stacked it reads B's back item
// title if B has one, otherwise B's navigation title. At the root backTitle stays empty and the
// bar shows no way back.
void UINavigationController::refreshBar() {
    std::optional<std::string> backTitle;
    if (stack_.size() > 1) {
        const auto& previous = stack_[stack_.size() - 2];
        const auto& back = previous->navigationItem()->backBarButtonItem();
        backTitle = back ? back->title() : previous->navigationTitle();
    }
    bar_->showItem(topViewController()->navigationItem(), topViewController()->navigationTitle(), backTitle);
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
    // Has to be read before adopt, which makes the new screen the top one.
    auto previous = topViewController();
    adopt(controller);
    transition(previous, controller, animated, true);
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) return nullptr;
    auto leaving = stack_.back();
    stack_.pop_back();
    // Clearing the parent lets the screen be pushed again later, and clearing the hook stops its
    // item from refreshing a bar it no longer belongs to. Both come after the stack has shrunk, so
    // transition sees the new top.
    leaving->setParentViewController(nullptr);
    leaving->navigationItem()->itemChanged = nullptr;
    transition(leaving, topViewController(), animated, false);
    return leaving;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(
    bool animated) {
    if (stack_.size() < 2) return {};
    std::vector<std::shared_ptr<UIViewController>> leaving(stack_.begin() + 1, stack_.end());
    auto top = stack_.back();
    stack_.resize(1);
    for (const auto& controller : leaving) {
        controller->setParentViewController(nullptr);
        controller->navigationItem()->itemChanged = nullptr;
        // Screens between the root and the top leave without a slide. With A, B, C and D stacked,
        // B and C are taken out here while D goes through transition. The check avoids loading a
        // view merely to remove it.
        if (controller != top && controller->isViewLoaded()) controller->view()->removeFromSuperview();
    }
    transition(top, topViewController(), animated, false);
    return leaving;
}

void UINavigationController::transition(const std::shared_ptr<UIViewController>& from,
                                        const std::shared_ptr<UIViewController>& to, bool animated,
                                        bool forward) {
    refreshBar();
    // While the view is not loaded, the stack and the bar are all that change; loadView later adds
    // whichever screen is then on top.
    if (!isViewLoaded() || !onScreen_) return;
    auto self = std::static_pointer_cast<UINavigationController>(sharedController());
    auto delegate = delegate_.lock();
    if (delegate) delegate->willShowViewController(*this, *to, animated);
    from->sendAppearance(Appearance::willDisappear, animated);
    to->sendAppearance(Appearance::willAppear, animated);

    auto toView = to->view();
    auto fromView = from->view();
    content_->addSubview(toView);
    const CGRect frame = screenFrame();
    const double width = frame.size.width;
    // Holds the controller, both screens and the delegate until the slide is over, so the delegate
    // that heard willShow also hears didShow, even if another has been set meanwhile.
    auto finish = [self, from, to, fromView, animated, delegate] {
        fromView->removeFromSuperview();
        from->sendAppearance(Appearance::didDisappear, animated);
        to->sendAppearance(Appearance::didAppear, animated);
        if (delegate) delegate->didShowViewController(*self, *to, animated);
    };
    if (!animated) {
        toView->setFrame(frame);
        // Without animation the whole sequence, didShow included, is over before the push or pop
        // returns.
        return finish();
    }
    // On a push in a 320-point space the new view starts at x 320 and moves to 0 while the old one
    // goes from 0 to -320; a pop mirrors this. Only the second slide carries finish, so it runs
    // once.
    toView->setFrame(CGRectOffset(frame, forward ? width : -width, 0));
    slideBy(fromView, forward ? -width : width, kTransitionDuration);
    slideBy(toView, forward ? -width : width, kTransitionDuration, finish);
}

void UINavigationController::sendAppearance(Appearance appearance, bool animated) {
    UIViewController::sendAppearance(appearance, animated);
    auto top = topViewController();
    auto delegate = delegate_.lock();
    // Read before shownBefore_ changes below. The delegate hears of the first show from here and
    // of later changes from transition, so merely coming back on screen tells it nothing.
    const bool firstShow = !shownBefore_;
    if (appearance == Appearance::willAppear) {
        onScreen_ = true;
        // Lays out the bar and the top screen before that screen is told it will appear, so it
        // finds its frame already set.
        view()->layoutIfNeeded();
        if (firstShow && delegate) delegate->willShowViewController(*this, *top, animated);
    }
    if (appearance == Appearance::didDisappear) onScreen_ = false;
    top->sendAppearance(appearance, animated);
    if (appearance == Appearance::didAppear && firstShow) {
        shownBefore_ = true;
        if (delegate) delegate->didShowViewController(*this, *top, animated);
    }
}
