#pragma once
// The list of species to adopt from, all in one answer. A locked species says why it is locked; any
// other opens its own page.
#include <memory>

#include "AbstractRemoteDataTableController.h"

class AnimalType;
class AnimalTypeRemoteCollection;

class AnimalTypeSelectionController : public AbstractRemoteDataTableController {
public:
    // Titled "Choose Character", over a species list of its own.
    static std::shared_ptr<AnimalTypeSelectionController> create();
    explicit AnimalTypeSelectionController(std::shared_ptr<AnimalTypeRemoteCollection> collection);

    std::string className() const override { return "AnimalTypeSelectionController"; }

    void configureCell(const std::shared_ptr<UITableViewCell>& cell, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
    double getDefaultRowHeight() override;
    UITableViewCellAccessoryType accessoryTypeForNormalRowWithIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) override;
    void didSelectNormalRowAtIndexPath(const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<AnimalType> animalTypeAt(const NSIndexPath& indexPath) const;
};
