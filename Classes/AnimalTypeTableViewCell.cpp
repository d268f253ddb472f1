/*
 * Draws a whole species row by hand instead of using subviews. setAnimalType stores the record,
 * asks the base class for the portrait and requests a redraw; drawContentView then paints from the
 * stored record and whatever image is there at that moment. Coordinates are fixed, except for the
 * locked mark, which follows the measured name.
 */
#include "AnimalTypeTableViewCell.h"

#include "AnimalType.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIStringDrawing.h"

namespace {

// Made once for every row.
struct RowLook {
    UIFont nameFont = UIFont::boldSystemFontOfSize(16);
    UIFont detailsFont = UIFont::boldSystemFontOfSize(11);
    UIColor lockedColor = UIColor::colorWithRGB(141, 0, 0);
    UIColor detailsColor = UIColor::darkGrayColor();
};

// The fonts and colours are built on the first draw, not during static initialisation, and then
// shared by reference.
const RowLook& rowLook() {
    static const RowLook look;
    return look;
}

const CGPoint kPicturePoint = CGPointMake(10, 10);
const CGPoint kNamePoint = CGPointMake(95, 10);
// The text spans 95 to 285 across and 32 to 92 down, clear of the name above it.
const CGRect kDetailsRect = CGRectMake(95, 32, 190, 60);
constexpr double kLockedMarkGap = 5;

}  // namespace

std::shared_ptr<AnimalTypeTableViewCell> AnimalTypeTableViewCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<AnimalTypeTableViewCell>(CGRectZero, reuseIdentifier);
}

AnimalTypeTableViewCell::AnimalTypeTableViewCell(const CGRect& frame, const std::string& reuseIdentifier)
    : ABTableViewCellWithFileImageStore(frame, reuseIdentifier) {}

// Pointers are compared, not contents: the same object handed in again causes neither a load nor a
// redraw.
void AnimalTypeTableViewCell::setAnimalType(std::shared_ptr<AnimalType> animalType) {
    // A table reloads its rows often; the row keeps the portrait it already has.
    if (animalType == animalType_) return;
    animalType_ = std::move(animalType);
    // A null species passes no address, and the row is then drawn without text.
    loadImageWithUrl(animalType_ ? animalType_->imageSquare75 : std::nullopt);
    setNeedsDisplay();
}

void AnimalTypeTableViewCell::drawContentView(const CGRect& rect) {
    CGContext* context = UIGraphicsGetCurrentContext();
    const RowLook& look = rowLook();
    const bool selected = isSelected();
    // While selected the row lets the selection colour behind it show.
    context->setFillColor(selected ? UIColor::clearColor() : UIColor::whiteColor());
    context->fillRect(rect);
    // The portrait may still be absent; the text is drawn regardless.
    if (image()) context->drawImageAtPoint(*image(), kPicturePoint);
    if (!animalType_) return;

    context->setFillColor(selected ? UIColor::whiteColor() : UIColor::blackColor());
    // The drawn width places the mark: a name 60 wide puts "(Locked)" at 95 + 60 + 5 = 160.
    const CGSize name = drawAtPoint(animalType_->name.value_or(""), kNamePoint, look.nameFont);
    if (animalType_->locked) {
        context->setFillColor(look.lockedColor);
        drawAtPoint("(Locked)", CGPointMake(kNamePoint.x + name.width + kLockedMarkGap, kNamePoint.y),
                    look.nameFont);
    }
    context->setFillColor(look.detailsColor);
    drawInRect(animalType_->details.value_or(""), kDetailsRect, look.detailsFont, UILineBreakModeWordWrap);
}
