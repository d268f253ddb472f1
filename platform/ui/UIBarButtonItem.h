#pragma once
// A button of a navigation bar or toolbar: a title (or a view of the owner's) in a style, an action
// with its target, and whether it is enabled. The bar that shows the item draws it and, on a tap,
// asks the item to send its action.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/TargetAction.h"
#include "platform/graphics/UIImage.h"

class UIView;
class UIBarButtonItem;

enum class UIBarButtonItemStyle { plain, bordered, done };
enum class UIBarButtonSystemItem { done, cancel };

// The sender is the item.
using UIBarButtonItemAction = TargetAction<UIBarButtonItem&>;

class UIBarButtonItem : public std::enable_shared_from_this<UIBarButtonItem> {
public:
    UIBarButtonItem(const std::string& title, UIBarButtonItemStyle style, UIBarButtonItemAction action);
    UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style, UIBarButtonItemAction action);
    // The system's own items, with the system's titles ("Done", "Cancel").
    UIBarButtonItem(UIBarButtonSystemItem systemItem, UIBarButtonItemAction action);
    // An item shown as a view of the owner's; it has no action of its own.
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image) { image_ = std::move(image); }
    UIBarButtonItemStyle style() const { return style_; }
    void setStyle(UIBarButtonItemStyle style) { style_ = style; }
    std::optional<UIBarButtonSystemItem> systemItem() const { return systemItem_; }
    const std::shared_ptr<UIView>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<UIView> view) { customView_ = std::move(view); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // 0 lets the bar size the item around its title.
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }

    const UIBarButtonItemAction& action() const { return action_; }
    void setAction(UIBarButtonItemAction action) { action_ = std::move(action); }
    // What a tap on the item does: sends the action, unless the item is disabled.
    void sendAction();

private:
    std::string title_;
    std::shared_ptr<UIImage> image_;
    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::plain;
    std::optional<UIBarButtonSystemItem> systemItem_;
    std::shared_ptr<UIView> customView_;
    UIBarButtonItemAction action_;
    bool enabled_ = true;
    int tag_ = 0;
    double width_ = 0;
};
