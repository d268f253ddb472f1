/*
 * Shows a remotely paged list as a table with one row per loaded record and, while the server has
 * more, a last row that loads the next page when tapped. Row count, cell, height, accessory,
 * editing style and selection treat that last row apart from the record rows, which go to methods
 * of their own. Loads are started with a callback on this controller; the answers stop the spinner
 * and refresh the table from the data source. The load-more cell is kept in `loadingCell_`, and
 * its labels and spinner are found by tag and shown or hidden in turn.
 */
#include "AbstractRemoteDataTableController.h"

#include "RDCContainerController.h"
#include "TableViewWithInnerScrollView.h"
#include "platform/foundation/NamedException.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

const char* const kLoadCellIdentifier = "LoadCell";
const char* const kNormalCellIdentifier = "NormalCell";

std::shared_ptr<UILabel> makeLoadMoreLabel(const CGRect& frame, const UIFont& font, const UIColor& color,
                                           const UIColor& highlightedColor, int tag) {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setHighlightedTextColor(highlightedColor);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setTag(tag);
    return label;
}

}  // namespace

AbstractRemoteDataTableController::AbstractRemoteDataTableController(
    std::shared_ptr<RemoteCollection> dataSource)
    : dataSource_(std::move(dataSource)) {}

AbstractRemoteDataTableController::~AbstractRemoteDataTableController() {
    // The waits are withdrawn through the stored identity, since `shared_from_this` can no longer
    // be used in a destructor.
    if (dataSource_) forgetWaitsOn(*dataSource_);
}

void AbstractRemoteDataTableController::configureCell(const std::shared_ptr<UITableViewCell>& cell,
                                                      const NSIndexPath& indexPath) {
    (void)cell, (void)indexPath;
    // Reached for the first record row unless a subclass configures its own cells.
    throw NamedException::methodNotDefined();
}

std::shared_ptr<UITableViewCell> AbstractRemoteDataTableController::tableviewCellWithReuseIdentifier(
    const std::string& identifier) {
    return std::make_shared<UITableViewCell>(CGRectZero, identifier);
}

std::string AbstractRemoteDataTableController::getCellIdentifierAtIndexPath(const NSIndexPath& indexPath) {
    (void)indexPath;
    return kNormalCellIdentifier;
}

double AbstractRemoteDataTableController::heightForNormalRowAtIndexPath(UITableView& tableView,
                                                                        const NSIndexPath& indexPath) {
    (void)tableView, (void)indexPath;
    return getDefaultRowHeight();
}

UITableViewCellAccessoryType AbstractRemoteDataTableController::accessoryTypeForNormalRowWithIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    (void)tableView, (void)indexPath;
    return UITableViewCellAccessoryType::none;
}

void AbstractRemoteDataTableController::showTableAfterInitialLoad(const Json& result) {
    (void)result;
    // The content is brought forward before `softReload`, which may then ask the container for the
    // message overlay of an empty list; the other way round, the content would be asked for last.
    if (auto container = containerController()) container->showContainedViewController();
    softReload();
}

void AbstractRemoteDataTableController::softReload() {
    stopLoadingCellAnimation();
    // An empty list with this flag set leaves the table as it is and shows a message through the
    // container instead.
    if (hideWhenNoObjects_ && dataSource_->getNumObjectsLoaded() < 1) {
        if (auto container = containerController()) container->displayMessageOverlay(noneAvailableString());
        requiresSoftReload_ = false;
        return;
    }
    reloadTable();
    updateLoadingCellText();
    requiresSoftReload_ = false;
}

void AbstractRemoteDataTableController::updateLoadingCellText() {
    // Before the load-more cell exists, both casts yield null and nothing happens.
    if (auto count = std::dynamic_pointer_cast<UILabel>(loadingCellPart(kLoadedCountTag)))
        count->setText(getNumLoadedString());
    if (auto title = std::dynamic_pointer_cast<UILabel>(loadingCellPart(kLoadMoreTitleTag)))
        title->setText(getLoadMoreString());
}

std::string AbstractRemoteDataTableController::getNumLoadedString() {
    // Both numbers come from one call, so they can describe the same moment. With 25 loaded of 60
    // the text starts with "Viewing 25 of 60".
    const LoadedAndAvailable counts = dataSource_->getNumObjectsLoadedAndAvailable();
    return "Viewing " + std::to_string(counts.loaded) + " of " + std::to_string(counts.available) + " " +
           itemTypeString();
}

void AbstractRemoteDataTableController::moreObjectsLoaded(const Json& result) {
    (void)result;
    stopLoadingCellAnimation();
    reloadTable();
}

bool AbstractRemoteDataTableController::isInitialLoadRequired() {
    // A load that brought no records leaves the next one due again.
    return dataSource_->getNumObjectsLoaded() == 0;
}

void AbstractRemoteDataTableController::performInitialLoadRemoteDataCall() {
    AbstractRemoteDataController::performInitialLoadRemoteDataCall();
    // The reset and the table reload come before the load, so the table does not keep rows for
    // records that are gone, and an answer that comes at once finds the reset already done.
    dataSource_->resetCollection();
    reloadTable();
    dataSource_->loadRemoteCollectionWithTarget(
        callback(&AbstractRemoteDataTableController::showTableAfterInitialLoad));
}

