#pragma once
// A progress bar in a colour of the owner's choosing (the heads-up display tints health by how much is
// left). Progress runs from 0 to 1; a change asked to animate takes effect at once all the same, so
// the bar always shows the latest value.
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIView.h"

class ColoredProgressView : public UIView {
public:
    explicit ColoredProgressView(const CGRect& frame = CGRectZero);

    std::string className() const override { return "ColoredProgressView"; }

    double progress() const { return progress_; }
    // Values outside 0 to 1 are held at the nearer end, and a value that is no number (a ratio over a
    // zero maximum) counts as 0.
    void setProgress(double progress);
    void setProgress(double progress, bool animated);
    const UIColor& tintColor() const { return tintColor_; }
    void setTintColor(const UIColor& color);

    void drawRect(const CGRect& rect) override;

private:
    double progress_ = 0;
    UIColor tintColor_ = UIColor::colorWithRGB(60, 120, 220);
};
