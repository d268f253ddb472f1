/*
 * Shows a categorised remote list as a sectioned table. The initial load hands the data source a
 * callback, which reveals the contained screen and then reloads the table or puts up the empty
 * message. The table in turn calls back for sections, titles, counts and cells, and each of these
 * is read afresh from the data source by way of the section's category key. Changes made while the
 * screen is away are noted in a flag and applied when it is shown again.
 */
#include "AbstractRDTWithCategoriesController.h"

#include "RDCContainerController.h"
#include "platform/foundation/NamedException.h"
#include "platform/ui/UIScreen.h"

AbstractRDTWithCategoriesController::AbstractRDTWithCategoriesController(
    std::shared_ptr<AbstractRemoteCollectionWithCategories> dataSource)
    : dataSource_(std::move(dataSource)) {}

std::string AbstractRDTWithCategoriesController::getCellIdentifierAtIndexPath(const NSIndexPath& indexPath) {
    (void)indexPath;
    return "NormalCell";
}

std::shared_ptr<UITableViewCell> AbstractRDTWithCategoriesController::tableviewCellWithReuseIdentifier(
    const std::string& identifier) {
    return std::make_shared<UITableViewCell>(CGRectZero, identifier);
}

void AbstractRDTWithCategoriesController::configureCell(const std::shared_ptr<UITableViewCell>& cell,
                                                        const NSIndexPath& indexPath) {
    (void)cell, (void)indexPath;
    throw NamedException::methodNotDefined();
}

// Clears the pending flag on both paths, so showing the empty message also counts as being up to
// date.
void AbstractRDTWithCategoriesController::softReload() {
    if (hideWhenNoObjects_ && dataSource_->getTotalObjects() < 1) {
        if (auto container = containerController()) container->displayMessageOverlay(noneAvailableString());
    } else {
        // A list may be loaded before the screen's view exists; the table reads it when it is made.
        if (myTableView_) myTableView_->reloadData();
    }
    requiresSoftReload_ = false;
}

void AbstractRDTWithCategoriesController::showTableAfterInitialLoad(
    AbstractRemoteCollectionWithCategories& list) {
    (void)list;
    // The contained screen is revealed before the reload, so that an empty list's message overlay
    // is the last thing put up.
    if (auto container = containerController()) container->showContainedViewController();
    softReload();
}

void AbstractRDTWithCategoriesController::cancelLoads() {
    // The identity is null until an initial load has been asked for; before that there is nothing
    // to cancel.
    if (waitIdentity_) dataSource_->cancelDelayedActionOnTarget(waitIdentity_);
}

void AbstractRDTWithCategoriesController::willDisplayFromNavigation() {
    if (requiresSoftReload_) softReload();
    requiresSoftReload_ = false;
}

void AbstractRDTWithCategoriesController::performInitialLoadRemoteDataCall() {
    AbstractRemoteDataController::performInitialLoadRemoteDataCall();
    // `shared_from_this` needs the controller to be owned by a shared_ptr already, so this cannot
    // run from a constructor. The same holds in `loadView`.
    auto self = std::static_pointer_cast<AbstractRDTWithCategoriesController>(shared_from_this());
    auto finished = AbstractRemoteCollectionWithCategories::LoadedAction::make(
        self, &AbstractRDTWithCategoriesController::showTableAfterInitialLoad);
    // Kept exactly as the action reports it, because `cancelLoads` must name the same target
    // later.
    waitIdentity_ = finished.target();
    dataSource_->loadItemsWithTarget(finished, {}, false);
}

bool AbstractRDTWithCategoriesController::isInitialLoadRequired() {
    // A list that loaded but came back empty also counts as not loaded, so it is asked for again.
    return dataSource_->getTotalObjects() == 0;
}

void AbstractRDTWithCategoriesController::loadView() {
    auto self = std::static_pointer_cast<AbstractRDTWithCategoriesController>(shared_from_this());
    myTableView_ =
        std::make_shared<UITableView>(UIScreen::mainScreen().applicationFrame(), UITableViewStyle::plain);
    myTableView_->setRowHeight(getDefaultRowHeight());
    myTableView_->setDelegate(self);
    myTableView_->setDataSource(self);
    setView(myTableView_);
}

// A section outside the keys gives an empty name instead of reading past the end: with three keys,
// section 2 is the last and section 3 gives "".
std::string AbstractRDTWithCategoriesController::categoryOfSection(int section) const {
    const auto keys = dataSource_->getCategoryKeys();
    return section >= 0 && static_cast<size_t>(section) < keys.size() ? keys[section] : std::string();
}

std::optional<int> AbstractRDTWithCategoriesController::numberOfSectionsInTableView(UITableView& tableView) {
    (void)tableView;
    return static_cast<int>(dataSource_->getCategoryKeys().size());
}

std::optional<std::string> AbstractRDTWithCategoriesController::titleForHeaderInSection(
    UITableView& tableView, int section) {
    (void)tableView;
    return dataSource_->getPrettyNameForKey(categoryOfSection(section));
}

int AbstractRDTWithCategoriesController::numberOfRowsInSection(UITableView& tableView, int section) {
    (void)tableView;
    return dataSource_->getNumObjectsInCategory(categoryOfSection(section));
}

std::shared_ptr<UITableViewCell> AbstractRDTWithCategoriesController::cellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    const std::string identifier = getCellIdentifierAtIndexPath(indexPath);
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    // The new cell gets the identifier used for the lookup, which is what lets it be found for
    // reuse later.
    if (!cell) cell = tableviewCellWithReuseIdentifier(identifier);
    // Runs for new and reused cells alike, so an override must set everything a previous row may
    // have left behind.
    configureCell(cell, indexPath);
    return cell;
}
