/*
 * Builds view trees from JSON interface files and connects them to an owner. Each node names a
 * class, whose table of properties, continued by that of its base class, turns the node's values
 * into setter calls. Outlets and actions are looked up while the views are built but only queued;
 * they run once the whole document is built, so a bad name throws before the owner is given
 * anything. The value converters know nothing of their place in the file: they throw BadValue, and
 * the property lookup adds the file, view and key.
 */
#include "platform/ui/UIInterfaceLoader.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/Json.h"
#include "platform/foundation/Resources.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWebView.h"

namespace {

// Never returns, so callers can use what they have just checked without an else branch. The text
// begins with the file's name, as in: interface file "main": not JSON.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw NamedException(kInterfaceFileException, "interface file \"" + where + "\": " + what);
}

// Values in the file's forms; a value of the wrong form is reported by the caller with its place.
struct BadValue {
    // The complaint alone, without file or view; setProperty adds those when it catches this.
    std::string what;
};

// "#ff8000" gives red 255, green 128, blue 0 and alpha 1; "#ff800080" has the same colour with
// alpha 128 / 255, about 0.5. A value that is not a string becomes empty text and fails the length
// check.
UIColor colourOf(const Json& value) {
    const std::string text = value.is_string() ? value.get<std::string>() : "";
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw BadValue{"a colour is \"#rrggbb\" or \"#rrggbbaa\""};
    // Reads two hexadecimal digits starting at `at`. std::stoi stops at the first character it
    // cannot use, so "1g" would pass as 1 if `used` were not compared with 2.
    auto channel = [&](size_t at) {
        size_t used = 0;
        const int number = std::stoi(text.substr(at, 2), &used, 16);
        if (used != 2) throw BadValue{"a colour is \"#rrggbb\" or \"#rrggbbaa\""};
        return number;
    };
    const double alpha = text.size() == 9 ? channel(7) / 255.0 : 1.0;
    return UIColor::colorWithRGB(channel(1), channel(3), channel(5), alpha);
}

// Only the presence of the two keys is checked here. A name or size of the wrong kind makes `get`
// throw the JSON library's exception, which setProperty reports too.
UIFont fontOf(const Json& value) {
    if (!value.is_object() || !value.contains("name") || !value.contains("size"))
        throw BadValue{"a font is {\"name\": ..., \"size\": ...}"};
    return UIFont::fontWithName(value.at("name").get<std::string>(), value.at("size").get<double>());
}

std::shared_ptr<UIImage> imageOf(const Json& value) {
    auto image = UIImage::imageNamed(value.get<std::string>());
    // A missing picture stops the load, so a misspelt name is reported instead of leaving a blank
    // view.
    if (!image) throw BadValue{"no picture named \"" + value.get<std::string>() + "\""};
    return image;
}

// Looks a word up exactly, case included; `kind` only serves the message, as in: unknown alignment
// "middle".
template <class Value>
Value fromTable(const std::map<std::string, Value>& table, const Json& value, const char* kind) {
    auto found = table.find(value.get<std::string>());
    if (found == table.end())
        throw BadValue{"unknown " + std::string(kind) + " \"" + value.get<std::string>() + "\""};
    return found->second;
}

const std::map<std::string, UIViewContentMode> kContentModes = {
    {"scaleToFill", UIViewContentMode::scaleToFill},
    {"scaleAspectFit", UIViewContentMode::scaleAspectFit},
    {"scaleAspectFill", UIViewContentMode::scaleAspectFill},
    {"redraw", UIViewContentMode::redraw},
    {"center", UIViewContentMode::center},
    {"top", UIViewContentMode::top},
    {"bottom", UIViewContentMode::bottom},
    {"left", UIViewContentMode::left},
    {"right", UIViewContentMode::right},
    {"topLeft", UIViewContentMode::topLeft},
    {"topRight", UIViewContentMode::topRight},
    {"bottomLeft", UIViewContentMode::bottomLeft},
    {"bottomRight", UIViewContentMode::bottomRight},
};
// These are the words fromTable accepts for "textAlignment", in labels and in text views alike.
const std::map<std::string, UITextAlignment> kAlignments = {
    {"left", UITextAlignmentLeft}, {"center", UITextAlignmentCenter}, {"right", UITextAlignmentRight}};
