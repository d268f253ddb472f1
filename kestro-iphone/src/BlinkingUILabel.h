#pragma once
// A label that flashes its text white, blue, green and red, a tenth of a second each, when its text
// changes, and then takes back the colour it had before, so that a changed number catches the eye. A
// change during a flash starts the flash again; the colour taken back is still the one from before the
// first change.
#include <optional>
#include <string>

#include "platform/ui/UILabel.h"

class BlinkingUILabel : public UILabel {
public:
    // Made in code or by an interface file (class "BlinkingUILabel").
    explicit BlinkingUILabel(const CGRect& frame = CGRectZero);
    ~BlinkingUILabel() override;

    std::string className() const override { return "BlinkingUILabel"; }

    void setTextAndBlink(const std::string& text);
    // Keeps the colour to come back to, unless a flash already kept one, and shows step `callNumber`.
    void blinkWithCallNumber(int callNumber);
    // One step of the flash: 1 to 4 are the colours, 5 ends it.
    void blinkWithCallNumberHelper(int callNumber);

    // The colour before the flash; none while no flash runs.
    const std::optional<UIColor>& initialColor() const { return initialColor_; }

private:
    std::optional<UIColor> initialColor_;
};
