/*
 * Shows a remote collection of species as table rows and reacts to taps on them. The row height,
 * cells and accessories come from overrides of the base table controller, and those that need a
 * record look it up by row through animalTypeAt. One flag on the record, locked, decides both
 * whether a row carries a detail button and whether a tap explains or navigates.
 */
#include "AnimalTypeSelectionController.h"

#include "AnimalType.h"
#include "AnimalTypeDetailViewController.h"
#include "AnimalTypeRemoteCollection.h"
#include "AnimalTypeTableViewCell.h"
#include "RDCContainerController.h"
#include "UIViewController+KestroCategory.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<AnimalTypeSelectionController> AnimalTypeSelectionController::create() {
    auto list =
        std::make_shared<AnimalTypeSelectionController>(std::make_shared<AnimalTypeRemoteCollection>());
    list->setTitle("Choose Character");
    return list;
}

AnimalTypeSelectionController::AnimalTypeSelectionController(
    std::shared_ptr<AnimalTypeRemoteCollection> collection)
    : AbstractRemoteDataTableController(std::move(collection)) {}

std::shared_ptr<AnimalType> AnimalTypeSelectionController::animalTypeAt(const NSIndexPath& indexPath) const {
    // Only the row counts and the section is ignored. The cast is unchecked, so the collection
    // must hold nothing but AnimalType objects.
    return std::static_pointer_cast<AnimalType>(dataSource()->objectAtIndex(indexPath.row));
}

void AnimalTypeSelectionController::configureCell(const std::shared_ptr<UITableViewCell>& cell,
                                                  const NSIndexPath& indexPath) {
    // This unchecked cast relies on tableviewCellWithReuseIdentifier making every cell of this
    // list.
    std::static_pointer_cast<AnimalTypeTableViewCell>(cell)->setAnimalType(animalTypeAt(indexPath));
}

std::shared_ptr<UITableViewCell> AnimalTypeSelectionController::tableviewCellWithReuseIdentifier(
    const std::string& identifier) {
    return AnimalTypeTableViewCell::create(identifier);
}

double AnimalTypeSelectionController::getDefaultRowHeight() {
    // The cell draws its details down to 32 + 60 = 92, so a row lower than that would cut them
    // off.
    return 100;
}

UITableViewCellAccessoryType AnimalTypeSelectionController::accessoryTypeForNormalRowWithIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
    return animalTypeAt(indexPath)->locked ? UITableViewCellAccessoryType::none
                                           : UITableViewCellAccessoryType::detailDisclosureButton;
}

void AnimalTypeSelectionController::didSelectNormalRowAtIndexPath(const NSIndexPath& indexPath) {
    const std::shared_ptr<AnimalType> animalType = animalTypeAt(indexPath);
    if (animalType->locked) {
        alertWithTitle(*this, "Animal Locked", animalType->lockedReason.value_or(""), nullptr, "OK",
                       std::nullopt);
    } else if (auto container = containerController()) {
        // The list sits inside a container, and it is the container that belongs to the navigation
        // stack. If either is absent, the tap only deselects the row.
        if (auto navigation = container->navigationController())
            navigation->pushViewController(AnimalTypeDetailViewController::create(animalType), true);
    }
    myTableView()->deselectRowAtIndexPath(indexPath, true);
}
