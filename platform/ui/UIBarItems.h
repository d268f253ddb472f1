#pragma once
// What a screen shows of itself in the bars above and below it: the navigation item (its title or a
// view in the title's place, the buttons either side, the back button the next screen shows) and the
// tab item (title, picture, tag, badge). A bar that shows an item is told when the item changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIBarButtonItem.h"

class UIView;

// Whoever shows an item and must draw it again when it changes.
class UIBarItemWatcher {
public:
    std::function<void()> itemChanged;

protected:
    void notify() const {
        if (itemChanged) itemChanged();
    }
};

class UINavigationItem : public UIBarItemWatcher {
public:
    explicit UINavigationItem(std::string title = "") : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title, notify(); }
    const std::shared_ptr<UIView>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> view) { titleView_ = std::move(view), notify(); }
    const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { left_ = std::move(item), notify(); }
    const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { right_ = std::move(item), notify(); }
    // What the screen pushed after this one shows as its way back; unset, it shows this title.
    const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { back_ = std::move(item), notify(); }
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides) { hidesBackButton_ = hides, notify(); }

private:
    std::string title_;
    std::shared_ptr<UIView> titleView_;
    std::shared_ptr<UIBarButtonItem> left_, right_, back_;
    bool hidesBackButton_ = false;
};

class UITabBarItem : public UIBarItemWatcher {
public:
    UITabBarItem() = default;
    UITabBarItem(std::string title, std::shared_ptr<UIImage> image, int tag)
        : title_(std::move(title)), image_(std::move(image)), tag_(tag) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title, notify(); }
    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image) { image_ = std::move(image), notify(); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // No value shows no badge.
    const std::optional<std::string>& badgeValue() const { return badge_; }
    void setBadgeValue(std::optional<std::string> badge) { badge_ = std::move(badge), notify(); }

private:
    std::string title_;
    std::shared_ptr<UIImage> image_;
    int tag_ = 0;
    std::optional<std::string> badge_;
};
