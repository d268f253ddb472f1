/*
 * Runs a screen's life: its view is made on demand and dropped on a memory warning, and its
 * appearance calls are sent around modal presentation. Presenting links two controllers through
 * modal_, presenter_ and parent_, and closeModal() undoes these links for the whole stack above
 * the presenter. The "will" calls go out before the slide and the "did" calls from its completion,
 * so both ends of a transition hear them in order. A process-wide list of live controllers, kept
 * by the constructor and destructor, serves the memory warning.
 */
#include "platform/ui/UIViewController.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/NamedException.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

namespace {

// Every controller alive, for the application's memory warning. Never destroyed: controllers that live
// for the whole run (the application's tabs) go only when the shared application does, at exit, after
// ordinary statics are gone.
std::vector<UIViewController*>& liveControllers() {
    static auto* controllers = new std::vector<UIViewController*>();
    return *controllers;
}

// The search includes the controller passed in, so callers that want a surrounding container pass
// the parent. The cast also accepts subclasses of the container.
template <class Container>
std::shared_ptr<Container> nearestParentOfKind(std::shared_ptr<UIViewController> controller) {
    for (; controller; controller = controller->parentViewController()) {
        if (auto container = std::dynamic_pointer_cast<Container>(controller)) return container;
    }
    return nullptr;
}

// The screen that is covered or uncovered by a presentation from `controller`: the outermost container
// it is shown in, short of a presentation. Only a screen whose view the window shows directly hears
// about it; a bare child screen inside another screen's view gets no appearance calls.
std::shared_ptr<UIViewController> coveredScreen(std::shared_ptr<UIViewController> controller) {
    // For a screen in a navigation controller inside a tab bar controller this climbs to the tab
    // bar controller. If the navigation controller was itself presented, it stops there, although
    // its parent link leads on to the presenter.
    while (!controller->presentingViewController() && controller->parentViewController())
        controller = controller->parentViewController();
    if (controller->presentingViewController()) return controller;
    // Checked first because view() would otherwise create the view just to look at its superview.
    if (!controller->isViewLoaded()) return nullptr;
    auto superview = controller->view()->superview();
    return std::dynamic_pointer_cast<UIWindow>(superview) ? controller : nullptr;
}

void tell(const std::shared_ptr<UIViewController>& controller, UIViewController::Appearance appearance,
          bool animated) {
    // coveredScreen() answers null when no screen should hear of the change, so null is passed
    // over here.
    if (controller) controller->sendAppearance(appearance, animated);
}

// Runs `finish` at once, or after sliding `view` to `to` over the modal transition.
void slide(const std::shared_ptr<UIView>& view, CGRect to, bool animated, std::function<void()> finish) {
    if (!animated) {
        view->setFrame(to);
        finish();
        return;
    }
    UIView::beginAnimations("modalTransition", nullptr);
    UIView::setAnimationDuration(UIViewController::kModalTransitionDuration);
    // The finished flag is ignored on purpose: an interrupted slide must still run `finish`, or
    // the view would not be removed and the "did" calls would be lost. The callback has to be set
    // while the block is open.
    UIView::setAnimationDidStopSelector(TargetAction<const std::string&, bool, void*>::unbound(
        [finish](const std::string&, bool, void*) { finish(); }));
    view->setFrame(to);
    UIView::commitAnimations();
}

CGRect belowScreen(CGRect frame) {
    // Moves the frame down by a full screen height and keeps its size: on a screen 480 high, y =
    // 20 becomes 500, just out of sight.
    frame.origin.y += UIScreen::mainScreen().bounds().size.height;
    return frame;
}

}  // namespace

UIViewController::UIViewController(std::optional<std::string> nibName) : nibName_(std::move(nibName)) {
    liveControllers().push_back(this);
}