const std::map<std::string, UIActivityIndicatorViewStyle> kIndicatorStyles = {
    {"whiteLarge", UIActivityIndicatorViewStyle::whiteLarge},
    {"white", UIActivityIndicatorViewStyle::white},
    {"gray", UIActivityIndicatorViewStyle::gray}};
// Each word stands for a single flag, so a file cannot set a value for a combined state such as
// highlighted and selected.
const std::map<std::string, UIControlState> kStates = {{"normal", UIControlStateNormal},
                                                       {"highlighted", UIControlStateHighlighted},
                                                       {"disabled", UIControlStateDisabled},
                                                       {"selected", UIControlStateSelected}};
// Only these events can be named under "actions"; another one, such as "touchCancel", is reported
// as unknown even though controls send it.
const std::map<std::string, UIControlEvents> kEvents = {
    {"touchDown", UIControlEventTouchDown},         {"touchUpInside", UIControlEventTouchUpInside},
    {"valueChanged", UIControlEventValueChanged},   {"editingChanged", UIControlEventEditingChanged},
    {"editingDidEnd", UIControlEventEditingDidEnd},
};

// [320, 480] is width 320 and height 480. The count is checked here; an element that is not a
// number throws from `get`.
CGSize sizeOf(const Json& value) {
    if (!value.is_array() || value.size() != 2) throw BadValue{"a size is [width, height]"};
    return CGSizeMake(value[0].get<double>(), value[1].get<double>());
}

CGRect frameOf(const Json& value) {
    if (!value.is_array() || value.size() != 4) throw BadValue{"a frame is [x, y, width, height]"};
    return CGRectMake(value[0].get<double>(), value[1].get<double>(), value[2].get<double>(),
                      value[3].get<double>());
}

std::string textOf(const Json& value) {
    return value.get<std::string>();
}

// The root of the view classes: its properties can be used on every built-in class, since each of
// their base chains ends here.
UIInterfaceLoader::ViewClass viewClass() {
    using L = UIInterfaceLoader;
    // The three parts are the base class's name, the maker of a new view and the property setters.
    // The empty base name is what ends the search in setProperty.
    return {"",
            [] { return std::make_shared<UIView>(); },
            {
                {"frame", L::property<UIView>([](UIView& v, const Json& j) { v.setFrame(frameOf(j)); })},
                {"backgroundColor",
                 L::property<UIView>([](UIView& v, const Json& j) { v.setBackgroundColor(colourOf(j)); })},
                {"tag", L::property<UIView>([](UIView& v, const Json& j) { v.setTag(j.get<int>()); })},
                {"hidden", L::property<UIView>([](UIView& v, const Json& j) { v.setHidden(j.get<bool>()); })},
                {"alpha", L::property<UIView>([](UIView& v, const Json& j) { v.setAlpha(j.get<double>()); })},
                {"opaque", L::property<UIView>([](UIView& v, const Json& j) { v.setOpaque(j.get<bool>()); })},
                {"clipsToBounds",
                 L::property<UIView>([](UIView& v, const Json& j) { v.setClipsToBounds(j.get<bool>()); })},
                {"userInteractionEnabled", L::property<UIView>([](UIView& v, const Json& j) {
                     v.setUserInteractionEnabled(j.get<bool>());
                 })},
                {"contentMode", L::property<UIView>([](UIView& v, const Json& j) {
                     v.setContentMode(fromTable(kContentModes, j, "content mode"));
                 })},
            }};
}

// Lists only what a label adds. A label's "frame" is not found here, so the search goes on to
// "UIView" and finds it there.
UIInterfaceLoader::ViewClass labelClass() {
    using L = UIInterfaceLoader;
    return {"UIView",
            [] { return std::make_shared<UILabel>(); },
            {
                {"text", L::property<UILabel>([](UILabel& v, const Json& j) { v.setText(textOf(j)); })},
                {"font", L::property<UILabel>([](UILabel& v, const Json& j) { v.setFont(fontOf(j)); })},
                {"textColor",
                 L::property<UILabel>([](UILabel& v, const Json& j) { v.setTextColor(colourOf(j)); })},
                {"textAlignment", L::property<UILabel>([](UILabel& v, const Json& j) {
                     v.setTextAlignment(fromTable(kAlignments, j, "alignment"));
                 })},
                {"numberOfLines",
                 L::property<UILabel>([](UILabel& v, const Json& j) { v.setNumberOfLines(j.get<int>()); })},
            }};
}

