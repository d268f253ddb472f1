#pragma once
// The program as a person sees it, for tests: a window on the manual clock, views found by what they
// show, taps, drags and typing delivered the way the desktop window delivers them, time moved on by
// hand, and the screen as a picture or as a readable tree.
//
// A driver owns the process's interface state while it lives: making one resets the application, the
// first responder and the main run loop (to the manual clock), and destroying one resets them again, so
// one test's screens never reach the next.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Geometry.h"

class UIApplicationDelegate;
class UIImage;
class UIView;
class UIWindow;

// A step the driver cannot take as asked: nothing shows that text, nothing takes typing. The message
// carries the view tree, so a failing test shows what was on the screen.
class HeadlessDriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HeadlessDriver {
public:
    // A window of its own, 320 x 480, key and visible.
    HeadlessDriver();
    // Launches an application: the delegate's finished-launching builds the window, which must be key.
    explicit HeadlessDriver(std::shared_ptr<UIApplicationDelegate> delegate);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    const std::shared_ptr<UIWindow>& window() const { return window_; }

    // Finding. Only views a person could see count: in the window, not hidden and not transparent, nor
    // any view around them. The front-most match comes first, as a tap would reach it.
    std::shared_ptr<UIView> findByClass(std::string_view className) const;
    std::vector<std::shared_ptr<UIView>> findAllByClass(std::string_view className) const;
    std::shared_ptr<UIView> findByText(std::string_view text) const;
    std::shared_ptr<UIView> findByTag(int tag) const;
    // Whether the view is shown: in this window, and neither it nor a view around it hidden or transparent.
    bool isShown(const UIView& view) const;

    // Touching. Each gesture ends with one pass of the run loop, as the desktop's loop runs between
    // events; the clock does not move.
    void tap(CGPoint point);
    // At the centre of the view; throws when the view is not shown.
    void tap(const std::shared_ptr<UIView>& view);
    // The front-most view showing exactly this text; throws when there is none.
    void tapText(std::string_view text);
    // Down at `from`, `steps` moves along the line, up at `to`.
    void drag(CGPoint from, CGPoint to, int steps = 4);

    // Typing into the first responder, one character at a time as a keyboard sends them ("\n" is the
    // Return key); throws when nothing takes text.
    void type(std::string_view text);
    void deleteBackward(int times = 1);

    // Alerts and action sheets: the one showing, as a person reads it (the buttons by index), and a
    // press of its button with the title, which throws when nothing showing has that button.
    struct ShownAlert {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };
    std::optional<ShownAlert> alertShowing() const;
    void tapAlertButton(std::string_view title);

    // Time: runs what falls due in the next `seconds`, in order, then lays out what changed.
    void advance(double seconds);

    // Looking.
    std::shared_ptr<UIImage> render(double scale = 1) const;
    // Throws when the file cannot be written.
    void renderToPNG(const std::string& path, double scale = 1) const;
    // One line per view, indented by depth: class, frame, tag, text, hidden and alpha when they matter.
    std::string dump() const;

    // The application's will-terminate, as closing the window sends it.
    void terminate();

private:
    void resetInterface();
    void runPass();
    void layOutAsTheDesktopWould();
    [[noreturn]] void fail(const std::string& why) const;

    std::shared_ptr<UIWindow> window_;
};
