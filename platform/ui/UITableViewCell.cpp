/*
 * Builds a table row out of stacked views and keeps them in step with its selected, highlighted,
 * editing and delete-confirming states. From back to front lie the selection gradient, the
 * separator, the drawn marks and the content view, with the two real buttons added on top. A
 * setter stores its state, then shows or hides parts, lays them out through `contentRect` or marks
 * them for drawing. Painting reads the cell's current state each time, so a state must be stored
 * before the redraw is asked for. Button taps go back to the table through weak pointers.
 */
#include "platform/ui/UITableViewCell.h"

#include <cairo.h>

#include <cmath>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGPath.h"
#include "platform/ui/UITableView.h"

namespace {

// The two ends of a vertical gradient, `top` at the upper edge of the filled rectangle and
// `bottom` at the lower.
struct Shade {
    UIColor top;
    UIColor bottom;
};

// The phone's selection colours: a deep blue or a grey, lighter at the top of the row.
const Shade kBlueSelection{UIColor::colorWithRGB(5, 140, 245), UIColor::colorWithRGB(1, 93, 230)};
const Shade kGraySelection{UIColor::colorWithRGB(192, 192, 192), UIColor::colorWithRGB(150, 150, 150)};
const UIColor kSeparatorColor = UIColor::colorWithRGB(224, 224, 224);
const UIColor kChevronColor = UIColor::colorWithRGB(128, 128, 128);
const UIColor kCheckmarkColor = UIColor::colorWithRGB(50, 79, 133);
const UIColor kDeleteRed = UIColor::colorWithRGB(210, 30, 30);

void fillVerticalGradient(CGContext& context, const CGRect& rect, const Shade& shade) {
    cairo_t* cr = context.cairo();
    // The gradient line runs from the rectangle's own top to its bottom, so the full range of
    // colour shows whatever the row's height. Both x values are 0 because the colour changes only
    // with y.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, rect.minY(), 0, rect.maxY());
    cairo_pattern_add_color_stop_rgba(pattern, 0, shade.top.red, shade.top.green, shade.top.blue,
                                      shade.top.alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, shade.bottom.red, shade.bottom.green, shade.bottom.blue,
                                      shade.bottom.alpha);
    // The source pattern is part of cairo's state, so save and restore keep this gradient from
    // becoming the colour of whatever is drawn next.
    cairo_save(cr);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_restore(cr);
    // Cairo took its own reference in `cairo_set_source`, so this drops only the one from
    // creation. Without it each redraw would leak a pattern.
    cairo_pattern_destroy(pattern);
}

// `tip` is the rightmost point and `size` is the reach of each arm both across and down. A tip at
// (17.5, 14.5) with size 4.5 gives arms that start at (13, 10) and (13, 19).
void strokeChevron(CGContext& context, CGPoint tip, double size, const UIColor& colour, double width) {
    context.setStrokeColor(colour);
    context.setLineWidth(width);
    context.beginPath();
    context.moveToPoint(tip.x - size, tip.y - size);
    context.addLineToPoint(tip.x, tip.y);
    context.addLineToPoint(tip.x - size, tip.y + size);
    context.strokePath();
}

void fillCircle(CGContext& context, CGPoint centre, double radius, const UIColor& colour) {
    CGPath circle;
    // A square of side 2r whose corners are rounded by r has no straight edge left, so it comes
    // out as a circle.
    circle.addRoundedRect(CGRectMake(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius), radius);
    context.setFillColor(colour);
    context.addPath(circle);
    context.fillPath();
}

// The blue round button with a white chevron, made once and shared by every cell that shows it.
const std::shared_ptr<UIImage>& detailDisclosurePicture() {
    // A function-local static runs its initialiser once, on the first call, so no image context is
    // opened until some cell needs the button.
    static const std::shared_ptr<UIImage> picture = [] {
        UIGraphicsBeginImageContext(CGSizeMake(29, 29), 2);
        CGContext& context = *UIGraphicsGetCurrentContext();
        // The white disc is 2 wider in radius than the blue one painted over it, which leaves a
        // white ring 2 thick.
        fillCircle(context, CGPointMake(14.5, 14.5), 13.5, UIColor::whiteColor());
        fillCircle(context, CGPointMake(14.5, 14.5), 11.5, UIColor::colorWithRGB(36, 112, 216));
        context.setFillColor(UIColor::colorWithWhite(1, 0.25));
        context.fillRect(CGRectMake(5, 5, 19, 8));
        // Drawn after the translucent highlight band, so the chevron keeps its full white.
        strokeChevron(context, CGPointMake(17.5, 14.5), 4.5, UIColor::whiteColor(), 3);
        // The image has to be taken while its context is still current; the matching end call then
        // gives the drawing target back to whoever had it before.
        auto made = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return made;
    }();
    return picture;
}

// Only the red shape is painted here. The word on the button is a title set in
// `setShowingDeleteConfirmation`, so this one picture serves every cell.
const std::shared_ptr<UIImage>& deleteButtonPicture() {
    static const std::shared_ptr<UIImage> picture = [] {
        UIGraphicsBeginImageContext(
            CGSizeMake(UITableViewCell::kDeleteButtonWidth, UITableViewCell::kDeleteButtonHeight), 2);
        CGContext& context = *UIGraphicsGetCurrentContext();
        CGPath pill;
        // Pulled in by half a point on each side: with a 64 by 30 button the shape is 63 by 29,
        // with corners of radius 6.
        pill.addRoundedRect(CGRectMake(0.5, 0.5, UITableViewCell::kDeleteButtonWidth - 1,
                                       UITableViewCell::kDeleteButtonHeight - 1),
                            6);
        context.setFillColor(kDeleteRed);
        context.addPath(pill);
        context.fillPath();
        context.setFillColor(UIColor::colorWithWhite(1, 0.2));
        context.fillRect(CGRectMake(3, 2, UITableViewCell::kDeleteButtonWidth - 6, 12));
        auto made = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return made;
    }();
    return picture;
}

// The selection colour behind a cell's content: a gradient in the cell's selection style.
class SelectionShade : public UIView {
public:
    // It takes no touches, so a tap on a selected row is not caught by the colour behind it.
    explicit SelectionShade(const Shade& shade) : shade_(shade) { setUserInteractionEnabled(false); }
    void setShade(const Shade& shade) {
        shade_ = shade;
        setNeedsDisplay();
    }
    void drawRect(const CGRect&) override {
        // Fills the whole bounds and ignores the rectangle passed in, since a gradient fitted to a
        // part of the row would not line up with the rest.
        fillVerticalGradient(*UIGraphicsGetCurrentContext(), bounds(), shade_);
    }

private:
    Shade shade_;
};

}  // namespace

