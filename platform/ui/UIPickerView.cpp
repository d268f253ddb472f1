/*
 * Shows columns of rows as wheels that turn by drag or tap, with the chosen row of each in a band
 * across the middle. The data source gives the counts, which are cached in wheels_ with each
 * selection; the delegate gives titles and widths, which are asked for afresh whenever they are
 * needed. Row positions are worked out from the selection plus the current drag, so the touch
 * methods only change those numbers and ask for a redraw. A touch becomes a new selection when it
 * ends, and only then does the delegate hear of it.
 */
#include "platform/ui/UIPickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UITouch.h"

namespace {

constexpr double kSideMargin = 10;
constexpr double kComponentGap = 4;
constexpr double kFrameInset = 6;
// A finger that has moved less than this still counts as a tap.
constexpr double kDragThreshold = 5;
const UIFont kRowFont = UIFont::boldSystemFontOfSize(20);
const UIColor kFrameTop = UIColor::colorWithRGB(64, 66, 79);
const UIColor kFrameBottom = UIColor::colorWithRGB(28, 29, 36);
const UIColor kWheelShade = UIColor::colorWithWhite(0, 0.28);
const UIColor kBandColor = UIColor::colorWithRGB(130, 145, 190, 0.35);
const UIColor kBandEdge = UIColor::colorWithRGB(90, 100, 140, 0.8);

}  // namespace

UIPickerView::UIPickerView(const CGRect& frame) : UIView(frame) {}

void UIPickerView::setDataSource(const std::shared_ptr<UIPickerViewDataSource>& source) {
    dataSource_ = source;
    reloadAllComponents();
}

void UIPickerView::setDelegate(const std::shared_ptr<UIPickerViewDelegate>& delegate) {
    delegate_ = delegate;
    // Titles and widths are not cached, so a redraw is enough to pick up the new delegate's
    // answers.
    setNeedsDisplay();
}

void UIPickerView::setShowsSelectionIndicator(bool shows) {
    showsSelectionIndicator_ = shows;
    setNeedsDisplay();
}

// Loads the counts on first use. Methods that index wheels_ directly rely on this, or on
// numberOfComponents, having been called before.
const std::vector<UIPickerView::Wheel>& UIPickerView::wheels() {
    if (!loaded_) reloadAllComponents();
    return wheels_;
}

void UIPickerView::reloadAllComponents() {
    // Set before the source is asked: it is handed this picker and may call back for a count,
    // which would otherwise start the reload again without end.
    loaded_ = true;
    auto source = dataSource();
    const int components = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    // Resizing keeps the selections of the wheels that remain, and refreshWheel then fits each one
    // to its new row count.
    wheels_.resize(components);
    for (size_t component = 0; component < wheels_.size(); ++component) refreshWheel(component);
    setNeedsDisplay();
}

void UIPickerView::reloadComponent(int component) {
    if (component < 0 || component >= static_cast<int>(wheels().size())) return;
    refreshWheel(component);
    setNeedsDisplay();
}

void UIPickerView::refreshWheel(size_t component) {
    auto source = dataSource();
    Wheel& wheel = wheels_[component];
    wheel.rows =
        source ? std::max(0, source->numberOfRowsInComponent(*this, static_cast<int>(component))) : 0;
    // An empty wheel has selection -1, and returning here keeps clamp from getting an upper bound
    // below its lower one. When rows come back, the clamp below turns -1 into row 0.
    if (wheel.rows == 0) {
        wheel.selected = -1;
        return;
    }
    // If row 7 was selected and only 5 rows are left, the selection becomes 4.
    wheel.selected = std::clamp(wheel.selected, 0, wheel.rows - 1);
}

int UIPickerView::numberOfComponents() {
    return static_cast<int>(wheels().size());
}

int UIPickerView::numberOfRowsInComponent(int component) {
    if (component < 0 || component >= numberOfComponents()) return 0;
    return wheels_[component].rows;
}

// Moves the selection at once, whatever the animation argument says, and does not tell the
// delegate; only a choice by touch does. A row past either end becomes the nearest valid one.
void UIPickerView::selectRow(int row, int component, bool) {
    if (component < 0 || component >= numberOfComponents()) return;
    Wheel& wheel = wheels_[component];
    if (wheel.rows == 0) return;
    wheel.selected = std::clamp(row, 0, wheel.rows - 1);
    setNeedsDisplay();
}

// Being const, this does not load the wheels. It gives -1 before the first load, for a component
// out of range and for an empty wheel.
int UIPickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return -1;
    return wheels_[component].selected;
}