// The button's setters take their values by reference; these adapt them to `perState`.
void setTitle(UIButton& button, std::string title, UIControlState state) {
    button.setTitle(title, state);
}
void setTitleColor(UIButton& button, UIColor colour, UIControlState state) {
    button.setTitleColor(colour, state);
}

UIInterfaceLoader::ViewClass buttonClass() {
    using L = UIInterfaceLoader;
    // Makes a property whose value is an object with one entry per state: {"normal": "Go",
    // "disabled": "Wait"} under "titles" calls setTitle twice. `convert` reads the entry's value
    // and `set` stores it for the state its key names.
    auto each = [](auto convert, auto set) {
        return L::property<UIButton>([convert, set](UIButton& button, const Json& states) {
            if (!states.is_object()) throw BadValue{"a value per state is an object from state to value"};
            for (const auto& [state, value] : states.items())
                set(button, convert(value), fromTable(kStates, Json(state), "state"));
        });
    };
    // The maker goes through buttonWithType, and "font" goes to the title label, since the button
    // keeps no font of its own.
    return {"UIView",
            [] { return UIButton::buttonWithType(UIButtonType::custom); },
            {
                {"titles", each(textOf, setTitle)},
                {"titleColors", each(colourOf, setTitleColor)},
                {"images", each(imageOf, [](UIButton& b, std::shared_ptr<UIImage> i,
                                            UIControlState s) { b.setImage(std::move(i), s); })},
                {"backgroundImages",
                 each(imageOf, [](UIButton& b, std::shared_ptr<UIImage> i,
                                  UIControlState s) { b.setBackgroundImage(std::move(i), s); })},
                {"font", L::property<UIButton>(
                             [](UIButton& v, const Json& j) { v.titleLabel()->setFont(fontOf(j)); })},
            }};
}

// Setting the picture leaves the frame as it is, so the view's size has to come from "frame" in
// the file.
UIInterfaceLoader::ViewClass imageViewClass() {
    using L = UIInterfaceLoader;
    return {
        "UIView",
        [] { return std::make_shared<UIImageView>(); },
        {{"image", L::property<UIImageView>([](UIImageView& v, const Json& j) { v.setImage(imageOf(j)); })}}};
}

// The text and font values use the same converters as a label's, so both take the same forms in
// the file.
UIInterfaceLoader::ViewClass textFieldClass() {
    using L = UIInterfaceLoader;
    return {
        "UIView",
        [] { return std::make_shared<UITextField>(); },
        {
            {"text", L::property<UITextField>([](UITextField& v, const Json& j) { v.setText(textOf(j)); })},
            {"placeholder",
             L::property<UITextField>([](UITextField& v, const Json& j) { v.setPlaceholder(textOf(j)); })},
            {"font", L::property<UITextField>([](UITextField& v, const Json& j) { v.setFont(fontOf(j)); })},
            {"textColor",
             L::property<UITextField>([](UITextField& v, const Json& j) { v.setTextColor(colourOf(j)); })},
        }};
}

// Table views and text views name this class as their base, so a property added here can be used
// in their nodes too.
UIInterfaceLoader::ViewClass scrollViewClass() {
    using L = UIInterfaceLoader;
    using S = UIScrollView;
    return {
        "UIView",
        [] { return std::make_shared<UIScrollView>(); },
        {
            {"contentSize", L::property<S>([](S& v, const Json& j) { v.setContentSize(sizeOf(j)); })},
            {"scrollEnabled", L::property<S>([](S& v, const Json& j) { v.setScrollEnabled(j.get<bool>()); })},
            {"bounces", L::property<S>([](S& v, const Json& j) { v.setBounces(j.get<bool>()); })},
            {"scrollsToTop", L::property<S>([](S& v, const Json& j) { v.setScrollsToTop(j.get<bool>()); })},
            {"showsVerticalScrollIndicator",
             L::property<S>([](S& v, const Json& j) { v.setShowsVerticalScrollIndicator(j.get<bool>()); })},
            {"showsHorizontalScrollIndicator",
             L::property<S>([](S& v, const Json& j) { v.setShowsHorizontalScrollIndicator(j.get<bool>()); })},
        }};
}