// What the cell draws over its selection colour and under its content.
class UITableViewCellMarks : public UIView {
public:
    explicit UITableViewCellMarks(const UITableViewCell& cell) : cell_(cell) {
        // Not opaque, so the selection colour behind still shows between the marks.
        setOpaque(false);
        setUserInteractionEnabled(false);
    }
    // `drawMarks` is private; the header's friend declaration names this class at global scope, so
    // moving the class into the unnamed namespace would cut off that access.
    void drawRect(const CGRect&) override { cell_.drawMarks(*UIGraphicsGetCurrentContext()); }

private:
    // A plain reference is enough because the cell owns this view. A shared pointer back to the
    // cell would make a cycle and neither would be freed.
    const UITableViewCell& cell_;
};

namespace {}  // namespace

UITableViewCell::UITableViewCell(const CGRect& frame, const std::string& reuseIdentifier)
    : UIView(frame),
      reuseIdentifier_(reuseIdentifier),
      contentView_(std::make_shared<UIView>(CGRectZero)),
      marks_(std::make_shared<UITableViewCellMarks>(*this)),
      separator_(std::make_shared<UIView>(CGRectZero)) {
    // A view filled with a colour costs no picture of its own, which keeps scrolling cheap.
    separator_->setBackgroundColor(kSeparatorColor);
    separator_->setUserInteractionEnabled(false);
    setBackgroundColor(UIColor::whiteColor());
    contentView_->setOpaque(false);
    // Gives the content view a usable frame before the first layout. A 320 by 44 cell starts with
    // content of 320 by 43.
    contentView_->setFrame(contentRect());
}

// Starts from a default frame of 320 by 44; a later `setFrame` with another size lays the parts
// out again.
UITableViewCell::UITableViewCell(UITableViewCellStyle, const std::string& reuseIdentifier)
    : UITableViewCell(CGRectMake(0, 0, 320, kDefaultRowHeight), reuseIdentifier) {}

UITableViewCell::~UITableViewCell() = default;

// Handing out the content view is one of the moments that attach the parts, so whatever a caller
// adds to it belongs to the cell's view tree.
const std::shared_ptr<UIView>& UITableViewCell::contentView() {
    attachParts();
    return contentView_;
}

