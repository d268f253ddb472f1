#pragma once
// A species' own page: its portrait, the values a pet of it starts with, and the button that goes on to
// naming one.
#include <memory>
#include <string>

#include "KestroViewController.h"
#include "platform/graphics/Geometry.h"

class AnimalType;
class RemoteImageViewWithFileStore;
class UIButton;
class UIScrollView;

class AnimalTypeDetailViewController : public KestroViewController {
public:
    // Titled with the species' name.
    static std::shared_ptr<AnimalTypeDetailViewController> create(std::shared_ptr<AnimalType> animalType);
    explicit AnimalTypeDetailViewController(std::shared_ptr<AnimalType> animalType);

    std::string className() const override { return "AnimalTypeDetailViewController"; }

    void loadView() override;
    // One row of a key and its value with its top left at `point`; gives the point of the next row.
    CGPoint setupKeyValueAtPoint(CGPoint point, const std::string& key, const std::string& value);
    // The adopt button: on to the form that names the pet.
    void acceptPetButtonPressed();

    const std::shared_ptr<AnimalType>& animalType() const { return animalType_; }
    const std::shared_ptr<UIScrollView>& myScrollView() const { return myScrollView_; }
    const std::shared_ptr<RemoteImageViewWithFileStore>& animalImageView() const { return animalImageView_; }
    const std::shared_ptr<UIButton>& acceptPetButton() const { return acceptPetButton_; }

private:
    void addBaseValueRows();
    void addAcceptPetButton(double y);

    std::shared_ptr<AnimalType> animalType_;
    std::shared_ptr<UIScrollView> myScrollView_;
    std::shared_ptr<RemoteImageViewWithFileStore> animalImageView_;
    std::shared_ptr<UIButton> acceptPetButton_;
};
