#pragma once
// The kit's own look, shared by its dialogs and its login button: Facebook's blues, its title bar, its
// buttons and its small "f" mark. Everything is drawn into the current drawing context.
#include <memory>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"

class UIImage;

enum class FBButtonLook {
    confirm,  // the blue button that goes ahead (publish, allow, log in)
    decline,  // the grey button that leaves things as they were
    connect,  // the login button's deep blue pill
};

namespace fblook {
inline const UIColor kBlue = UIColor::colorWithRGB(59, 89, 152);
inline const UIColor kTitleBlue = UIColor::colorWithRGB(109, 132, 180);
inline const UIColor kInk = UIColor::colorWithRGB(51, 51, 51);
inline const UIColor kGreyText = UIColor::colorWithRGB(119, 119, 119);
inline const UIColor kPreviewFill = UIColor::colorWithRGB(242, 242, 242);
inline const UIColor kPreviewBorder = UIColor::colorWithRGB(204, 204, 204);
inline const UIFont kTitleFont = UIFont::boldSystemFontOfSize(14);
inline const UIFont kButtonFont = UIFont::boldSystemFontOfSize(13);
inline const UIFont kMessageFont = UIFont::systemFontOfSize(13);
inline const UIFont kDetailFont = UIFont::systemFontOfSize(12);
}  // namespace fblook

void drawFacebookButton(const CGRect& rect, FBButtonLook look, bool pressed);
// The frame of a dialog: a translucent grey ring around a white page with the blue title bar.
void drawFacebookDialogFrame(const CGRect& panel, double titleBarHeight);
// The white "f" on a blue rounded square of `side` points, as a picture with `gap` points of clear room
// to its right (what keeps a button's title off the mark).
std::shared_ptr<UIImage> facebookMarkImage(double side, double gap = 0);
