/*
 * Draws one pet row by hand and fills in its pictures as the image store delivers them. setAnimal
 * empties the row, asks for the pet's picture and queues loadItemImages; each request goes out
 * through askForPicture. Answers come back to keepPicture, which checks the URL against the
 * current animal_ and then lets postImageLoad decide whether to redraw. Slot ties the parts
 * together: urlOf, itemOf and pictureOf turn the same value into a URL, an item and a picture
 * member. Drawing just reads this state, so a change shows after setNeedsDisplay.
 */
#include "AnimalTableViewCell.h"

#include <cstdio>

#include "Animal.h"
#include "Item.h"
#include "ReusableRemoteImageStoreWithFileCache.h"
#include "ZPAppDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIStringDrawing.h"

namespace {

constexpr double kContentX = 12;
constexpr double kEditingContentX = 40;
constexpr double kEquipmentY = 51;
// Items start 40 points apart in kEquipment, so each square leaves a 5-point gap: the weapon
// covers 60 to 95 and the armor starts at 100.
constexpr double kEquipmentSide = 35;
constexpr const char* kLoadItemImages = "loadItemImages";

// Made once, when the first row draws.
struct RowStyle {
    UIFont nameFont = UIFont::boldSystemFontOfSize(11);
    UIFont keyFont = UIFont::boldSystemFontOfSize(11);
    UIFont valueFont = UIFont::boldSystemFontOfSize(11);
    UIColor white = UIColor::whiteColor();
    UIColor black = UIColor::blackColor();
    UIColor darkGrey = UIColor::darkGrayColor();
    UIColor clear = UIColor::clearColor();
};

const RowStyle& rowStyle() {
    static const RowStyle style;
    return style;
}

// The four captions and where they stand, beside the pet's picture.
struct Caption {
    const char* key;
    double x, y;
};
constexpr Caption kCaptions[] = {{"Level", 60, 9}, {"Posse", 60, 25}, {"Wins", 140, 9}, {"Losses", 140, 25}};

// The longest result, -2147483648, needs 11 characters and a terminator, so it fits the 16 bytes.
std::string decimal(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

// Each 35 points square, in a row below the numbers.
const AnimalTableViewCell::Equipment AnimalTableViewCell::kEquipment[4] = {
    {kWeapon, 60, "weapon_icon.png"},
    {kArmor, 100, "armor_icon.png"},
    {kAccessory1, 140, "accessory_icon.png"},
    {kAccessory2, 180, "accessory_icon.png"},
};

AnimalTableViewCell::~AnimalTableViewCell() {
    // Passes the plain pointer because shared_from_this no longer works once destruction has
    // begun.
    if (const auto store = ZPAppDelegate::sharedImageStore()) store->cancelDelayedActionOnTarget(this);
}

// Needs animal_ to be set: urlOf tests it first, and drawContentView returns before the equipment
// when there is no pet. The result is a reference, so kPet gets a static empty pointer where a
// temporary would dangle.
const std::shared_ptr<Item>& AnimalTableViewCell::itemOf(Slot slot) const {
    static const std::shared_ptr<Item> none;
    switch (slot) {
        case kWeapon:
            return animal_->weapon();
        case kArmor:
            return animal_->armor();
        case kAccessory1:
            return animal_->accessory1();
        case kAccessory2:
            return animal_->accessory2();
        default:
            return none;
    }
}

// Gives no value for a row without a pet, a slot without an item, or a record without an image
// URL, so callers treat all three as nothing to load.
Text AnimalTableViewCell::urlOf(Slot slot) const {
    if (!animal_) return std::nullopt;
    if (slot == kPet) return animal_->imageSquare50();
    const auto& item = itemOf(slot);
    return item ? item->imageSquare35 : std::nullopt;
}

// The array must follow the order of Slot, from kPet at 0 to kAccessory2 at 4, or pictures land in
// the wrong places. Returning a reference lets callers reset or assign the member itself.
// kSlotCount is not a valid argument.
std::shared_ptr<UIImage>& AnimalTableViewCell::pictureOf(Slot slot) {
    std::shared_ptr<UIImage>* const pictures[kSlotCount] = {&animalImage_, &weaponImage_, &armorImage_,
                                                            &accessory1Image_, &accessory2Image_};
    return *pictures[slot];
}

void AnimalTableViewCell::setAnimal(const std::shared_ptr<Animal>& animal) {
    // Compares pointers, so setting the same object again keeps the pictures already loaded.
    if (animal == animal_) return;
    // Drops a loadItemImages still queued for the former pet. It would otherwise run after the
    // change, read the new animal_ and ask for the same pictures twice.
    RunLoop::main().cancelPerforms(this);
    for (int slot = 0; slot < kSlotCount; ++slot) pictureOf(Slot(slot)).reset();
    // Must come before askForPicture, which takes the URL from animal_, and before any answer,
    // which keepPicture checks against it.
    animal_ = animal;
    askForPicture(kPet);
    setNeedsDisplay();
    // The message holds the row until it runs.
    RunLoop::main().performAfterDelay(shared_from_this(), kLoadItemImages, 0, [this] { loadItemImages(); });
}

void AnimalTableViewCell::loadItemImages() {
    for (Slot slot : {kWeapon, kArmor, kAccessory1, kAccessory2}) askForPicture(slot);
}

void AnimalTableViewCell::askForPicture(Slot slot) {
    const Text url = urlOf(slot);
    const auto store = ZPAppDelegate::sharedImageStore();
    if (!store || !url) return;
    using Picture = ReusableRemoteImageStoreWithFileCache::ObjectAction;
    // The row must already be owned by a shared_ptr. The callback captures the plain pointer,
    // since a captured shared_ptr would keep the row alive as long as the callback exists and so
    // hold back the destructor that withdraws the requests.
    const auto self = std::static_pointer_cast<AnimalTableViewCell>(shared_from_this());
    store->getObjectWithKey(*url,
                            Picture::forTarget<AnimalTableViewCell>(
                                self, [cell = self.get(), slot](const auto& image, const std::string& key) {
                                    cell->keepPicture(slot, image, key);
                                }));
}

void AnimalTableViewCell::setAnimalImage(const std::shared_ptr<UIImage>& image, const std::string& url) {
    keepPicture(kPet, image, url);
}
void AnimalTableViewCell::setWeaponImage(const std::shared_ptr<UIImage>& image, const std::string& url) {
    keepPicture(kWeapon, image, url);
}
void AnimalTableViewCell::setArmorImage(const std::shared_ptr<UIImage>& image, const std::string& url) {
    keepPicture(kArmor, image, url);
}
void AnimalTableViewCell::setAccessory1Image(const std::shared_ptr<UIImage>& image, const std::string& url) {
    keepPicture(kAccessory1, image, url);
}
void AnimalTableViewCell::setAccessory2Image(const std::shared_ptr<UIImage>& image, const std::string& url) {
    keepPicture(kAccessory2, image, url);
}

void AnimalTableViewCell::keepPicture(Slot slot, const std::shared_ptr<UIImage>& image,
                                      const std::string& url) {
    // An answer for the former pet can come late; its URL then differs and the picture is dropped.
    // A slot without a URL matches nothing. The slot travels with the request, so two accessories
    // with the same URL still fill separate members.
    if (urlOf(slot) == url) pictureOf(slot) = image;
    postImageLoad();
}

// A slot with a URL but no picture holds back the redraw. With just a pet picture and a weapon
// picture to load, the first answer returns early and the second redraws.
void AnimalTableViewCell::postImageLoad() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Text url = urlOf(Slot(slot));
        const bool waitedFor = url && !url->empty();
        if (waitedFor && !pictureOf(Slot(slot))) return;
    }
    setNeedsDisplay();
}

