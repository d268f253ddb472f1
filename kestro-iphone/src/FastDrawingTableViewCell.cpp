#include "FastDrawingTableViewCell.h"

#include <algorithm>

namespace {

// Draws the row that holds it; it knows the row only as its superview, so it never outlives what it
// draws for.
class DrawingSurface : public UIView {
public:
    DrawingSurface() : UIView(CGRectZero) { setOpaque(true); }
    std::string className() const override { return "FastDrawingTableViewCellSurface"; }
    void drawRect(const CGRect& rect) override {
        if (auto row = std::dynamic_pointer_cast<FastDrawingTableViewCell>(superview())) {
            row->drawContentView(rect);
        }
    }
};

}  // namespace

FastDrawingTableViewCell::FastDrawingTableViewCell(const CGRect& frame, const std::string& reuseIdentifier)
    : UITableViewCell(frame, reuseIdentifier), surface_(std::make_shared<DrawingSurface>()) {}

FastDrawingTableViewCell::~FastDrawingTableViewCell() = default;

void FastDrawingTableViewCell::drawContentView(const CGRect& rect) {
    (void)rect;
}

void FastDrawingTableViewCell::setNeedsDisplay() {
    UITableViewCell::setNeedsDisplay();
    surface_->setNeedsDisplay();
}

void FastDrawingTableViewCell::setFrame(const CGRect& frame) {
    UITableViewCell::setFrame(frame);
    placeDrawingSurface();
}

void FastDrawingTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    placeDrawingSurface();
}

void FastDrawingTableViewCell::placeDrawingSurface() {
    if (!surface_->superview()) {
        // The cell's own parts sit back to front as separator, marks (accessory and delete control),
        // content view; the surface goes between the separator and the marks, so the marks stay visible.
        const auto& content = contentView();
        const auto& parts = subviews();
        const auto contentAt = std::find(parts.begin(), parts.end(), content);
        const size_t marksAt =
            static_cast<size_t>(std::max<std::ptrdiff_t>(contentAt - parts.begin() - 1, 0));
        insertSubviewAtIndex(surface_, marksAt);
    }
    const CGRect shown = bounds();
    // The bottom point is the separator line's.
    surface_->setFrame(CGRectMake(0, 0, shown.size.width, std::max(0.0, shown.size.height - 1)));
}
