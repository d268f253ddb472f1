#pragma once
// A remote-data table with one list per tab of a scrolling tab bar, which sits in the table's header
// and scrolls with the rows. Choosing a tab swaps the list: one already loaded shows at once, one never
// loaded loads while its one row spins. An empty list shows its empty text in that row, inside the
// table, unless `hideNoObjectRow_` is set (as subclasses do when they delete rows).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AbstractRemoteDataTableController.h"
#include "ScrollableTabBar.h"

class AbstractRemoteDataTableControllerWithTabs : public AbstractRemoteDataTableController,
                                                  public ScrollableTabBarDelegate {
public:
    // One list per title, in the same order; the tab at `initialIndex` shows first.
    AbstractRemoteDataTableControllerWithTabs(std::vector<std::shared_ptr<RemoteCollection>> dataSources,
                                              std::vector<std::string> titles, int32_t initialIndex);

    std::string className() const override { return "AbstractRemoteDataTableControllerWithTabs"; }

    // The view above the tab bar in the table's header; the base's is empty, 320 wide and 0 high.
    virtual std::shared_ptr<UIView> customHeaderView();

    const std::shared_ptr<ScrollableTabBar>& tabBar() const { return tabBar_; }
    int32_t selectedIndex() const { return selectedIndex_; }
    std::shared_ptr<RemoteCollection> getDataSourceAtIndex(int32_t index) const;

    void didSelectIndex(ScrollableTabBar& tabBar, int32_t index) override;
    int numberOfRowsInSection(UITableView& tableView, int section) override;
    void loadView() override;

protected:
    std::vector<std::shared_ptr<RemoteCollection>> dataSources_;
    std::vector<std::string> titles_;
    int32_t selectedIndex_;
    bool hideNoObjectRow_ = false;

private:
    std::shared_ptr<ScrollableTabBar> tabBar_;
};