void AbstractRemoteDataTableController::willDisplayFromNavigation() {
    if (requiresSoftReload_) softReload();
    requiresSoftReload_ = false;
}

void AbstractRemoteDataTableController::loadView() {
    setView(makeTable());
}

std::shared_ptr<UITableView> AbstractRemoteDataTableController::makeTable() {
    // This needs a controller already owned by a `shared_ptr`, so the table cannot be made in the
    // constructor.
    auto self = std::static_pointer_cast<AbstractRemoteDataTableController>(shared_from_this());
    myTableView_ = std::make_shared<TableViewWithInnerScrollView>(UIScreen::mainScreen().applicationFrame(),
                                                                  UITableViewStyle::plain);
    myTableView_->setRowHeight(getDefaultRowHeight());
    myTableView_->setDelegate(self);
    myTableView_->setDataSource(self);
    return myTableView_;
}

void AbstractRemoteDataTableController::forgetWaitsOn(RemoteCollection& collection) {
    if (waitIdentity_) collection.cancelDelayedActionOnTarget(waitIdentity_);
}

CollectionLoadedAction AbstractRemoteDataTableController::callback(
    void (AbstractRemoteDataTableController::*method)(const Json&)) {
    auto self = std::static_pointer_cast<AbstractRemoteDataTableController>(shared_from_this());
    auto action = CollectionLoadedAction::make(self, method);
    // Kept for `forgetWaitsOn`, which must name the same target that the collection was given with
    // the callback.
    waitIdentity_ = action.target();
    return action;
}

void AbstractRemoteDataTableController::reloadTable() {
    // A list may be loaded before the screen's view exists; the table reads it when it is made.
    if (myTableView_) myTableView_->reloadData();
}

int AbstractRemoteDataTableController::rowsWithLoadMoreRow() {
    const LoadedAndAvailable counts = dataSource_->getNumObjectsLoadedAndAvailable();
    // With 25 loaded of 60 this gives 26 rows; with 60 of 60, or 0 of 0, no extra row is added.
    return counts.loaded < counts.available ? counts.loaded + 1 : counts.loaded;
}

bool AbstractRemoteDataTableController::isLoadMoreRow(const NSIndexPath& indexPath) {
    // Rows count from 0, so 25 records fill rows 0 to 24 and row 25 is the load-more row. When
    // everything is loaded the row count stops short of it.
    return indexPath.row == dataSource_->getNumObjectsLoaded();
}

// The table.

std::optional<int> AbstractRemoteDataTableController::numberOfSectionsInTableView(UITableView& tableView) {
    (void)tableView;
    return 1;
}

int AbstractRemoteDataTableController::numberOfRowsInSection(UITableView& tableView, int section) {
    (void)tableView, (void)section;
    return rowsWithLoadMoreRow();
}

std::shared_ptr<UITableViewCell> AbstractRemoteDataTableController::cellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    if (isLoadMoreRow(indexPath)) {
        auto cell = loadMoreCell(tableView);
        // Row 0 is the load-more row only while no record is loaded: after the initial load it
        // says that there are none, before that it shows the spinner.
        if (indexPath.row == 0) {
            if (dataSource_->completedInitialLoad())
                showNoneAvailable();
            else
                startLoadingCellAnimation();
        }
        return cell;
    }
    const std::string identifier = getCellIdentifierAtIndexPath(indexPath);
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    // The identifier given to a new cell is the one asked for above, so the cell can be found
    // again for reuse.
    if (!cell) cell = tableviewCellWithReuseIdentifier(identifier);
    // This runs for reused cells too, which may still show another record, so an override has to
    // set everything that varies between rows.
    configureCell(cell, indexPath);
    return cell;
}

std::optional<double> AbstractRemoteDataTableController::heightForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    if (isLoadMoreRow(indexPath)) return kLoadMoreRowHeight;
    return heightForNormalRowAtIndexPath(tableView, indexPath);
}

std::optional<UITableViewCellAccessoryType>
AbstractRemoteDataTableController::accessoryTypeForRowWithIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) {
    if (isLoadMoreRow(indexPath)) return UITableViewCellAccessoryType::none;
    return accessoryTypeForNormalRowWithIndexPath(tableView, indexPath);
}

std::optional<UITableViewCellEditingStyle> AbstractRemoteDataTableController::editingStyleForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    (void)tableView;
    // The load-more row has no record behind it, so it offers no deletion.
    return isLoadMoreRow(indexPath) ? UITableViewCellEditingStyle::none
                                    : UITableViewCellEditingStyle::deleteStyle;
}

