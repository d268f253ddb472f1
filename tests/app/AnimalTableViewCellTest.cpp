// The pet row with its pictures from the sandbox server: which pictures it waits for, what it draws in
// each slot, where its content stands while the table edits, and a late picture of a pet it no longer
// shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Animal.h"
#include "AnimalTableViewCell.h"
#include "Item.h"
#include "app/SandboxApplication.h"
#include "controls/ControlsTestSupport.h"
#include "platform/foundation/Json.h"
#include "platform/graphics/UIImage.h"
#include "support/ReferenceImage.h"

namespace {

constexpr double kRowHeight = 100;

class AnimalTableViewCellTest : public ::testing::Test {
protected:
    // The server takes a free port on every run, so a picture's address has to be built from the
    // running application and can't be a constant.
    std::string picture(const std::string& file) const { return app.serverUrl() + "/images/" + file; }

    // The picture goes in as given: a full address from `picture()`, or "" for an item that has
    // none.
    std::shared_ptr<Item> item(const std::string& id, const Json& picture) {
        return Item::create(Json{{"id", id}, {"name", "Item " + id}, {"image_square_35", picture}});
    }

    // Unlike `item`, this takes a bare file name and makes the address itself. Both pets of a test
    // get id 12, so they differ by name and portrait alone.
    std::shared_ptr<Animal> pet(const std::string& name, const std::string& portrait) {
        return Animal::create(Json{{"id", "12"},
                                   {"name", name},
                                   {"level", "14"},
                                   {"posse_size", "6"},
                                   {"wins", "31"},
                                   {"losses", "4"},
                                   {"image_square_50", picture(portrait)}});
    }

    // The row belongs to no table, so it gets its size here; the sample points in the tests count
    // from the corner of this 320 by 100 frame.
    std::shared_ptr<AnimalTableViewCell> row() {
        auto cell = std::make_shared<AnimalTableViewCell>(CGRectZero, "animal");
        cell->setFrame(CGRectMake(0, 0, 320, kRowHeight));
        return cell;
    }

    SandboxApplication app;
};

TEST_F(AnimalTableViewCellTest, APetWithoutAccessoriesWaitsOnlyForItsOwnWeaponAndArmorPictures) {
    const auto animal = pet("Rusty", "fox_50.png");
    animal->setWeapon(item("1", picture("owl_50.png")));
    animal->setArmor(item("2", picture("turtle_50.png")));
    const auto cell = row();
    cell->setAnimal(animal);
    EXPECT_FALSE(cell->weaponImage());  // asked for on the next pass of the loop, not at once
    ASSERT_TRUE(app.settle());

    EXPECT_TRUE(cell->animalImage());
    EXPECT_TRUE(cell->weaponImage());
    EXPECT_TRUE(cell->armorImage());
    const auto drawn = pictureOf(*cell);
    const Pixel white{255, 255, 255, 255};
    // The sample lies 17 points in from the slot's corner, about the middle of a 35-point picture:
    // x = 12 + 140 + 17 = 169, y = 51 + 17 = 68.
    EXPECT_EQ(pixelAt(*drawn, 12 + 140 + 17, 51 + 17), white) << "no accessory, nothing drawn";
    // This needs an owl that isn't white at (89, 68); a new test picture has to keep that.
    EXPECT_NE(pixelAt(*drawn, 12 + 60 + 17, 51 + 17), white) << "the weapon's picture";
}

TEST_F(AnimalTableViewCellTest, AnItemWithoutAPictureIsNotWaitedForAndShowsItsPlaceholder) {
    const auto animal = pet("Rusty", "fox_50.png");
    animal->setWeapon(item("1", ""));
    animal->setAccessory1(item("3", ""));
    const auto cell = row();
    cell->setAnimal(animal);
    ASSERT_TRUE(app.settle());

    EXPECT_FALSE(cell->weaponImage());
    const auto drawn = pictureOf(*cell);
    const auto weaponPlaceholder = UIImage::imageNamed("weapon_icon.png");
    const auto accessoryPlaceholder = UIImage::imageNamed("accessory_icon.png");
    // The placeholder is drawn unscaled from the slot's corner at (72, 51), so its own pixel (17,
    // 17) must turn up at (89, 68).
    EXPECT_EQ(pixelAt(*drawn, 12 + 60 + 17, 51 + 17), pixelAt(*weaponPlaceholder, 17, 17));
    EXPECT_EQ(pixelAt(*drawn, 12 + 140 + 17, 51 + 17), pixelAt(*accessoryPlaceholder, 17, 17));
}

TEST_F(AnimalTableViewCellTest, EditingMovesTheWholeContent28PointsRight) {
    const auto cell = row();
    cell->setAnimal(pet("Rusty", "fox_50.png"));
    ASSERT_TRUE(app.settle());
    const auto resting = pictureOf(*cell);
    cell->setEditing(true, false);
    const auto editing = pictureOf(*cell);

    // The first pair names its type and the others follow it. The first sample, (37, 34) at rest,
    // must reappear at (65, 34) while editing.
    for (const auto& [x, y] : {std::pair{12 + 25, 9 + 25}, {12 + 20, 70}, {12 + 70, 14}, {12 + 120, 28}})
        EXPECT_EQ(pixelAt(*editing, x + 28, y), pixelAt(*resting, x, y)) << x << ", " << y;
}

TEST_F(AnimalTableViewCellTest, ALatePictureOfThePreviousPetIsIgnored) {
    const auto cell = row();
    const auto first = pet("Rusty", "fox_50.png");
    cell->setAnimal(first);
    cell->setAnimal(pet("Pip", "bunny_50.png"));
    // Any picture would do here: what counts is that it comes with the first pet's address while
    // the row already shows the second pet.
    cell->setAnimalImage(UIImage::imageNamed("weapon_icon.png"), *first->imageSquare50());
    EXPECT_FALSE(cell->animalImage());

    // The first pet's own picture, still on its way, comes too late as well.
    ASSERT_TRUE(app.settle());
    ASSERT_TRUE(cell->animalImage());
    std::ifstream file(std::string(FW_SANDBOX_IMAGES) + "/bunny_50.png", std::ios::binary);
    const auto bunny = UIImage::imageWithData(std::string(std::istreambuf_iterator<char>(file), {}));
    // The middle of the 50-point picture is compared with the file on disk. This tells the pets
    // apart as long as fox and bunny differ at that pixel.
    EXPECT_EQ(pixelAt(*cell->animalImage(), 25, 25), pixelAt(*bunny, 25, 25));
}

}  // namespace

namespace {

// One drawing covers three kinds of slot: downloaded pictures (weapon, second accessory), an item
// with an empty address (armor) and no item at all (first accessory).
TEST_F(AnimalTableViewCellTest, TheRowLooksAsDrawnBefore) {
    const auto animal = pet("Rusty the Brave", "fox_50.png");
    animal->setWeapon(item("1", picture("owl_50.png")));
    animal->setArmor(item("2", ""));
    animal->setAccessory2(item("4", picture("dragon_50.png")));
    const auto cell = row();
    cell->setAnimal(animal);
    ASSERT_TRUE(app.settle());
    EXPECT_TRUE(matchesReferenceImage(pictureOf(*cell)->cairoSurface(), "app/references/animal_row.png"));
}

}  // namespace
