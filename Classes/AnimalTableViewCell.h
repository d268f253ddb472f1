#pragma once
// The hand-drawn pet row of the posse, pets and top-player lists: the pet's picture and name, its level,
// posse size, wins and losses, and the pictures of its weapon, armor and two accessories. The row
// redraws once, when every picture it waits for has arrived; a late picture of a pet the row no longer
// shows is ignored.
#include <memory>
#include <string>

#include "FastDrawingTableViewCell.h"
#include "RecordFields.h"

class Animal;
class Item;
class UIImage;

class AnimalTableViewCell : public FastDrawingTableViewCell {
public:
    using FastDrawingTableViewCell::FastDrawingTableViewCell;
    // Withdraws its picture requests first, so none reaches a row that has gone.
    ~AnimalTableViewCell() override;

    std::string className() const override { return "AnimalTableViewCell"; }

    const std::shared_ptr<Animal>& animal() const { return animal_; }
    // Shows the pet at once without pictures, asks for its picture now and for its items' pictures on
    // the next pass of the main loop.
    void setAnimal(const std::shared_ptr<Animal>& animal);
    void loadItemImages();

    // The picture store's answers: each is kept only when it is the current pet's picture for its slot.
    void setAnimalImage(const std::shared_ptr<UIImage>& image, const std::string& url);
    void setWeaponImage(const std::shared_ptr<UIImage>& image, const std::string& url);
    void setArmorImage(const std::shared_ptr<UIImage>& image, const std::string& url);
    void setAccessory1Image(const std::shared_ptr<UIImage>& image, const std::string& url);
    void setAccessory2Image(const std::shared_ptr<UIImage>& image, const std::string& url);
    // Redraws once every picture the row waits for has arrived.
    void postImageLoad();

    // The left edge of the content: the row moves right while the table is in editing mode.
    virtual double getStartX();
    void setEditing(bool editing, bool animated) override;
    // Subclasses draw this first, then their own button.
    void drawContentView(const CGRect& rect) override;

    const std::shared_ptr<UIImage>& animalImage() const { return animalImage_; }
    const std::shared_ptr<UIImage>& weaponImage() const { return weaponImage_; }
    const std::shared_ptr<UIImage>& armorImage() const { return armorImage_; }
    const std::shared_ptr<UIImage>& accessory1Image() const { return accessory1Image_; }
    const std::shared_ptr<UIImage>& accessory2Image() const { return accessory2Image_; }

private:
    enum Slot { kPet, kWeapon, kArmor, kAccessory1, kAccessory2, kSlotCount };
    // Where an item's picture goes, and what stands in for it until it arrives.
    struct Equipment {
        Slot slot;
        double x;
        const char* placeholder;
    };
    static const Equipment kEquipment[4];

    const std::shared_ptr<Item>& itemOf(Slot slot) const;
    Text urlOf(Slot slot) const;
    std::shared_ptr<UIImage>& pictureOf(Slot slot);
    void keepPicture(Slot slot, const std::shared_ptr<UIImage>& image, const std::string& url);
    void askForPicture(Slot slot);
    void drawEquipment(const Equipment& equipment, double x0);

    std::shared_ptr<UIImage> animalImage_;
    std::shared_ptr<UIImage> weaponImage_;
    std::shared_ptr<UIImage> armorImage_;
    std::shared_ptr<UIImage> accessory1Image_;
    std::shared_ptr<UIImage> accessory2Image_;
    std::shared_ptr<Animal> animal_;
};