void AbstractRemoteDataTableController::didSelectRowAtIndexPath(UITableView& tableView,
                                                                const NSIndexPath& indexPath) {
    if (!isLoadMoreRow(indexPath)) return didSelectNormalRowAtIndexPath(indexPath);
    // The spinner starts before the load: an answer that comes at once stops it in
    // `moreObjectsLoaded`, and starting it afterwards would leave it running.
    startLoadingCellAnimation();
    dataSource_->loadRemoteCollectionWithTarget(
        callback(&AbstractRemoteDataTableController::moreObjectsLoaded));
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// The load-more row.

std::shared_ptr<UITableViewCell> AbstractRemoteDataTableController::loadMoreCell(UITableView& tableView) {
    // One cell is kept and handed out again, because the methods that change its labels and
    // spinner reach them through `loadingCell_`.
    if (!loadingCell_) loadingCell_ = tableView.dequeueReusableCellWithIdentifier(kLoadCellIdentifier);
    if (!loadingCell_) loadingCell_ = makeLoadMoreCell();
    return loadingCell_;
}

std::shared_ptr<UITableViewCell> AbstractRemoteDataTableController::makeLoadMoreCell() {
    auto cell = std::make_shared<UITableViewCell>(CGRectZero, kLoadCellIdentifier);
    const auto& content = cell->contentView();

    auto title = makeLoadMoreLabel(CGRectMake(40, 20, 280, 16), UIFont::boldSystemFontOfSize(16),
                                   UIColor::colorWithRed(0.027451, 0.403922, 0.729412, 1),
                                   UIColor::whiteColor(), kLoadMoreTitleTag);
    title->setText(getLoadMoreString());
    content->addSubview(title);

    // The count sits right under the title: 20 + 16 puts its top at 36 and, with a height of 20,
    // its bottom at 56.
    auto count =
        makeLoadMoreLabel(CGRectMake(40, title->frame().maxY(), 280, 20), UIFont::systemFontOfSize(12),
                          UIColor::grayColor(), UIColor::lightGrayColor(), kLoadedCountTag);
    count->setText(getNumLoadedString());
    content->addSubview(count);

    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    spinner->setFrame(CGRectMake(0, 0, 320, kLoadMoreRowHeight));
    spinner->setContentMode(UIViewContentMode::center);
    spinner->setHidesWhenStopped(true);
    // The spinner starts hidden because it shares the row with the labels;
    // `startLoadingCellAnimation` swaps them.
    spinner->setHidden(true);
    spinner->setTag(kLoadingSpinnerTag);
    content->addSubview(spinner);
    return cell;
}

std::shared_ptr<UIView> AbstractRemoteDataTableController::loadingCellPart(int tag) const {
    // Null before the cell is made, so callers test each part before using it.
    return loadingCell_ ? loadingCell_->viewWithTag(tag) : nullptr;
}

void AbstractRemoteDataTableController::startLoadingCellAnimation() {
    auto title = loadingCellPart(kLoadMoreTitleTag);
    auto count = loadingCellPart(kLoadedCountTag);
    if (title && count) {
        title->setHidden(true);
        count->setHidden(true);
        // This label exists only once `showNoneAvailable` has added it.
        if (auto none = loadingCellPart(kNoneAvailableTag)) none->setHidden(true);
    }
    if (auto spinner =
            std::dynamic_pointer_cast<UIActivityIndicatorView>(loadingCellPart(kLoadingSpinnerTag))) {
        spinner->setHidden(false);
        spinner->startAnimating();
    }
}

void AbstractRemoteDataTableController::stopLoadingCellAnimation() {
    auto title = loadingCellPart(kLoadMoreTitleTag);
    auto count = loadingCellPart(kLoadedCountTag);
    if (title && count) {
        // The counts may have changed during the load, so the text is renewed before the labels
        // show again.
        updateLoadingCellText();
        title->setHidden(false);
        count->setHidden(false);
    }
    if (auto spinner =
            std::dynamic_pointer_cast<UIActivityIndicatorView>(loadingCellPart(kLoadingSpinnerTag))) {
        spinner->setHidden(true);
        spinner->stopAnimating();
    }
}

void AbstractRemoteDataTableController::showNoneAvailable() {
    auto title = loadingCellPart(kLoadMoreTitleTag);
    auto count = loadingCellPart(kLoadedCountTag);
    if (title && count) {
        title->setHidden(true);
        count->setHidden(true);
    }
    if (auto spinner =
            std::dynamic_pointer_cast<UIActivityIndicatorView>(loadingCellPart(kLoadingSpinnerTag))) {
        spinner->setHidden(true);
        spinner->stopAnimating();
    }
    if (!loadingCell_) return;
    auto none = std::dynamic_pointer_cast<UILabel>(loadingCellPart(kNoneAvailableTag));
    // The label is built on first use and found by its tag afterwards, so repeated calls do not
    // stack copies in the cell.
    if (!none) {
        none = std::make_shared<UILabel>(CGRectMake(20, 0, 280, kLoadMoreRowHeight));
        none->setFont(UIFont::systemFontOfSize(16));
        none->setTextColor(UIColor::colorWithRed(0.560784, 0.352941, 0, 1));
        none->setTextAlignment(UITextAlignmentCenter);
        // 0 lines means no limit, so a long message can wrap.
        none->setNumberOfLines(0);
        none->setBackgroundColor(UIColor::clearColor());
        none->setTag(kNoneAvailableTag);
        loadingCell_->contentView()->addSubview(none);
    }
    none->setHidden(false);
    none->setText(noneAvailableString());
}