// The base is the scroll view, so "frame" is found at the third step: UITableView, UIScrollView,
// UIView.
UIInterfaceLoader::ViewClass tableViewClass() {
    using L = UIInterfaceLoader;
    return {"UIScrollView",
            [] { return std::make_shared<UITableView>(); },
            {{"rowHeight", L::property<UITableView>(
                               [](UITableView& v, const Json& j) { v.setRowHeight(j.get<double>()); })}}};
}

// Text, font, colour and alignment are listed again because the base chain runs through the scroll
// view and never reaches the label's table.
UIInterfaceLoader::ViewClass textViewClass() {
    using L = UIInterfaceLoader;
    using T = UITextView;
    return {"UIScrollView",
            [] { return std::make_shared<UITextView>(); },
            {
                {"text", L::property<T>([](T& v, const Json& j) { v.setText(textOf(j)); })},
                {"font", L::property<T>([](T& v, const Json& j) { v.setFont(fontOf(j)); })},
                {"textColor", L::property<T>([](T& v, const Json& j) { v.setTextColor(colourOf(j)); })},
                {"textAlignment", L::property<T>([](T& v, const Json& j) {
                     v.setTextAlignment(fromTable(kAlignments, j, "alignment"));
                 })},
                {"editable", L::property<T>([](T& v, const Json& j) { v.setEditable(j.get<bool>()); })},
            }};
}

// Only the scaling can be set from a file; there is no property here for the page to show.
UIInterfaceLoader::ViewClass webViewClass() {
    using L = UIInterfaceLoader;
    return {"UIView",
            [] { return std::make_shared<UIWebView>(); },
            {{"scalesPageToFit", L::property<UIWebView>([](UIWebView& v, const Json& j) {
                  v.setScalesPageToFit(j.get<bool>());
              })}}};
}

UIInterfaceLoader::ViewClass activityIndicatorClass() {
    using L = UIInterfaceLoader;
    using A = UIActivityIndicatorView;
    return {"UIView",
            [] { return std::make_shared<UIActivityIndicatorView>(); },
            {
                {"activityIndicatorViewStyle", L::property<A>([](A& v, const Json& j) {
                     v.setActivityIndicatorViewStyle(fromTable(kIndicatorStyles, j, "indicator style"));
                 })},
                {"hidesWhenStopped",
                 L::property<A>([](A& v, const Json& j) { v.setHidesWhenStopped(j.get<bool>()); })},
                // A wheel that turns from the moment the screen shows, as a loading screen has it.
                {"animating", L::property<A>([](A& v, const Json& j) {
                     // False is carried out as well, by an explicit stop; only leaving the key out
                     // calls neither method.
                     if (j.get<bool>())
                         v.startAnimating();
                     else
                         v.stopAnimating();
                 })},
            }};
}

// An unreadable file and an empty one both give empty text, and loadInterface refuses both with
// the same message.
std::string readFile(const std::string& path) {
    // Binary mode hands the bytes to the parser unchanged, without line-end translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

}  // namespace

// One load: the views are built and every name checked before anything reaches the owner.
struct UIInterfaceLoader::Load {
    // These are references, so a Load must not outlive the call that made it.
    const UIInterfaceLoader& loader;
    UIResponder& owner;
    const std::string& name;
    // Outlet and action connections in the order they were met. Each captures `this`, so the Load
    // must stay alive and in place until they have run.
    std::vector<std::function<void()>> bindings;

    // Makes the view of one node and, through addSubviews, those below it. `path` grows with the
    // depth and appears in each message, for example: view 0 (UIView) subview 1 (UILabel).
    std::shared_ptr<UIView> build(const Json& node, const std::string& path) {
        // Checked before anything else because the class decides both the maker and the property
        // tables.
        if (!node.is_object() || !node.contains("class") || !node.at("class").is_string())
            fail(name, path + " has no \"class\"");
        const std::string className = node.at("class").get<std::string>();
        auto found = loader.viewClasses_.find(className);
        if (found == loader.viewClasses_.end()) fail(name, path + ": unknown class \"" + className + "\"");
        auto view = found->second.make();
        const std::string where = path + " (" + className + ")";
        for (const auto& [key, value] : node.items()) {
            // Already used above; without this skip it would reach setProperty and fail as an
            // unknown property.
            if (key == "class") continue;
            if (key == "subviews")
                addSubviews(*view, value, where);
            else if (key == "outlet")
                bindOutlet(view, value, where);
            else if (key == "actions")
                bindActions(view, value, where);
            else
                setProperty(className, *view, key, value, where);
        }
        return view;
    }