std::vector<double> UIPickerView::componentWidths() {
    const int components = numberOfComponents();
    std::vector<double> widths(components);
    if (components == 0) return widths;
    // In a 320-point picker with two components, 320 - 20 - 4 leaves 296, so each gets 148 unless
    // the delegate asks for another width. The default share does not depend on what the other
    // components ask for.
    const double room = bounds().size.width - 2 * kSideMargin - kComponentGap * (components - 1);
    auto watcher = delegate();
    for (int component = 0; component < components; ++component) {
        const auto asked = watcher ? watcher->widthForComponent(*this, component) : std::nullopt;
        widths[component] = asked.value_or(room / components);
    }
    return widths;
}

CGRect UIPickerView::rectForComponent(int component) {
    const std::vector<double> widths = componentWidths();
    if (component < 0 || component >= static_cast<int>(widths.size())) return CGRectZero;
    // The return above also covers a picker without components, where the unsigned size minus one
    // would wrap round to a huge number.
    double total = kComponentGap * (widths.size() - 1);
    for (double width : widths) total += width;
    // The wheels stand together in the middle of the picker, as a narrower set does on the phone.
    double left = bounds().midX() - total / 2;
    // Two wheels 100 wide make a total of 204, so in a 320-point picker the first starts at 160 -
    // 102 = 58 and the second at 58 + 104 = 162.
    for (int before = 0; before < component; ++before) left += widths[before] + kComponentGap;
    return CGRectMake(left, kFrameInset, widths[component], bounds().size.height - 2 * kFrameInset);
}

// Rounded down so that the band, and the rows that are placed from it, start at a whole
// coordinate.
double UIPickerView::bandTop() const {
    return std::floor(bounds().midY() - kRowHeight / 2);
}

// The selected row sits exactly in the band and the others follow at whole row heights above and
// below it. The drag shifts only the wheel under the finger. An empty wheel's -1 is treated as row
// 0.
CGRect UIPickerView::rectForRow(int row, int component) {
    const CGRect wheel = rectForComponent(component);
    const int selected = std::max(0, selectedRowInComponent(component));
    const double drag = component == touchedComponent_ ? dragOffset_ : 0;
    return CGRectMake(wheel.minX(), bandTop() + (row - selected) * kRowHeight + drag, wheel.width(),
                      kRowHeight);
}

// Looks only at x, so a touch above or below a wheel still belongs to it. A touch in the gap
// between two wheels, or beyond the outer ones, gives -1.
int UIPickerView::componentAt(CGPoint point) {
    for (int component = 0; component < numberOfComponents(); ++component) {
        const CGRect wheel = rectForComponent(component);
        if (point.x >= wheel.minX() && point.x < wheel.maxX()) return component;
    }
    return -1;
}

void UIPickerView::chooseByTouch(int component, int row) {
    const Wheel& wheel = wheels_[component];
    if (wheel.rows == 0) return;
    const int chosen = std::clamp(row, 0, wheel.rows - 1);
    // Settling back on the same row is not a choice, so the delegate is not called. When it is
    // called, the new selection is already stored and can be read back from the picker.
    if (chosen == wheel.selected) return;
    selectRow(chosen, component, true);
    if (auto watcher = delegate()) watcher->didSelectRow(*this, chosen, component);
}

void UIPickerView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    const CGPoint point = touches.front()->locationInView(this);
    // When this is -1, the moves and the end of this touch change no wheel.
    touchedComponent_ = componentAt(point);
    touchStartY_ = point.y;
    dragOffset_ = 0;
    dragging_ = false;
}

void UIPickerView::touchesMoved(const UITouchSet& touches, UIEvent*) {
    if (touches.empty() || touchedComponent_ < 0) return;
    const double moved = touches.front()->locationInView(this).y - touchStartY_;
    // The threshold applies only until a drag has begun; after that the wheel follows the finger
    // even back to its starting point.
    if (!dragging_ && std::abs(moved) < kDragThreshold) return;
    dragging_ = true;
    // The wheel stops at its first and last rows.
    const Wheel& wheel = wheels_[touchedComponent_];
    // Moving down brings earlier rows into the band. With 10 rows and row 3 selected, the wheel
    // can go down by 3 row heights and up by 6.
    const double furthestDown = wheel.selected * kRowHeight;
    const double furthestUp = -(wheel.rows - 1 - wheel.selected) * kRowHeight;
    dragOffset_ = std::clamp(moved, furthestUp, furthestDown);
    setNeedsDisplay();
}

