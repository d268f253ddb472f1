#pragma once
// An HTML page laid out at a width and drawn on Cairo: what a web view shows. It runs no script; links
// and simple form controls are found by hit testing, and a form turns into the request it submits.
// The layout is kept until the width or the content changes, so scrolling only draws.
#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"

// Fetches the bytes behind an address that is not a file of ours (a picture of a server page). `done`
// runs on the main thread, with nothing when the fetch failed.
class HTMLResourceLoader {
public:
    virtual ~HTMLResourceLoader() = default;
    virtual void load(const std::string& url, std::function<void(std::optional<std::string> bytes)> done) = 0;
};

enum class HTMLControlKind { Text, Password, Hidden, Checkbox, Select, Submit };

// What a tap at a point of the page lands on.
struct HTMLHit {
    enum class Kind { None, Link, Control };
    Kind kind = Kind::None;
    std::string url;   // a link's address, resolved against the page's base
    int control = -1;  // a control's index in page order
};

// The request a form sends: its address (with the query for GET) and, for POST, the encoded fields.
struct HTMLFormSubmission {
    std::string method;
    std::string url;
    std::string body;
    std::string contentType;
};

class HTMLDocument {
public:
    // `baseURL` resolves relative addresses: empty, a file URL (a folder ends in "/") or the page's own
    // address. The loader may be none: then only pictures from files appear.
    HTMLDocument(const std::string& html, const std::string& baseURL,
                 std::shared_ptr<HTMLResourceLoader> loader = nullptr);
    ~HTMLDocument();
    HTMLDocument(const HTMLDocument&) = delete;
    HTMLDocument& operator=(const HTMLDocument&) = delete;

    // Lays the page out at `width` points, unless it already is at that width and nothing has changed.
    void layout(double width);
    double contentHeight() const;
    double contentWidth() const;
    // Draws the part of the page that shows in a view of `viewSize` scrolled by `scrollOffset`, with the
    // view's top left corner at the context's origin. Lays out first if the page needs it.
    void draw(cairo_t* cr, CGPoint scrollOffset, CGSize viewSize);
    // A point in page coordinates (a view point plus the scroll offset).
    HTMLHit hitTest(CGPoint point) const;
    std::string title() const;
    // The address relative addresses resolve against: the given base, or the page's own "base" element.
    const std::string& baseURL() const;

    // Called when something arrives that changes the look of the page (a picture over the network).
    void setChangeHandler(std::function<void()> handler);

    int controlCount() const;
    HTMLControlKind controlKind(int control) const;
    std::string controlName(int control) const;
    // The text of a text field, the value of a hidden field, the label of a submit button.
    std::string controlValue(int control) const;
    void setControlValue(int control, const std::string& value);
    bool isChecked(int control) const;
    void setChecked(int control, bool checked);
    std::vector<std::string> optionTitles(int control) const;
    int selectedOption(int control) const;
    void selectOption(int control, int option);
    // The text field that typing goes to, drawn with a frame and a caret; -1 for none.
    int focusedControl() const;
    void setFocusedControl(int control);
    // The request that the submit button `control` sends, or nothing when it belongs to no form.
    std::optional<HTMLFormSubmission> submission(int control) const;

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};
