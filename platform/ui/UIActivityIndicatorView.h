#pragma once
// The spinning wheel of twelve spokes that says "wait": grey or white, small or large. It turns once a
// second by the run loop's clock while animating, and hides when stopped unless told not to.
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIView.h"

enum class UIActivityIndicatorViewStyle { whiteLarge, white, gray };

class UIActivityIndicatorView : public UIView {
public:
    explicit UIActivityIndicatorView(
        UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::white);
    explicit UIActivityIndicatorView(const CGRect& frame);
    ~UIActivityIndicatorView() override;

    std::string className() const override { return "UIActivityIndicatorView"; }

    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return static_cast<bool>(timer_); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    // The spoke drawn brightest now, 0 to 11 clockwise from the top; it follows the clock.
    int leadingSpoke() const;

    void drawRect(const CGRect& rect) override;

private:
    UIActivityIndicatorViewStyle style_;
    bool hidesWhenStopped_ = true;
    std::shared_ptr<Timer> timer_;
};
