/*
 * Keeps one list per tab and points the base table at the chosen one, so the base's drawing and
 * paging work on whichever list is current. The constructor checks the lists against the titles
 * and hands the first list to the base; `loadView` then hangs the tab bar below the custom header.
 * From there a tab choice arrives in `didSelectIndex`, which swaps the list and either redraws or
 * starts a load.
 */
#include "AbstractRemoteDataTableControllerWithTabs.h"

#include "platform/foundation/NamedException.h"

namespace {

// Runs while the base is being initialised, so it reads the constructor's parameters before they
// are moved into the members. A bad set of tabs throws here, before the base is made.
std::shared_ptr<RemoteCollection> collectionAt(
    const std::vector<std::shared_ptr<RemoteCollection>>& dataSources, const std::vector<std::string>& titles,
    int32_t index) {
    if (dataSources.size() != titles.size())
        throw NamedException::internalInconsistency("a tabbed table needs one list per tab title");
    if (index < 0 || static_cast<size_t>(index) >= dataSources.size())
        throw NamedException::internalInconsistency(
            "the first tab of a tabbed table must be one of its tabs");
    return dataSources[index];
}

}  // namespace

AbstractRemoteDataTableControllerWithTabs::AbstractRemoteDataTableControllerWithTabs(
    std::vector<std::shared_ptr<RemoteCollection>> dataSources, std::vector<std::string> titles,
    int32_t initialIndex)
    : AbstractRemoteDataTableController(collectionAt(dataSources, titles, initialIndex)),
      dataSources_(std::move(dataSources)),
      titles_(std::move(titles)),
      selectedIndex_(initialIndex),
      tabBar_(ScrollableTabBar::create(CGRectZero)) {
    // The bar only notes the selection until it is first drawn, so it needs no delegate before the view.
    setHideWhenNoObjects(false);
    tabBar_->setTabs(titles_);
    tabBar_->setSelectedIndex(initialIndex);
}

std::shared_ptr<UIView> AbstractRemoteDataTableControllerWithTabs::customHeaderView() {
    return std::make_shared<UIView>(CGRectMake(0, 0, 320, 0));
}

std::shared_ptr<RemoteCollection> AbstractRemoteDataTableControllerWithTabs::getDataSourceAtIndex(
    int32_t index) const {
    // An index outside the tabs gives null, which `didSelectIndex` takes as no change.
    if (index < 0 || static_cast<size_t>(index) >= dataSources_.size()) return nullptr;
    return dataSources_[index];
}

void AbstractRemoteDataTableControllerWithTabs::didSelectIndex(ScrollableTabBar& tabBar, int32_t index) {
    (void)tabBar;
    auto chosen = getDataSourceAtIndex(index);
    if (!chosen || chosen == dataSource()) return;
    // Must come before the swap, while `dataSource()` still names the old list: a page of that
    // list arriving later would otherwise call back into a screen that shows another one.
    forgetWaitsOn(*dataSource());
    setDataSource(chosen);
    // Subclasses choose their texts and cells by the selected tab: it must name the new tab before the
    // table draws the new list.
    selectedIndex_ = index;
    if (chosen->completedInitialLoad())
        softReload();
    else
        loadInitialData(false, false);
}

int AbstractRemoteDataTableControllerWithTabs::numberOfRowsInSection(UITableView& tableView, int section) {
    (void)tableView, (void)section;
    // One row says "loading" or "none" until there is something to show.
    if (!dataSource()->completedInitialLoad()) return 1;
    // A loaded list with 0 records still gives 1 row, for the empty text; with `hideNoObjectRow_`
    // set the count is left to `rowsWithLoadMoreRow`.
    if (dataSource()->getNumObjectsLoaded() <= 0 && !hideNoObjectRow_) return 1;
    return rowsWithLoadMoreRow();
}

void AbstractRemoteDataTableControllerWithTabs::loadView() {
    AbstractRemoteDataTableController::loadView();
    tabBar_->setDelegate(
        std::dynamic_pointer_cast<AbstractRemoteDataTableControllerWithTabs>(shared_from_this()));

    auto header = customHeaderView();
    CGRect frame = header->frame();
    // The bottom edge is read before the frame grows: a header 50 high at y 0 puts the bar at 50
    // and becomes 50 + `kHeight` high.
    const double barTop = frame.maxY();
    frame.size.height += ScrollableTabBar::kHeight;
    header->setFrame(frame);
    tabBar_->setFrame(CGRectMake(0, barTop, 320, ScrollableTabBar::kHeight));
    header->addSubview(tabBar_);
    myTableView()->setTableHeaderView(header);
}
