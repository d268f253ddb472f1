/*
 * Paints a push button according to a look: look_ picks the title colour as well as the shape, so
 * setLook() refreshes the colour and asks for a redraw, while drawRect() reads look_ and the
 * highlighted state afresh.
 */
#include "platform/kits/FBDialogButton.h"

FBDialogButton::FBDialogButton(FBButtonLook look, const CGRect& frame) : UIButton(frame), look_(look) {
    setOpaque(false);
    titleLabel()->setFont(fblook::kButtonFont);
    useTitleColoursOfLook();
}

std::shared_ptr<FBDialogButton> FBDialogButton::create(const std::string& title, FBButtonLook look,
                                                       const CGRect& frame) {
    auto button = std::make_shared<FBDialogButton>(look, frame);
    button->setTitle(title, UIControlStateNormal);
    return button;
}

void FBDialogButton::setLook(FBButtonLook look) {
    look_ = look;
    useTitleColoursOfLook();
    setNeedsDisplay();
}

void FBDialogButton::drawRect(const CGRect& rect) {
    drawFacebookButton(bounds(), look_, isHighlighted());
    UIButton::drawRect(rect);
}

void FBDialogButton::useTitleColoursOfLook() {
    // Only the decline look has a near-white fill, on which a white title would vanish.
    const bool light = look_ == FBButtonLook::decline;
    setTitleColor(light ? fblook::kInk : UIColor::whiteColor(), UIControlStateNormal);
}