// Pictures and texts are placed relative to this edge: the Level caption, at offset 60, stands at
// 72 normally and at 100 while editing.
double AnimalTableViewCell::getStartX() {
    return isEditing() ? kEditingContentX : kContentX;
}

void AnimalTableViewCell::setEditing(bool editing, bool animated) {
    FastDrawingTableViewCell::setEditing(editing, animated);
    // The left edge is read during drawing, so the content moves only when the row is drawn again.
    setNeedsDisplay();
}

void AnimalTableViewCell::drawContentView(const CGRect& rect) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const RowStyle& style = rowStyle();
    const double x0 = getStartX();
    context->setFillColor(isSelected() ? style.clear : style.white);
    context->fillRect(rect);
    if (animalImage_) context->drawImageAtPoint(*animalImage_, CGPointMake(x0, 9));
    if (!animal_) return;

    // Text is drawn in the current fill colour, so the colour is set again before each group.
    context->setFillColor(isSelected() ? style.white : style.black);
    drawInRect(animal_->name().value_or(""), CGRectMake(x0, 64, 50, 33), style.nameFont,
               UILineBreakModeCharacterWrap, UITextAlignmentCenter);

    context->setFillColor(style.darkGrey);
    for (const Caption& caption : kCaptions)
        drawInRect(caption.key, CGRectMake(x0 + caption.x, caption.y, 40, 11), style.keyFont,
                   UILineBreakModeTailTruncation, UITextAlignmentLeft);

    context->setFillColor(style.black);
    const std::pair<std::string, CGPoint> values[] = {
        {decimal(animal_->level()), CGPointMake(x0 + 100, 9)},
        {decimal(animal_->posseSize()), CGPointMake(x0 + 100, 25)},
        {animal_->wins().value_or(""), CGPointMake(x0 + 190, 9)},
        {animal_->losses().value_or(""), CGPointMake(x0 + 190, 25)},
    };
    for (const auto& [text, at] : values)
        drawInRect(text, CGRectMake(at.x, at.y, 30, 11), style.valueFont, UILineBreakModeTailTruncation,
                   UITextAlignmentRight);

    for (const Equipment& equipment : kEquipment) drawEquipment(equipment, x0);
}

void AnimalTableViewCell::drawEquipment(const Equipment& equipment, double x0) {
    // An item shows its placeholder until its picture arrives, and keeps it if it has no URL. A
    // slot without an item draws nothing.
    const std::shared_ptr<UIImage>& picture = pictureOf(equipment.slot);
    const std::shared_ptr<UIImage> shown = picture ? picture
                                           : itemOf(equipment.slot)
                                               ? UIImage::imageNamed(equipment.placeholder)
                                               : nullptr;
    if (!shown) return;
    UIGraphicsGetCurrentContext()->drawImageInRect(
        *shown, CGRectMake(x0 + equipment.x, kEquipmentY, kEquipmentSide, kEquipmentSide));
}
