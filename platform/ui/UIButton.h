#pragma once
// A push button of the custom kind: what it shows (title, title colour and shadow colour, background
// picture and picture) is set per state, and a state with nothing set shows what the normal state
// has. The title is drawn by `titleLabel`, whose font the owner sets; the pictures by the button.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UILabel.h"

enum class UIButtonType { custom };

class UIButton : public UIControl {
public:
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);
    explicit UIButton(const CGRect& frame = CGRectZero);

    std::string className() const override { return "UIButton"; }
    // The title it shows now.
    std::string visibleText() const override { return currentTitle(); }
    UIButtonType buttonType() const { return UIButtonType::custom; }

    void setTitle(const std::string& title, UIControlState state);
    void setTitleColor(const UIColor& color, UIControlState state);
    void setTitleShadowColor(const UIColor& color, UIControlState state);
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state);
    void setImage(std::shared_ptr<UIImage> image, UIControlState state);
    // What a state shows: its own value, else the normal state's (none when neither is set).
    std::optional<std::string> titleForState(UIControlState state) const;
    std::optional<UIColor> titleColorForState(UIControlState state) const;
    std::optional<UIColor> titleShadowColorForState(UIControlState state) const;
    std::shared_ptr<UIImage> backgroundImageForState(UIControlState state) const;
    std::shared_ptr<UIImage> imageForState(UIControlState state) const;
    // What shows now; the title is empty when none is set.
    std::string currentTitle() const;
    std::shared_ptr<UIImage> currentBackgroundImage() const { return backgroundImageForState(state()); }
    std::shared_ptr<UIImage> currentImage() const { return imageForState(state()); }

    // The label that draws the title; its font is the title's font.
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    CGSize titleShadowOffset() const { return titleLabel_->shadowOffset(); }
    void setTitleShadowOffset(CGSize offset) { titleLabel_->setShadowOffset(offset); }

    // A soft white glow over the button's centre while a finger is on it.
    bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
    void setShowsTouchWhenHighlighted(bool shows);
    // Pictures of a state that has none of its own are drawn darker while highlighted and paler while
    // disabled, unless told otherwise.
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts);

    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;

protected:
    void stateDidChange() override;

private:
    // How a picture is dimmed in the current state.
    enum class Dimming { none, darker, paler };
    template <class Value>
    static std::optional<Value> lookUp(const std::map<UIControlState, Value>& values, UIControlState state);
    void showCurrentTitle();
    Dimming dimmingFor(const std::map<UIControlState, std::shared_ptr<UIImage>>& pictures) const;
    void drawPicture(const UIImage& picture, const CGRect& rect, Dimming dimming);
    void drawGlow();
    // The picture's and the title's rectangles, centred together in the bounds, picture first.
    CGRect imageRect() const;
    CGRect titleRect() const;

    std::map<UIControlState, std::string> titles_;
    std::map<UIControlState, UIColor> titleColors_;
    std::map<UIControlState, UIColor> titleShadowColors_;
    std::map<UIControlState, std::shared_ptr<UIImage>> backgroundImages_;
    std::map<UIControlState, std::shared_ptr<UIImage>> images_;
    std::shared_ptr<UILabel> titleLabel_;
    bool showsTouchWhenHighlighted_ = false;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
};
