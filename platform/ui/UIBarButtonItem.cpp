/*
 * Builds bar items from a title, a picture, a system item or a custom view, and sends an item's
 * action when it is tapped. System items take their title and style from a small table.
 */
#include "platform/ui/UIBarButtonItem.h"

#include "platform/ui/UIView.h"

namespace {

struct SystemItem {
    UIBarButtonSystemItem item;
    const char* title;
    UIBarButtonItemStyle style;
};
// The system's items read as the system writes them; Done is the strong blue kind.
constexpr SystemItem kSystemItems[] = {
    {UIBarButtonSystemItem::done, "Done", UIBarButtonItemStyle::done},
    {UIBarButtonSystemItem::cancel, "Cancel", UIBarButtonItemStyle::bordered},
};

}  // namespace

UIBarButtonItem::UIBarButtonItem(const std::string& title, UIBarButtonItemStyle style,
                                 UIBarButtonItemAction action)
    : title_(title), style_(style), action_(std::move(action)) {}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style,
                                 UIBarButtonItemAction action)
    : image_(std::move(image)), style_(style), action_(std::move(action)) {}

UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem systemItem, UIBarButtonItemAction action)
    : systemItem_(systemItem), action_(std::move(action)) {
    // `style_` starts as plain and `title_` as empty, so a system item without a row in the table
    // would keep those.
    for (const auto& known : kSystemItems) {
        if (known.item != systemItem) continue;
        title_ = known.title;
        style_ = known.style;
    }
}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIView> customView)
    : style_(UIBarButtonItemStyle::plain), customView_(std::move(customView)) {}

// The item passes itself to the action as sender, so it must outlive the call; the hold works only
// when a shared pointer owns the item.
void UIBarButtonItem::sendAction() {
    if (!enabled_) return;
    // Kept alive: the action may take the item off its bar.
    const auto keepAlive = weak_from_this().lock();
    action_(*this);
}