    // Children are added in the order of the list, each one complete with its own subviews before
    // it joins its parent.
    void addSubviews(UIView& view, const Json& subviews, const std::string& where) {
        if (!subviews.is_array()) fail(name, where + ": \"subviews\" is a list");
        for (size_t index = 0; index < subviews.size(); ++index)
            view.addSubview(build(subviews[index], where + " subview " + std::to_string(index)));
    }

    // Starts at the view's own class and climbs by base name until a table has the key. The first
    // match wins, so a class can replace a property of its base by listing the same key.
    void setProperty(const std::string& className, UIView& view, const std::string& key, const Json& value,
                     const std::string& where) {
        for (std::string kind = className; !kind.empty();) {
            // Each base name must itself be registered: `at` throws std::out_of_range for an
            // unknown one.
            const ViewClass& registered = loader.viewClasses_.at(kind);
            if (auto setter = registered.properties.find(key); setter != registered.properties.end()) {
                try {
                    // The return ends the climb once the setter has run; a setter that throws goes
                    // to the handlers below and does not fall back on the base.
                    return setter->second(view, value);
                } catch (const BadValue& bad) {
                    fail(name, where + " \"" + key + "\": " + bad.what);
                } catch (const nlohmann::json::exception&) {
                    // Reached when a converter asks the JSON library for another kind than the
                    // file has, such as a string given for "hidden".
                    fail(name, where + " \"" + key + "\" has a value of the wrong kind");
                }
            }
            kind = registered.base;
        }
        // The climb went past the last base, so no class in the chain knows the key.
        fail(name, where + ": \"" + className + "\" has no property \"" + key + "\"");
    }

    // Finds the nearest class of the owner that has the outlet or action, or null. An unregistered
    // class ends the search at once, so a controller subclass must be registered, with its base
    // named, before even the "view" outlet of UIViewController is found for it.
    const OwnerClass* ownerClassWith(const std::string& key, bool outlets) const {
        for (std::string kind = owner.className(); !kind.empty();) {
            auto found = loader.ownerClasses_.find(kind);
            if (found == loader.ownerClasses_.end()) return nullptr;
            const bool has =
                outlets ? found->second.outlets.count(key) > 0 : found->second.actions.count(key) > 0;
            if (has) return &found->second;
            kind = found->second.base;
        }
        return nullptr;
    }

    void bindOutlet(const std::shared_ptr<UIView>& view, const Json& outlet, const std::string& where) {
        // A value that is not a string becomes an empty key, which normally ends in the message
        // below.
        const std::string key = outlet.is_string() ? outlet.get<std::string>() : "";
        const OwnerClass* ownerClass = ownerClassWith(key, true);
        if (!ownerClass)
            fail(name, where + ": the owner " + owner.className() + " has no outlet \"" + key + "\"");
        // The capture copies the setter and shares the view, so both last until the binding runs.
        bindings.push_back([this, set = ownerClass->outlets.at(key), view] { set(owner, view); });
    }

    // Takes an object such as {"touchUpInside": "save"}. Each entry becomes a separate
    // registration, so one control can call different actions for different events.
    void bindActions(const std::shared_ptr<UIView>& view, const Json& actions, const std::string& where) {
        // Only classes derived from UIControl can send actions; a plain view with "actions" is an
        // error, not ignored.
        auto control = std::dynamic_pointer_cast<UIControl>(view);
        if (!control) fail(name, where + " is not a control and takes no actions");
        if (!actions.is_object()) fail(name, where + ": \"actions\" is an object from event to action");
        for (const auto& [event, method] : actions.items()) {
            auto found = kEvents.find(event);
            if (found == kEvents.end()) fail(name, where + ": unknown control event \"" + event + "\"");
            const std::string key = method.is_string() ? method.get<std::string>() : "";
            const OwnerClass* ownerClass = ownerClassWith(key, false);
            if (!ownerClass)
                fail(name, where + ": the owner " + owner.className() + " has no action \"" + key + "\"");
            bindings.push_back([this, control, events = found->second, call = ownerClass->actions.at(key)] {
                // The control keeps the action, and the owner usually keeps the control through
                // its views; a strong reference here would close that circle and neither would be
                // freed. If the owner is gone when the event comes, the action does nothing.
                std::weak_ptr<UIResponder> target = owner.weak_from_this();
                // The owner must be held by a shared_ptr, otherwise shared_from_this throws
                // std::bad_weak_ptr.
                control->addTarget(UIControlAction::forTarget(owner.shared_from_this(),
                                                              [target, call](UIControl& sender) {
                                                                  if (auto held = target.lock())
                                                                      call(*held, sender);
                                                              }),
                                   events);
            });
        }
    }
};

