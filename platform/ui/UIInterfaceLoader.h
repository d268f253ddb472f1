#pragma once
// Interface files: screens laid out in JSON documents under resources/interfaces/<name>.json, loaded
// by name with an owner ("File's Owner", usually the screen that asked) whose outlets and actions the
// file binds by name.
//
// The format:
//
//   {
//     "views": [                                  top-level views, in order
//       {
//         "class": "UIView",                      a registered view class (required)
//         "outlet": "view",                       the owner's outlet that gets this view (optional)
//         "frame": [0, 20, 320, 460],             x, y, width, height in points
//         "backgroundColor": "#ffffff",           colours are "#rrggbb" or "#rrggbbaa"
//         "subviews": [ ... ]                     the same, back to front
//       },
//       ...
//     ]
//   }
//
// Properties every view takes: "frame", "backgroundColor", "tag", "hidden", "alpha", "opaque",
// "clipsToBounds", "userInteractionEnabled", "contentMode" ("scaleToFill", "scaleAspectFit",
// "scaleAspectFill", "redraw", "center", "top", "bottom", "left", "right", "topLeft", "topRight",
// "bottomLeft", "bottomRight").
//   UILabel: "text", "font" ({"name": "Helvetica-Bold", "size": 17}), "textColor",
//            "textAlignment" ("left", "center", "right"), "numberOfLines".
//   UIButton: "titles", "titleColors", "images", "backgroundImages" (each an object from a state,
//            "normal", "highlighted", "disabled" or "selected", to a text, colour or picture name),
//            "font" (of the title).
//   UIImageView: "image" (a picture name under resources/images/).
//   UITextField: "text", "placeholder", "font", "textColor".
//   UIScrollView: "contentSize" ([width, height]), "scrollEnabled", "bounces", "scrollsToTop",
//            "showsVerticalScrollIndicator", "showsHorizontalScrollIndicator".
//   UITableView (a UIScrollView, plain style): "rowHeight".
//   UITextView (a UIScrollView): "text", "font", "textColor", "textAlignment", "editable".
//   UIWebView: "scalesPageToFit".
//   UIActivityIndicatorView: "activityIndicatorViewStyle" ("whiteLarge", "white", "gray"),
//            "hidesWhenStopped", "animating".
//   Controls also take "actions": an object from a control event ("touchDown", "touchUpInside",
//            "valueChanged", "editingChanged", "editingDidEnd") to the name of the owner's action.
//
// Classes of ours register with the loader under the names the files use: views with a factory and the
// properties they add, owners with their outlets and actions. A name the loader does not know (a class,
// a property, an outlet, an action or an event) or a value of the wrong form stops the load with a
// NamedException that says which and where, before anything is bound to the owner.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonFwd.h"
#include "platform/foundation/NamedException.h"

class UIControl;
class UIResponder;
class UIView;

inline constexpr const char* kInterfaceFileException = "InterfaceFileException";

class UIInterfaceLoader {
public:
    using PropertySetter = std::function<void(UIView& view, const Json& value)>;
    using OutletSetter = std::function<void(UIResponder& owner, const std::shared_ptr<UIView>& view)>;
    using ActionMethod = std::function<void(UIResponder& owner, UIControl& sender)>;

    struct ViewClass {
        // The class whose properties this one takes as well; empty for UIView itself.
        std::string base = "UIView";
        std::function<std::shared_ptr<UIView>()> make;
        std::map<std::string, PropertySetter> properties;
    };
    struct OwnerClass {
        // The owner class whose outlets and actions this one has as well.
        std::string base = "UIViewController";
        std::map<std::string, OutletSetter> outlets;
        std::map<std::string, ActionMethod> actions;
    };

    // The platform's views and the screen base are registered from the start.
    static UIInterfaceLoader& shared();

    void registerViewClass(const std::string& name, ViewClass viewClass);
    // Owners are found by their className().
    void registerOwnerClass(const std::string& name, OwnerClass ownerClass);

    // Reads resources/interfaces/<name>.json and builds it for `owner` (which must be held by a
    // shared_ptr). Returns the top-level views.
    std::vector<std::shared_ptr<UIView>> loadInterface(const std::string& name, UIResponder& owner);
    // The same for a document already read; `name` says where in errors.
    std::vector<std::shared_ptr<UIView>> loadDocument(const Json& document, UIResponder& owner,
                                                      const std::string& name);

    // Helpers for registrations: a property set on a view of one class, and an owner's action method.
    template <class View>
    static PropertySetter property(std::function<void(View&, const Json&)> set) {
        return [set](UIView& view, const Json& value) { set(dynamic_cast<View&>(view), value); };
    }
    template <class Owner>
    static ActionMethod action(void (Owner::*method)(UIControl&)) {
        return [method](UIResponder& owner, UIControl& sender) {
            (dynamic_cast<Owner&>(owner).*method)(sender);
        };
    }
    template <class Owner, class View>
    static OutletSetter outlet(std::shared_ptr<View> Owner::*member) {
        return [member](UIResponder& owner, const std::shared_ptr<UIView>& view) {
            auto typed = std::dynamic_pointer_cast<View>(view);
            if (!typed)
                throw NamedException(kInterfaceFileException, "an outlet got a view of the wrong class");
            dynamic_cast<Owner&>(owner).*member = std::move(typed);
        };
    }

private:
    UIInterfaceLoader();
    struct Load;

    std::map<std::string, ViewClass> viewClasses_;
    std::map<std::string, OwnerClass> ownerClasses_;
};