void UIPickerView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    const int component = touchedComponent_;
    const double offset = dragOffset_;
    const bool dragged = dragging_;
    // The drag is copied and cleared before a row is chosen. A leftover offset would be added to
    // the new selection in rectForRow, and the delegate called below would find the picker still
    // in mid-drag.
    touchedComponent_ = -1;
    dragOffset_ = 0;
    dragging_ = false;
    setNeedsDisplay();
    if (component < 0 || touches.empty()) return;
    const int selected = wheels_[component].selected;
    // A downward drag lowers the row number: from row 5, an offset of 1.6 row heights rounds to 2
    // and settles on row 3.
    if (dragged) {
        // Settles on the row nearest the band.
        chooseByTouch(component, selected - static_cast<int>(std::lround(offset / kRowHeight)));
        return;
    }
    const double y = touches.front()->locationInView(this).y;
    // Counts whole rows from the top of the band. floor matters above it: half a row higher gives
    // -0.5 and so -1, the row before, where plain truncation would give 0. A tap inside the band
    // gives 0 and changes nothing.
    chooseByTouch(component, selected + static_cast<int>(std::floor((y - bandTop()) / kRowHeight)));
}

// Drops the drag and keeps the old selection, so the wheel goes back to where it was and the
// delegate hears nothing.
void UIPickerView::touchesCancelled(const UITouchSet&, UIEvent*) {
    touchedComponent_ = -1;
    dragOffset_ = 0;
    dragging_ = false;
    setNeedsDisplay();
}

// A question mark stands in when there is no delegate or it gives no title for the row.
std::string UIPickerView::titleOf(int row, int component) {
    auto watcher = delegate();
    const auto title = watcher ? watcher->titleForRow(*this, row, component) : std::nullopt;
    return title.value_or("?");
}

void UIPickerView::drawWheel(int component) {
    CGContext* context = UIGraphicsGetCurrentContext();
    const CGRect wheel = rectForComponent(component);
    context->setFillColor(UIColor::whiteColor());
    context->fillRect(wheel);
    // The saved state is restored at the end, so this wheel's clip does not carry over to the next
    // wheel or to the band.
    context->saveGState();
    context->clipToRect(wheel);
    const int rows = numberOfRowsInComponent(component);
    const double line = kRowFont.lineHeight();
    for (int row = 0; row < rows; ++row) {
        const CGRect place = rectForRow(row, component);
        // Rows wholly outside the wheel are skipped before their titles are asked for, so a long
        // list costs the delegate few calls. A row across the edge is drawn and clipped.
        if (place.maxY() < wheel.minY() || place.minY() > wheel.maxY()) continue;
        context->setFillColor(UIColor::blackColor());
        drawInRect(titleOf(row, component),
                   CGRectMake(place.minX() + 8, place.midY() - line / 2, place.width() - 16, line), kRowFont,
                   UILineBreakModeTailTruncation, UITextAlignmentLeft);
    }
    // The wheel curves away from the eye: shade its top and bottom.
    const int bands = 24;
    // Each end is shaded over 30% of the height in 24 strips: for a wheel 240 high, 72 / 24 = 3
    // points each. The strength falls from full at the edge to 1/24 at the innermost strip. Being
    // painted after the rows, the shade dims their titles too.
    const double shadeHeight = wheel.height() * 0.3 / bands;
    for (int step = 0; step < bands; ++step) {
        const double strength = 1 - static_cast<double>(step) / bands;
        context->setFillColor(kWheelShade.colorWithAlphaComponent(kWheelShade.alpha * strength));
        context->fillRect(
            CGRectMake(wheel.minX(), wheel.minY() + step * shadeHeight, wheel.width(), shadeHeight));
        context->fillRect(
            CGRectMake(wheel.minX(), wheel.maxY() - (step + 1) * shadeHeight, wheel.width(), shadeHeight));
    }
    context->restoreGState();
}

void UIPickerView::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const CGRect shown = bounds();
    context->setFillColor(kFrameTop);
    context->fillRect(CGRectMake(0, 0, shown.width(), shown.height() / 2));
    context->setFillColor(kFrameBottom);
    context->fillRect(CGRectMake(0, shown.height() / 2, shown.width(), shown.height() / 2));
    for (int component = 0; component < numberOfComponents(); ++component) drawWheel(component);
    // The band comes last and is translucent, so it tints the selected rows without hiding them.
    if (!showsSelectionIndicator_) return;
    // Reaches 4 points past the side margin at each end: in a 320-point picker it starts at x 6
    // and is 308 wide.
    const CGRect band =
        CGRectMake(kSideMargin - 4, bandTop(), shown.width() - 2 * (kSideMargin - 4), kRowHeight);
    CGPath outline;
    outline.addRoundedRect(band, 4);
    context->setFillColor(kBandColor);
    context->setStrokeColor(kBandEdge);
    context->setLineWidth(1);
    context->addPath(outline);
    context->drawPath(kCGPathFillStroke);
}
