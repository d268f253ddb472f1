/*
 * Drives one UIWindow without a display: finders walk its view tree, while gestures and typing go
 * into the window as touches and keys, each followed by a pass of the main run loop. The finders
 * and isShown share one test for what can be seen, whereas dump prints hidden views too. The
 * constructors reset the process-wide run loop and application before they build or fetch window_,
 * and everything after works on that window. When a step cannot be taken, fail adds the dumped
 * tree to the message it throws.
 */
#include "platform/shell/HeadlessDriver.h"

#include <functional>
#include <sstream>

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIWindow.h"

namespace {

// Views with so little alpha take no touches and are not seen.
constexpr double kInvisibleAlpha = 0.01;

// Looks at this view alone; visitFrontToBack and isShown take in the superviews by walking the
// tree. An alpha of exactly 0.01 still counts as shown.
bool showsItself(const UIView& view) {
    return !view.isHidden() && view.alpha() >= kInvisibleAlpha;
}

// Front to back: later subviews lie over earlier ones, and every view lies over its superview.
void visitFrontToBack(const std::shared_ptr<UIView>& view,
                      const std::function<bool(const std::shared_ptr<UIView>&)>& visit, bool& stop) {
    // Leaving here skips the whole subtree, so a visible button inside a hidden panel is not
    // found.
    if (!showsItself(*view)) return;
    const auto& subviews = view->subviews();
    // With subviews A then B the order is B's subviews, B, A's subviews, A and last the view
    // itself. The whole recursion shares stop, so a match deep inside B ends the loops at the
    // levels above it too.
    for (auto it = subviews.rbegin(); it != subviews.rend() && !stop; ++it)
        visitFrontToBack(*it, visit, stop);
    if (!stop) stop = visit(view);
}

// Ends the walk at the first match by answering true from the visitor; found stays null when
// nothing matches, and callers must test for that.
std::shared_ptr<UIView> firstShown(const std::shared_ptr<UIWindow>& window,
                                   const std::function<bool(const UIView&)>& matches) {
    std::shared_ptr<UIView> found;
    bool stop = false;
    visitFrontToBack(
        window,
        [&](const std::shared_ptr<UIView>& view) {
            if (!matches(*view)) return false;
            found = view;
            return true;
        },
        stop);
    return found;
}

std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Writes a view before its subviews, which follow in stored order, back to front: the reverse of
// the order the finders use. Nothing is pruned, so the inside of a hidden view is listed as well.
void dumpView(const UIView& view, int depth, std::ostringstream& out) {
    const CGRect frame = view.frame();
    out << std::string(size_t(depth) * 2, ' ') << view.className() << " (" << number(frame.origin.x) << " "
        << number(frame.origin.y) << "; " << number(frame.size.width) << " " << number(frame.size.height)
        << ")";
    if (view.tag() != 0) out << " tag=" << view.tag();
    if (const std::string text = view.visibleText(); !text.empty()) out << " \"" << text << "\"";
    if (view.isHidden()) out << " hidden";
    if (view.alpha() != 1) out << " alpha=" << number(view.alpha());
    out << "\n";
    for (const auto& subview : view.subviews()) dumpView(*subview, depth + 1, out);
}

// One keyboard key per character: a UTF-8 sequence stays whole.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence: 0x41 gives 1, 0xc3 gives 2, 0xe2 gives 3
        // and 0xf0 gives 4. substr stops at the end of the text, so a sequence cut short yields
        // the bytes that are there.
        const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        keys.emplace_back(text.substr(i, length));
        i += length;
    }
    return keys;
}

}  // namespace

HeadlessDriver::HeadlessDriver() {
    resetInterface();
    window_ = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    window_->makeKeyAndVisible();
}

HeadlessDriver::HeadlessDriver(std::shared_ptr<UIApplicationDelegate> delegate) {
    resetInterface();
    const auto application = UIApplication::sharedApplication();
    application->setDelegate(std::move(delegate));
    application->finishLaunching();
    // This is null when no window was made key during launch. Later methods dereference window_,
    // so construction must not succeed without one.
    window_ = application->keyWindow();
    if (!window_) throw HeadlessDriverError("the application made no window when it finished launching");
}

HeadlessDriver::~HeadlessDriver() {
    window_.reset();
    resetInterface();
}

void HeadlessDriver::resetInterface() {
    RunLoop::main().reset();
    RunLoop::main().useManualClock();
    UIApplication::resetForTests();
}

std::shared_ptr<UIView> HeadlessDriver::findByClass(std::string_view className) const {
    return firstShown(window_, [&](const UIView& view) { return view.className() == className; });
}

std::vector<std::shared_ptr<UIView>> HeadlessDriver::findAllByClass(std::string_view className) const {
    std::vector<std::shared_ptr<UIView>> found;
    bool stop = false;
    visitFrontToBack(
        window_,
        [&](const std::shared_ptr<UIView>& view) {
            if (view->className() == className) found.push_back(view);
            // Answering false for a match as well keeps the walk going, so the result holds every
            // match from front to back.
            return false;
        },
        stop);
    return found;
}