// Made on the first call and shared from then on, so classes registered on it hold for all later
// loads through it.
UIInterfaceLoader& UIInterfaceLoader::shared() {
    static UIInterfaceLoader loader;
    return loader;
}

// Registers the built-in classes under the names that files use in "class".
UIInterfaceLoader::UIInterfaceLoader() {
    viewClasses_ = {{"UIView", viewClass()},           {"UILabel", labelClass()},
                    {"UIButton", buttonClass()},       {"UIImageView", imageViewClass()},
                    {"UITextField", textFieldClass()}, {"UIScrollView", scrollViewClass()},
                    {"UITableView", tableViewClass()}, {"UITextView", textViewClass()},
                    {"UIWebView", webViewClass()},     {"UIActivityIndicatorView", activityIndicatorClass()}};
    // The base of the owner classes, with one outlet, "view", and no actions. It is looked up by
    // the name that the owner's className returns.
    ownerClasses_["UIViewController"] = {"",
                                         {{"view",
                                           [](UIResponder& owner, const std::shared_ptr<UIView>& view) {
                                               // A cast to a reference: an owner that is not a view
                                               // controller makes it throw std::bad_cast.
                                               dynamic_cast<UIViewController&>(owner).setView(view);
                                           }}},
                                         {}};
}

// A name already present is replaced, built-in ones included. The base given in `viewClass` is
// needed as soon as a key is not found in the class itself.
void UIInterfaceLoader::registerViewClass(const std::string& name, ViewClass viewClass) {
    viewClasses_[name] = std::move(viewClass);
}

// Replaces the whole entry: registering "UIViewController" again drops its "view" outlet unless
// the new entry has one.
void UIInterfaceLoader::registerOwnerClass(const std::string& name, OwnerClass ownerClass) {
    ownerClasses_[name] = std::move(ownerClass);
}

std::vector<std::shared_ptr<UIView>> UIInterfaceLoader::loadInterface(const std::string& name,
                                                                      UIResponder& owner) {
    // Only a bare name is taken, so the path stays directly inside the interfaces directory; "a/b"
    // and "../a" are both refused before any file is opened.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        fail(name, "not a name of an interface file");
    const std::string path = resourcesDirectory() + "/interfaces/" + name + ".json";
    const std::string contents = readFile(path);
    if (contents.empty()) fail(name, "cannot read " + path);
    // The last argument turns the parser's exceptions off; broken text gives a discarded value,
    // which the next line turns into this loader's own exception.
    const Json document = Json::parse(contents, nullptr, false);
    if (document.is_discarded()) fail(name, "not JSON");
    return loadDocument(document, owner, name);
}

// Also works on a document that did not come from a file; `name` then serves only for the
// messages.
std::vector<std::shared_ptr<UIView>> UIInterfaceLoader::loadDocument(const Json& document, UIResponder& owner,
                                                                     const std::string& name) {
    if (!document.is_object() || !document.contains("views") || !document.at("views").is_array())
        fail(name, "has no \"views\" list");
    Load load{*this, owner, name, {}};
    std::vector<std::shared_ptr<UIView>> views;
    // The result keeps the order of the "views" list and holds top-level views only; the others
    // are reached through their parents.
    for (size_t index = 0; index < document.at("views").size(); ++index)
        views.push_back(load.build(document.at("views")[index], "view " + std::to_string(index)));
    // Reached only when every view was built without an exception. Up to here the owner has been
    // asked just for its class name, so a failed load leaves it with no new outlet or action.
    for (const auto& bind : load.bindings) bind();
    return views;
}
