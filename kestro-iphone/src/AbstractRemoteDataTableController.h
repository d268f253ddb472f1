#pragma once
// A remote-data screen that shows one paged server list in a one-section table. Below the loaded rows
// sits one load-more row while the server holds more than is loaded ("Viewing 25 of 60 Comments"); a
// touch on it loads the next page. A list that turns out empty shows its empty text instead: in the
// container in place of the table, or (tabbed tables) in that row.
//
// Subclasses make and fill the cells and supply the texts through the hooks. The screen only reads the
// list and asks it for pages; it lives inside an `RDCContainerController`.
#include <memory>
#include <string>

#include "AbstractRemoteDataController.h"
#include "RemoteCollection.h"
#include "platform/ui/UITableView.h"

class AbstractRemoteDataTableController : public AbstractRemoteDataController,
                                          public UITableViewDelegate,
                                          public UITableViewDataSource {
public:
    explicit AbstractRemoteDataTableController(std::shared_ptr<RemoteCollection> dataSource);
    ~AbstractRemoteDataTableController() override;

    std::string className() const override { return "AbstractRemoteDataTableController"; }

    // Hooks.
    // Fills a normal row's cell from the record at its row; the base throws "Method Not Defined Exception".
    virtual void configureCell(const std::shared_ptr<UITableViewCell>& cell, const NSIndexPath& indexPath);
    virtual std::shared_ptr<UITableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier);
    virtual std::string getCellIdentifierAtIndexPath(const NSIndexPath& indexPath);
    virtual double getDefaultRowHeight() { return 80.0; }
    virtual double heightForNormalRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
    virtual UITableViewCellAccessoryType accessoryTypeForNormalRowWithIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath);
    // The base leaves the row selected.
    virtual void didSelectNormalRowAtIndexPath(const NSIndexPath& indexPath) { (void)indexPath; }
    virtual std::string getLoadMoreString() { return ""; }
    // The last word of the count text.
    virtual std::string itemTypeString() { return ""; }
    virtual std::string noneAvailableString() { return ""; }
    // The first page is in (or refused, with its response code). Subclasses that show something of the
    // list's extra data call this first.
    virtual void showTableAfterInitialLoad(const Json& result);

    // Draws the table again from what the list holds; an empty list shows its empty text in the
    // container when `hideWhenNoObjects` is set.
    void softReload();
    void updateLoadingCellText();
    std::string getNumLoadedString();
    // The next page is in.
    void moreObjectsLoaded(const Json& result);

    bool requiresSoftReload() const { return requiresSoftReload_; }
    void setRequiresSoftReload(bool required) { requiresSoftReload_ = required; }
    bool hideWhenNoObjects() const { return hideWhenNoObjects_; }
    void setHideWhenNoObjects(bool hide) { hideWhenNoObjects_ = hide; }
    const std::shared_ptr<UITableView>& myTableView() const { return myTableView_; }
    void setMyTableView(std::shared_ptr<UITableView> table) { myTableView_ = std::move(table); }
    const std::shared_ptr<RemoteCollection>& dataSource() const { return dataSource_; }
    void setDataSource(std::shared_ptr<RemoteCollection> dataSource) { dataSource_ = std::move(dataSource); }

    bool isInitialLoadRequired() override;
    void performInitialLoadRemoteDataCall() override;
    void willDisplayFromNavigation() override;
    void loadView() override;

    // The table.
    std::optional<int> numberOfSectionsInTableView(UITableView& tableView) override;
    int numberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& tableView,
                                                           const NSIndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(UITableView& tableView,
                                                  const NSIndexPath& indexPath) override;
    std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<UITableViewCellEditingStyle> editingStyleForRowAtIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // The load-more row's parts, by tag.
    static constexpr int kLoadMoreTitleTag = 2;
    static constexpr int kLoadingSpinnerTag = 3;
    static constexpr int kLoadedCountTag = 4;
    static constexpr int kNoneAvailableTag = 5;
    static constexpr double kLoadMoreRowHeight = 80;

protected:
    // The rows of the plain form: the loaded ones, and the load-more row while more are on the server.
    int rowsWithLoadMoreRow();
    // The table every form starts from, made as the screen's view.
    std::shared_ptr<UITableView> makeTable();
    // Waits on the list are withdrawn under the identity they were made with.
    void forgetWaitsOn(RemoteCollection& collection);

    void startLoadingCellAnimation();
    void stopLoadingCellAnimation();
    void showNoneAvailable();

private:
    void reloadTable();
    bool isLoadMoreRow(const NSIndexPath& indexPath);
    std::shared_ptr<UITableViewCell> loadMoreCell(UITableView& tableView);
    std::shared_ptr<UITableViewCell> makeLoadMoreCell();
    std::shared_ptr<UIView> loadingCellPart(int tag) const;
    CollectionLoadedAction callback(void (AbstractRemoteDataTableController::*method)(const Json&));

    std::shared_ptr<RemoteCollection> dataSource_;
    bool requiresSoftReload_ = false;
    bool hideWhenNoObjects_ = true;
    std::shared_ptr<UITableView> myTableView_;
    std::shared_ptr<UITableViewCell> loadingCell_;
    const void* waitIdentity_ = nullptr;
};