std::shared_ptr<UIView> HeadlessDriver::findByText(std::string_view text) const {
    return firstShown(window_, [&](const UIView& view) { return view.visibleText() == text; });
}

std::shared_ptr<UIView> HeadlessDriver::findByTag(int tag) const {
    return firstShown(window_, [&](const UIView& view) { return view.tag() == tag; });
}

// Climbs from the view towards the window and answers true only on reaching window_, so a view
// that was removed, or that lives in another window, is not shown. The window's own visibility is
// tested before it is accepted.
bool HeadlessDriver::isShown(const UIView& view) const {
    std::shared_ptr<UIView> outer;  // keeps each superview alive while the walk looks at it
    for (const UIView* current = &view; current; current = outer.get()) {
        if (!showsItself(*current)) return false;
        if (current == window_.get()) return true;
        outer = current->superview();
    }
    return false;
}

void HeadlessDriver::tap(CGPoint point) {
    window_->beginTouch(point);
    window_->endTouch(point);
    runPass();
}

void HeadlessDriver::tap(const std::shared_ptr<UIView>& view) {
    if (!view || !isShown(*view)) fail("cannot tap a view that is not shown");
    const CGRect bounds = view->bounds();
    // Bounds need not start at 0: an origin of (0, 50) with a size of 100 x 40 gives the centre
    // (50, 70). Converting to a null view yields window coordinates, and only that point is passed
    // on, not the view.
    const CGPoint centre =
        CGPointMake(bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2);
    tap(view->convertPointToView(centre, nullptr));
}

void HeadlessDriver::tapText(std::string_view text) {
    const auto view = findByText(text);
    if (!view) fail("nothing shown reads \"" + std::string(text) + "\"");
    tap(view);
}

void HeadlessDriver::drag(CGPoint from, CGPoint to, int steps) {
    window_->beginTouch(from);
    for (int step = 1; step <= steps; ++step) {
        // Dividing by steps + 1 keeps these points short of the end: 4 steps from x 0 to 100 move
        // to 20, 40, 60 and 80, and the move to the end point follows separately. With 0 steps
        // that last move is the only one.
        const double part = double(step) / (steps + 1);
        window_->moveTouch(CGPointMake(from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part));
    }
    window_->moveTouch(to);
    window_->endTouch(to);
    runPass();
}

void HeadlessDriver::type(std::string_view text) {
    if (!UIResponder::currentFirstResponder()) fail("nothing takes typing: there is no first responder");
    for (const std::string& key : characters(text)) window_->sendText(key);
    runPass();
}

void HeadlessDriver::deleteBackward(int times) {
    if (!UIResponder::currentFirstResponder()) fail("nothing takes typing: there is no first responder");
    for (int i = 0; i < times; ++i) window_->sendDeleteBackward();
    runPass();
}

std::optional<HeadlessDriver::ShownAlert> HeadlessDriver::alertShowing() const {
    const auto panel = UIModalPanel::visiblePanel();
    if (!panel) return std::nullopt;
    ShownAlert shown;
    if (const auto alert = std::dynamic_pointer_cast<UIAlertView>(panel)) {
        shown.title = alert->title();
        shown.message = alert->message();
    } else if (const auto sheet = std::dynamic_pointer_cast<UIActionSheet>(panel)) {
        // Only the title is taken from a sheet, so message stays empty.
        shown.title = sheet->title();
    }
    for (int index = 0; index < panel->numberOfButtons(); ++index)
        shown.buttons.push_back(panel->buttonTitleAtIndex(index));
    return shown;
}

void HeadlessDriver::tapAlertButton(std::string_view title) {
    const auto panel = UIModalPanel::visiblePanel();
    if (!panel) fail("no alert shows, so there is no \"" + std::string(title) + "\" button");
    const auto point = panel->tapPointOfButtonWithTitle(std::string(title));
    if (!point) fail("the alert showing has no \"" + std::string(title) + "\" button");
    tap(*point);
}

void HeadlessDriver::advance(double seconds) {
    RunLoop::main().advance(seconds);
    layOutAsTheDesktopWould();
}

std::shared_ptr<UIImage> HeadlessDriver::render(double scale) const {
    return window_->renderImage(scale);
}

void HeadlessDriver::renderToPNG(const std::string& path, double scale) const {
    if (!writeFile(path, render(scale)->pngData()))
        throw HeadlessDriverError("cannot write the picture to " + path);
}

std::string HeadlessDriver::dump() const {
    std::ostringstream out;
    dumpView(*window_, 0, out);
    return out.str();
}

void HeadlessDriver::terminate() {
    UIApplication::sharedApplication()->terminate();
    runPass();
}

void HeadlessDriver::runPass() {
    // Advancing by 0 lets work that is already due run without moving the clock; layout comes
    // after it because that work may change views.
    RunLoop::main().advance(0);
    layOutAsTheDesktopWould();
}

void HeadlessDriver::layOutAsTheDesktopWould() {
    // The desktop draws after every pass, and drawing lays out what changed: a button put into a bar
    // is there to be found and tapped before anything is rendered.
    if (window_) window_->layoutIfNeeded();
}

void HeadlessDriver::fail(const std::string& why) const {
    throw HeadlessDriverError(why + "; the screen:\n" + dump());
}