void UITableViewCell::attachParts() {
    if (partsAttached_) return;
    // Set before the insertions, so that if one of them leads back here the parts are not inserted
    // twice.
    partsAttached_ = true;
    // Each insertion at index 0 pushes the earlier ones forward, so the final order from the back
    // is separator, marks, content. Views that were added to the cell earlier stay in front of all
    // three.
    insertSubviewAtIndex(contentView_, 0);
    insertSubviewAtIndex(marks_, 0);
    insertSubviewAtIndex(separator_, 0);
}

const std::shared_ptr<UILabel>& UITableViewCell::textLabel() {
    attachParts();
    if (!textLabel_) {
        textLabel_ = std::make_shared<UILabel>();
        textLabel_->setBackgroundColor(std::nullopt);
        textLabel_->setOpaque(false);
        textLabel_->setFont(UIFont::boldSystemFontOfSize(20));
        textLabel_->setHighlightedTextColor(UIColor::whiteColor());
        // The label may be made while the row is already selected, so it takes the present state
        // instead of waiting for the next change.
        textLabel_->setHighlighted(shadesSelection());
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
    if (accessoryType_ == type) return;
    accessoryType_ = type;
    // The detail accessory is a real button because it must take taps, whereas the chevron and the
    // checkmark are drawn by `drawAccessory`.
    updateDetailButton();
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    // A row that is already selected changes its look at once: blue to gray swaps the gradient,
    // and `none` hides it while the selected flag stays set.
    updateSelectionShade(false);
}

void UITableViewCell::setSelected(bool selected, bool animated) {
    if (selected_ == selected) return;
    selected_ = selected;
    updateSelectionShade(animated);
}

void UITableViewCell::setHighlighted(bool highlighted, bool animated) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    updateSelectionShade(animated);
}

// Works from the combined state, not from the flag that changed. A row that loses its highlight
// but is still selected stays shaded.
void UITableViewCell::updateSelectionShade(bool animated) {
    const bool shading = shadesSelection();
    if (textLabel_) textLabel_->setHighlighted(shading);
    setNeedsDisplay();
    if (shading) {
        const Shade& shade =
            selectionStyle_ == UITableViewCellSelectionStyle::blue ? kBlueSelection : kGraySelection;
        if (!selectionShade_) {
            selectionShade_ = std::make_shared<SelectionShade>(shade);
            // The parts have to be in place before the shade goes in at index 0, otherwise they
            // would later be inserted behind it and the gradient would cover them.
            attachParts();
            insertSubviewAtIndex(selectionShade_, 0);
            layoutSubviews();
        }
        static_cast<SelectionShade&>(*selectionShade_).setShade(shade);
        // Both are needed, because an earlier deselection may have ended either way: hidden when
        // not animated, or visible at alpha 0 when animated.
        selectionShade_->setHidden(false);
        selectionShade_->setAlpha(1);
        return;
    }
    if (!selectionShade_) return;
    if (!animated) {
        selectionShade_->setHidden(true);
        return;
    }
    // Left in place at no opacity: the next selection shows it again at once.
    UIView::beginAnimations("UITableViewCellDeselection", nullptr);
    UIView::setAnimationDuration(kStateAnimationDuration);
    selectionShade_->setAlpha(0);
    UIView::commitAnimations();
}

void UITableViewCell::setEditing(bool editing, bool animated) {
    if (editing_ == editing) return;
    editing_ = editing;
    // Leaving editing also puts away an open "Delete" button. `editing_` is already false here, so
    // the layout this causes uses the unindented content.
    if (!editing) setShowingDeleteConfirmation(false);
    setNeedsDisplay();
    if (!animated) {
        setNeedsLayout();
        return;
    }
    UIView::beginAnimations("UITableViewCellEditing", nullptr);
    UIView::setAnimationDuration(kStateAnimationDuration);
    // Laid out directly, not by `setNeedsLayout`, so the frames change between begin and commit
    // and the movement is animated.
    layoutSubviews();
    UIView::commitAnimations();
}

