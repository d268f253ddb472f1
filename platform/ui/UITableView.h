#pragma once
// A scrolling list of rows in sections, drawn in the phone's plain style. The rows come from a data
// source and the table's behaviour is adjusted by a delegate, both asked only about what they answer.
//
// Only the rows that show are laid out: as the content moves, a cell whose row leaves the view waits
// under its reuse identifier and `dequeueReusableCellWithIdentifier` hands it out for the row that comes
// in, so a table of any length holds no more cells than fit on it plus one.
//
// Rows are inserted and deleted between `beginUpdates` and `endUpdates` (or one call alone), animated on
// the run loop's clock. After an update the data source must count the rows the table expects (the old
// count plus the rows inserted less the rows deleted); otherwise the update throws
// NSInternalInconsistencyException naming the counts, and the table stays as it was.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewCell.h"

class UITableView;

enum class UITableViewStyle { plain };

enum class UITableViewScrollPosition { none, top, middle, bottom };

enum class UITableViewRowAnimation { fade, right, left, top, bottom, none };

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual int numberOfRowsInSection(UITableView& tableView, int section) = 0;
    virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& tableView,
                                                                   const NSIndexPath& indexPath) = 0;
    // The optional calls answer std::nullopt when not answered.
    virtual std::optional<int> numberOfSectionsInTableView(UITableView& tableView) {
        (void)tableView;
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForHeaderInSection(UITableView& tableView, int section) {
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<bool> canEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    // A data source that answers this takes deletions: only then does a swipe offer "Delete".
    virtual bool answersCommitEditingStyle() const { return false; }
    virtual void commitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style,
                                    const NSIndexPath& indexPath) {
        (void)tableView;
        (void)style;
        (void)indexPath;
    }
};

// Every call is optional; the questions answer std::nullopt when not answered.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual std::optional<double> heightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<UITableViewCellEditingStyle> editingStyleForRowAtIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    // The row to select in place of the one touched; an answer of std::optional{std::nullopt} selects none.
    virtual std::optional<std::optional<NSIndexPath>> willSelectRowAtIndexPath(UITableView& tableView,
                                                                               const NSIndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual void didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual void accessoryButtonTappedForRowWithIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
};

class UITableView : public UIScrollView {
public:
    // How long inserted and deleted rows take to come and go.
    static constexpr double kRowAnimationDuration = 0.3;
    static constexpr double kSectionHeaderHeight = 22;

    explicit UITableView(const CGRect& frame = CGRectZero, UITableViewStyle style = UITableViewStyle::plain);
    ~UITableView() override;

    std::string className() const override { return "UITableView"; }

    UITableViewStyle style() const { return style_; }
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);

    // Neither is held.
    std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<UITableViewDataSource>& source);
    std::shared_ptr<UITableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate);

    // Above the first section, scrolling with the rows. Setting it again lays the rows out below its
    // new height; none removes it.
    const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const std::shared_ptr<UIView>& view);

    // Forgets what the data source said and asks again.
    void reloadData();
    int numberOfSections();
    int numberOfRowsInSection(int section);

    // A cell waiting under the identifier, or none.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // The cell of a row that shows, or none.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
    // Top to bottom.
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::vector<NSIndexPath> indexPathsForVisibleRows() const;
    // In the table's content coordinates; none outside every row.
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point);
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath);

    // Selection by code tells the delegate nothing.
    std::optional<NSIndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                              UITableViewScrollPosition position);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);

    void scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position,
                                bool animated);

    bool isEditing() const { return editing_; }
    void setEditing(bool editing) { setEditing(editing, false); }
    void setEditing(bool editing, bool animated);

    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                UITableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                UITableViewRowAnimation animation);

    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

private:
    friend class UITableViewCell;
    struct Section {
        int rows = 0;
        double top = 0;
        double headerHeight = 0;
        std::optional<std::string> title;
        // The top of every row and, last, the bottom of the section.
        std::vector<double> rowTops;
    };
    struct PendingUpdate {
        std::vector<NSIndexPath> inserted;
        std::vector<NSIndexPath> deleted;
        UITableViewRowAnimation insertAnimation = UITableViewRowAnimation::none;
        UITableViewRowAnimation deleteAnimation = UITableViewRowAnimation::none;
    };

    void measureIfNeeded();
    void measure();
    double heightOfRow(const NSIndexPath& indexPath);
    double contentTop() const;
    bool isValid(const NSIndexPath& indexPath) const;
    void enqueue(const std::shared_ptr<UITableViewCell>& cell);
    void enqueueAllCells();
    void tileRows();
    std::shared_ptr<UITableViewCell> makeCell(const NSIndexPath& indexPath);
    void placeCell(UITableViewCell& cell, const NSIndexPath& indexPath);
    void layOutSectionHeaders();
    void layOutHeaderView();

    UITableViewCellEditingStyle editingStyleOfRow(const NSIndexPath& indexPath);
    bool canSwipeToDelete(const NSIndexPath& indexPath);
    void hideDeleteConfirmation();
    void tapRow(const NSIndexPath& indexPath);
    void accessoryTapped(UITableViewCell& cell);
    void deleteConfirmed(UITableViewCell& cell);
    void deleteControlTapped(UITableViewCell& cell);
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell) const;

    void applyUpdate(const PendingUpdate& update);
    void checkUpdate(const PendingUpdate& update, const std::vector<int>& newCounts) const;
    void animateRowsOut(const std::vector<std::shared_ptr<UITableViewCell>>& cells,
                        UITableViewRowAnimation animation);
    void animateRowIn(UITableViewCell& cell, UITableViewRowAnimation animation);

    UITableViewStyle style_;
    double rowHeight_ = UITableViewCell::kDefaultRowHeight;
    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> tableDelegate_;
    std::shared_ptr<UIView> tableHeaderView_;
    std::vector<std::shared_ptr<UILabel>> sectionHeaders_;

    bool measured_ = false;
    std::vector<Section> sections_;
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> reusable_;
    std::optional<NSIndexPath> selected_;
    bool editing_ = false;

    int updateDepth_ = 0;
    PendingUpdate pending_;
    // Rows being inserted, to be brought in by the next tiling with their animation.
    std::map<NSIndexPath, UITableViewRowAnimation> arriving_;
    // Cells of deleted rows still fading or sliding away.
    std::vector<std::shared_ptr<UITableViewCell>> leaving_;

    // The touch on a row: where it came down, the row, and whether a sideways swipe took it.
    CGPoint touchStart_;
    std::optional<NSIndexPath> touchedRow_;
    bool swiped_ = false;
    bool touchDismissedConfirmation_ = false;
    std::optional<NSIndexPath> confirmingDelete_;
};
