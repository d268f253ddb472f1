#pragma once
// The phone's screen: 320 by 480 points, with the status bar's 20 points at the top.
#include "platform/graphics/Geometry.h"

class UIScreen {
public:
    static UIScreen& mainScreen();

    CGRect bounds() const { return CGRectMake(0, 0, 320, 480); }
    // The screen less the status bar.
    CGRect applicationFrame() const { return CGRectMake(0, 20, 320, 460); }
    // Pixels per point; the desktop shell sets 2 for a sharp window.
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

private:
    UIScreen() = default;
    double scale_ = 1;
};