void UITableViewCell::setEditingStyle(UITableViewCellEditingStyle style) {
    if (editingStyle_ == style) return;
    editingStyle_ = style;
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableViewCell::prepareForReuse() {
    // The flags are cleared directly and the shade updated once without animation, so a reused row
    // does not appear still fading. Text, accessory and selection style are left as they were; the
    // data source has to set them for the new row.
    selected_ = false;
    highlighted_ = false;
    updateSelectionShade(false);
    setShowingDeleteConfirmation(false);
}

void UITableViewCell::setNeedsDisplay() {
    UIView::setNeedsDisplay();
    // The marks are a separate view that reads the cell's state, so marking the cell alone would
    // leave an old chevron or delete control on screen.
    marks_->setNeedsDisplay();
    contentView_->setNeedsDisplay();
}

void UITableViewCell::setFrame(const CGRect& frame) {
    const CGSize before = bounds().size;
    UIView::setFrame(frame);
    // Scrolling a row to a new position changes only its origin, so layout and redraw are kept for
    // a change of size.
    if (bounds().size != before) {
        layoutSubviews();
        setNeedsDisplay();
    }
}

// The style `none` wins over both flags, which also keeps the label and the drawn accessory out of
// their white selected colours.
bool UITableViewCell::shadesSelection() const {
    return (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyle::none;
}

// In a 320 by 44 cell that is editing with the delete style and has a chevron, this gives x 32,
// width 320 - 32 - 30 = 258 and height 43. With "Delete" showing, the width is 320 - 32 - 74 =
// 214, since the button takes the accessory's place and the two are never both subtracted.
CGRect UITableViewCell::contentRect() const {
    CGRect rect = bounds();
    rect.origin = CGPointZero;
    // The separator line along the bottom belongs to the cell.
    rect.size.height = std::max(0.0, rect.size.height - 1);
    if (editing_ && editingStyle_ != UITableViewCellEditingStyle::none) {
        rect.origin.x += kEditingIndent;
        rect.size.width -= kEditingIndent;
    }
    if (showingDeleteConfirmation()) {
        rect.size.width -= kDeleteButtonWidth + 10;
    } else if (accessoryType_ != UITableViewCellAccessoryType::none) {
        rect.size.width -= kAccessoryWidth;
    }
    // A cell narrower than its controls gets content of zero width, not a negative one.
    rect.size.width = std::max(0.0, rect.size.width);
    return rect;
}

void UITableViewCell::layoutSubviews() {
    attachParts();
    const CGRect content = contentRect();
    contentView_->setFrame(content);
    // The marks start at the cell's own origin and span its full width, so `drawAccessory` can use
    // the cell's bounds as drawing coordinates even while the content is indented.
    marks_->setFrame(CGRectMake(0, 0, bounds().size.width, content.size.height));
    separator_->setFrame(CGRectMake(0, content.size.height, bounds().size.width, 1));
    if (selectionShade_)
        selectionShade_->setFrame(CGRectMake(0, 0, bounds().size.width, content.size.height));
    if (textLabel_)
        textLabel_->setFrame(CGRectMake(10, 0, std::max(0.0, content.size.width - 20), content.size.height));
    const CGRect shown = bounds();
    if (detailButton_) {
        detailButton_->setFrame(CGRectMake(shown.maxX() - 33, shown.midY() - 15.5, 29, 29));
    }
    if (deleteButton_) {
        // In a 320 by 44 cell the button lands at x 248 and y 7, the rounded value of 22 - 0.5 -
        // 15. The content ends at 320 - 74 = 246, which leaves a gap of 2.
        deleteButton_->setFrame(CGRectMake(shown.maxX() - kDeleteButtonWidth - 8,
                                           std::round(shown.midY() - 0.5 - kDeleteButtonHeight / 2),
                                           kDeleteButtonWidth, kDeleteButtonHeight));
    }
}

void UITableViewCell::updateDetailButton() {
    const bool wanted = accessoryType_ == UITableViewCellAccessoryType::detailDisclosureButton;
    if (wanted && !detailButton_) {
        detailButton_ = UIButton::buttonWithType(UIButtonType::custom);
        detailButton_->setImage(detailDisclosurePicture(), UIControlStateNormal);
        // The cell owns the button and the button holds this action, so a strong pointer to the
        // cell would keep both alive for good. Locking it for the tap keeps the cell alive until
        // the handler returns.
        std::weak_ptr<UIView> weakSelf = sharedView();
        detailButton_->addTarget(UIControlAction::unbound([weakSelf](UIControl& sender) {
                                     if (auto self = weakSelf.lock())
                                         static_cast<UITableViewCell&>(*self).detailTapped(sender);
                                 }),
                                 UIControlEventTouchUpInside);
        addSubview(detailButton_);
    }
    // Once made, the button is only hidden and shown. It also gives way while "Delete" occupies
    // the same end of the row.
    if (detailButton_) detailButton_->setHidden(!wanted || showingDeleteConfirmation());
}

// The button's visibility is itself the state that `showingDeleteConfirmation` reports; there is
// no separate flag. Asking to hide a button that was never made returns at the first line.
void UITableViewCell::setShowingDeleteConfirmation(bool showing) {
    if (showing == showingDeleteConfirmation()) return;
    if (showing && !deleteButton_) {
        deleteButton_ = UIButton::buttonWithType(UIButtonType::custom);
        deleteButton_->setBackgroundImage(deleteButtonPicture(), UIControlStateNormal);
        deleteButton_->setTitle("Delete", UIControlStateNormal);
        deleteButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        deleteButton_->setTitleShadowColor(UIColor::colorWithWhite(0, 0.5), UIControlStateNormal);
        deleteButton_->setTitleShadowOffset(CGSizeMake(0, -1));
        deleteButton_->titleLabel()->setFont(UIFont::boldSystemFontOfSize(14));
        std::weak_ptr<UIView> weakSelf = sharedView();
        deleteButton_->addTarget(UIControlAction::unbound([weakSelf](UIControl& sender) {
                                     if (auto self = weakSelf.lock())
                                         static_cast<UITableViewCell&>(*self).deleteTapped(sender);
                                 }),
                                 UIControlEventTouchUpInside);
        addSubview(deleteButton_);
    }
    // Comes before the calls below, because the detail button and `contentRect` both read this
    // visibility.
    if (deleteButton_) deleteButton_->setHidden(!showing);
    updateDetailButton();
    layoutSubviews();
    setNeedsDisplay();
}

void UITableViewCell::deleteTapped(UIControl&) {
    // The table is held weakly, so a tap on a cell that outlives its table does nothing.
    if (auto table = tableView_.lock()) table->deleteConfirmed(*this);
}

void UITableViewCell::detailTapped(UIControl&) {
    if (auto table = tableView_.lock()) table->accessoryTapped(*this);
}

void UITableViewCell::drawMarks(CGContext& context) const {
    drawAccessory(context);
    drawDeleteControl(context);
}

void UITableViewCell::drawAccessory(CGContext& context) const {
    if (showingDeleteConfirmation()) return;
    const CGRect shown = bounds();
    // Centres on the area above the separator and rounds to a whole point: in a 44 high row, 22 -
    // 0.5 = 21.5 becomes 22.
    const double middle = std::round(shown.midY() - 0.5);
    const double right = shown.maxX();
    switch (accessoryType_) {
        case UITableViewCellAccessoryType::disclosureIndicator:
            strokeChevron(context, CGPointMake(right - 13, middle), 4.5,
                          shadesSelection() ? UIColor::whiteColor() : kChevronColor, 3);
            break;
        case UITableViewCellAccessoryType::checkmark:
            context.setStrokeColor(shadesSelection() ? UIColor::whiteColor() : kCheckmarkColor);
            context.setLineWidth(3);
            context.beginPath();
            context.moveToPoint(right - 26, middle);
            context.addLineToPoint(right - 21, middle + 5);
            context.addLineToPoint(right - 12, middle - 7);
            context.strokePath();
            break;
        // Nothing to draw: the detail accessory is shown by its own button.
        case UITableViewCellAccessoryType::none:
        case UITableViewCellAccessoryType::detailDisclosureButton:
            break;
    }
}

void UITableViewCell::drawDeleteControl(CGContext& context) const {
    if (!editing_ || editingStyle_ != UITableViewCellEditingStyle::deleteStyle) return;
    // The centre is at x 32 / 2 + 2 = 18, so the outer circle of radius 10 spans 8 to 28 and stays
    // within the editing indent.
    const CGPoint centre = CGPointMake(kEditingIndent / 2 + 2, std::round(bounds().midY() - 0.5));
    fillCircle(context, centre, 10, UIColor::whiteColor());
    fillCircle(context, centre, 8.5, kDeleteRed);
    context.setFillColor(UIColor::whiteColor());
    if (showingDeleteConfirmation()) {
        // Turned upright, as the phone shows a row waiting for its "Delete" to be confirmed.
        context.fillRect(CGRectMake(centre.x - 1.5, centre.y - 5, 3, 10));
    } else {
        context.fillRect(CGRectMake(centre.x - 5, centre.y - 1.5, 10, 3));
    }
}
