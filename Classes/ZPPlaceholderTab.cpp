/*
 * Names a tab's screen and fills a tab with a backdrop, a title and a note. The positions are
 * worked out from the view's bounds at the time of the call, so the view must have its size before
 * addPlaceholderContent runs.
 */
#include "ZPPlaceholderTab.h"

#include <memory>

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"

namespace {

const UIColor kTitleColour = UIColor::colorWithRGB(38, 71, 0);
const UIColor kNoteColour = UIColor::colorWithRGB(110, 110, 104);

std::shared_ptr<UILabel> centredLabel(const CGRect& frame, const std::string& text, const UIFont& font,
                                      const UIColor& colour) {
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(UITextAlignmentCenter);
    label->setBackgroundColor(UIColor::clearColor());
    // Zero sets no limit on the number of lines, so a long text wraps instead of being cut to one
    // line.
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

void nameTabScreen(UIViewController& screen, const ZPTabIdentity& identity) {
    // The screen's title and the tab's caption come from separate fields and may differ.
    screen.setTitle(identity.screenTitle);
    screen.setTabBarItem(std::make_shared<UITabBarItem>(
        identity.tabTitle, UIImage::imageNamed(identity.tabPicture), identity.tag));
}

void addPlaceholderContent(UIView& view, double top, const std::string& title) {
    const CGRect bounds = view.bounds();
    auto backdrop = std::make_shared<UIImageView>(UIImage::imageNamed("gradient_gray_bg.png"));
    backdrop->setFrame(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
    // Added before the labels so that it lies beneath them.
    view.addSubview(backdrop);
    // Half-way down the area below top. With top 44 and height 416 it is 44 + 372 / 2 = 230, so
    // the title spans 180 to 220 and the note 226 to 266.
    const double middle = top + (bounds.size.height - top) / 2;
    view.addSubview(centredLabel(CGRectMake(20, middle - 50, bounds.size.width - 40, 40), title,
                                 UIFont::boldSystemFontOfSize(28), kTitleColour));
    view.addSubview(centredLabel(CGRectMake(30, middle - 4, bounds.size.width - 60, 40),
                                 "Opens in the next version of Fernwhistle.", UIFont::systemFontOfSize(15),
                                 kNoteColour));
}
