#pragma once
// A remote-data table over a list loaded whole with one array per category: one section per category,
// titled with the category's display name. Subclasses make and fill the cells. An empty list shows its
// empty text in the container instead of the table when `hideWhenNoObjects` is set.
#include <memory>
#include <string>

#include "AbstractRemoteCollectionWithCategories.h"
#include "AbstractRemoteDataController.h"
#include "platform/ui/UITableView.h"

class AbstractRDTWithCategoriesController : public AbstractRemoteDataController,
                                            public UITableViewDelegate,
                                            public UITableViewDataSource {
public:
    explicit AbstractRDTWithCategoriesController(
        std::shared_ptr<AbstractRemoteCollectionWithCategories> dataSource);

    std::string className() const override { return "AbstractRDTWithCategoriesController"; }

    // Hooks.
    virtual std::string getCellIdentifierAtIndexPath(const NSIndexPath& indexPath);
    virtual double getDefaultRowHeight() { return 80.0; }
    virtual std::string noneAvailableString() { return ""; }
    virtual std::shared_ptr<UITableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier);
    // Fills a row's cell from the record at its place; the base throws "Method Not Defined Exception".
    virtual void configureCell(const std::shared_ptr<UITableViewCell>& cell, const NSIndexPath& indexPath);

    void softReload();
    virtual void showTableAfterInitialLoad(AbstractRemoteCollectionWithCategories& list);

    const std::shared_ptr<AbstractRemoteCollectionWithCategories>& dataSource() const { return dataSource_; }
    const std::shared_ptr<UITableView>& myTableView() const { return myTableView_; }
    bool requiresSoftReload() const { return requiresSoftReload_; }
    void setRequiresSoftReload(bool required) { requiresSoftReload_ = required; }
    bool hideWhenNoObjects() const { return hideWhenNoObjects_; }
    void setHideWhenNoObjects(bool hide) { hideWhenNoObjects_ = hide; }

    void cancelLoads() override;
    void willDisplayFromNavigation() override;
    void performInitialLoadRemoteDataCall() override;
    bool isInitialLoadRequired() override;
    void loadView() override;

    // The table.
    std::optional<int> numberOfSectionsInTableView(UITableView& tableView) override;
    std::optional<std::string> titleForHeaderInSection(UITableView& tableView, int section) override;
    int numberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& tableView,
                                                           const NSIndexPath& indexPath) override;

private:
    std::string categoryOfSection(int section) const;

    std::shared_ptr<AbstractRemoteCollectionWithCategories> dataSource_;
    std::shared_ptr<UITableView> myTableView_;
    bool requiresSoftReload_ = false;
    bool hideWhenNoObjects_ = true;
    const void* waitIdentity_ = nullptr;
};