UIViewController::~UIViewController() {
    // The list holds plain pointers, so a controller must leave it before its memory goes.
    auto& live = liveControllers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::shared_ptr<UIResponder> UIViewController::nextResponder() const {
    // Reads view_ rather than calling view(), so walking the responder chain does not load a view.
    return view_ ? view_->superview() : nullptr;
}

std::shared_ptr<UIView> UIViewController::view() {
    if (!view_) {
        // loadView() must reach setView(). An override that calls view() before that would enter
        // loadView() again. viewDidLoad() runs once view_ is set, so it may use view() freely.
        loadView();
        if (!view_)
            throw NamedException::internalInconsistency(className() + " loaded no view" +
                                                        (nibName_ ? " from \"" + *nibName_ + "\"" : ""));
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    // The old view may be held elsewhere and live on; unlinking it stops it from naming this
    // controller as its next responder.
    if (view_) view_->setViewDelegate(nullptr);
    view_ = std::move(view);
    // shared_from_this() needs a shared_ptr owner, so a view cannot be set from a constructor.
    if (view_) view_->setViewDelegate(shared_from_this());
}

void UIViewController::loadView() {
    if (nibName_) {
        UIInterfaceLoader::shared().loadInterface(*nibName_, *this);
        return;
    }
    // Placed as the platform places a screen straight in the window: below the status bar.
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    setView(std::make_shared<UIView>(frame));
}

void UIViewController::didReceiveMemoryWarning() {
    // A view in a window is in use and is kept. view_ is already empty when viewDidUnload() runs,
    // so calling view() there would load it again.
    if (!view_ || view_->window()) return;
    setView(nullptr);
    viewDidUnload();
}

void UIViewController::sendMemoryWarningToAll() {
    // Gathers owning pointers before calling anyone, because a handler may create or destroy
    // controllers and so change the live list during the loop. The lock gives null for a
    // controller with no shared owner, which is left out.
    std::vector<std::shared_ptr<UIViewController>> loaded;
    for (UIViewController* controller : liveControllers()) {
        auto held = std::static_pointer_cast<UIViewController>(controller->weak_from_this().lock());
        if (held && held->isViewLoaded()) loaded.push_back(held);
    }
    for (const auto& controller : loaded) controller->didReceiveMemoryWarning();
}

void UIViewController::setTitle(const std::string& title) {
    title_ = title;
    if (navigationItem_->itemChanged) navigationItem_->itemChanged();
}

std::string UIViewController::navigationTitle() const {
    return navigationItem_->title().empty() ? title_ : navigationItem_->title();
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    // Starts at the parent, so a container does not find itself. As a presented screen's parent is
    // its presenter, the search also passes through presentations to the presenter's containers.
    return nearestParentOfKind<UINavigationController>(parentViewController());
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
    return nearestParentOfKind<UITabBarController>(parentViewController());
}

void UIViewController::sendAppearance(Appearance appearance, bool animated) {
    // A screen sets itself up in viewDidLoad before it hears that it appears.
    if (appearance == Appearance::willAppear) view();
    switch (appearance) {
        case Appearance::willAppear:
            return viewWillAppear(animated);
        case Appearance::didAppear:
            return viewDidAppear(animated);
        case Appearance::willDisappear:
            return viewWillDisappear(animated);
        case Appearance::didDisappear:
            return viewDidDisappear(animated);
    }
}

std::shared_ptr<UIWindow> UIViewController::presentationWindow() {
    if (view_) {
        if (auto window = view_->window()) return window;
    }
    // Used when the view is not loaded or is in no window. The result can be null, which
    // presentModalViewController() checks for.
    return UIApplication::sharedApplication()->keyWindow();
}

void UIViewController::presentModalViewController(const std::shared_ptr<UIViewController>& controller,
                                                  bool animated) {
    // All these checks come before any link is set, so a refused presentation leaves both
    // controllers as they were.
    if (!controller || controller.get() == this)
        throw NamedException::internalInconsistency("a screen cannot present nothing or itself");
    if (modal_)
        throw NamedException::internalInconsistency(className() + " already presents " + modal_->className());
    if (controller->presentingViewController() || controller->parentViewController())
        throw NamedException::internalInconsistency(controller->className() + " is already shown elsewhere");
    auto window = presentationWindow();
    if (!window)
        throw NamedException::internalInconsistency("no window to present " + controller->className());

    auto covered = coveredScreen(sharedController());
    modal_ = controller;
    // Must be set before the view joins the window: viewWasAddedToWindow() looks at the presenter
    // and stays silent when there is one, leaving the appearance calls to this method.
    controller->presenter_ = sharedController();
    controller->parent_ = sharedController();
    auto view = controller->view();
    const CGRect frame = UIScreen::mainScreen().applicationFrame();
    view->setFrame(animated ? belowScreen(frame) : frame);
    window->addSubview(view);

    tell(covered, Appearance::willDisappear, animated);
    tell(controller, Appearance::willAppear, animated);
    slide(view, frame, animated, [covered, controller, animated] {
        tell(covered, Appearance::didDisappear, animated);
        tell(controller, Appearance::didAppear, animated);
    });
}

void UIViewController::dismissModalViewControllerAnimated(bool animated) {
    // If A presents B and B presents C, a call on A closes both, while a call on B or on C closes
    // only C.
    if (modal_) return closeModal(animated);
    if (auto presenter = presentingViewController()) return presenter->closeModal(animated);
    // A screen inside a presented container (the root of a presented navigation controller) closes
    // the container.
    if (auto parent = parentViewController()) parent->dismissModalViewControllerAnimated(animated);
}

void UIViewController::closeModal(bool animated) {
    // Needs modal_ to be set, since back() is taken from this list. The list also owns the
    // controllers while the loop clears the links that held them.
    std::vector<std::shared_ptr<UIViewController>> above;
    for (auto controller = modal_; controller; controller = controller->modal_) above.push_back(controller);
    auto top = above.back();
    auto uncovered = coveredScreen(sharedController());

    for (const auto& controller : above) {
        controller->presenter_.reset();
        controller->parent_.reset();
        controller->modal_ = nullptr;
        // The screens between are hidden under the top one already: they go at once, unannounced.
        if (controller != top && controller->isViewLoaded()) controller->view()->removeFromSuperview();
    }
    modal_ = nullptr;

    // The links are already cleared, so a handler called from here on sees the stack as closed.
    tell(top, Appearance::willDisappear, animated);
    tell(uncovered, Appearance::willAppear, animated);
    auto view = top->view();
    // The closure owns `top`, which its presenter no longer holds, until the slide ends. The view
    // stays in the window until then so that it can be seen leaving.
    slide(view, belowScreen(view->frame()), animated, [view, top, uncovered, animated] {
        view->removeFromSuperview();
        tell(top, Appearance::didDisappear, animated);
        tell(uncovered, Appearance::didAppear, animated);
    });
}

void UIViewController::viewWasAddedToWindow() {
    // presenter_ is set before the view is added, so this tells a presented screen from one placed
    // straight in the window, which gets both calls at once and unanimated.
    if (presentingViewController()) return;
    sendAppearance(Appearance::willAppear, false);
    sendAppearance(Appearance::didAppear, false);
}
