#pragma once
// A species in the chooser, drawn in one pass: its portrait, its name (marked when it is locked) and
// its description.
#include <memory>
#include <string>

#include "ABTableViewCellWithFileImageStore.h"

class AnimalType;

class AnimalTypeTableViewCell : public ABTableViewCellWithFileImageStore {
public:
    static std::shared_ptr<AnimalTypeTableViewCell> create(const std::string& reuseIdentifier);
    AnimalTypeTableViewCell(const CGRect& frame, const std::string& reuseIdentifier);

    std::string className() const override { return "AnimalTypeTableViewCell"; }

    const std::shared_ptr<AnimalType>& animalType() const { return animalType_; }
    // Shows the species and starts loading its portrait.
    void setAnimalType(std::shared_ptr<AnimalType> animalType);

    void drawContentView(const CGRect& rect) override;

private:
    std::shared_ptr<AnimalType> animalType_;
};
