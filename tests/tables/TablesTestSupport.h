/*
 * Gives each table test a 320 by 460 table in a window and a list of rows to fill it. SetUp makes
 * the table, a test passes a RowList or a subclass of it to show, and touches then go in through
 * the window rather than to the table directly. What the table tells the list comes back in its
 * log, which a test compares with the table's own state. A list must change its rows before it
 * reports an insert or a delete, because the table counts them again.
 */
#pragma once
// What the table suites share: a list of named rows that serves as data source and delegate, counts
// the cells it makes and notes what the table tells it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ControlsTestSupport.h"
#include "platform/foundation/NamedException.h"
#include "platform/ui/UITableView.h"

class RowList : public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit RowList(int count) {
        for (int i = 0; i < count; ++i) rows.push_back("Row " + std::to_string(i));
    }

    // The section is ignored, so a table with two sections shows the same rows in both.
    int numberOfRowsInSection(UITableView&, int) override { return int(rows.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const NSIndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell) {
            cell = std::make_shared<UITableViewCell>(CGRectZero, "Row");
            // A reused cell leaves this count alone, which is how a test sees whether cells are
            // reused.
            ++cellsMade;
        }
        cell->textLabel()->setText(rows[path.row]);
        return cell;
    }
    bool answersCommitEditingStyle() const override { return takesDeletions; }
    void commitEditingStyle(UITableView& table, UITableViewCellEditingStyle,
                            const NSIndexPath& path) override {
        log.push_back("commit delete " + std::to_string(path.row));
        // The row leaves the list first: the table checks the new count while it handles the
        // deletion, and refuses one that does not add up.
        rows.erase(rows.begin() + path.row);
        table.deleteRowsAtIndexPaths({path}, UITableViewRowAnimation::fade);
    }
    std::optional<std::optional<NSIndexPath>> willSelectRowAtIndexPath(UITableView&,
                                                                       const NSIndexPath& path) override {
        log.push_back("willSelect " + std::to_string(path.row));
        return willSelectAnswer;
    }
    void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
        log.push_back("didSelect " + std::to_string(path.row));
    }
    void accessoryButtonTappedForRowWithIndexPath(UITableView&, const NSIndexPath& path) override {
        log.push_back("accessory " + std::to_string(path.row));
    }

    std::vector<std::string> rows;
    std::vector<std::string> log;
    int cellsMade = 0;
    bool takesDeletions = true;
    // Empty outside: no opinion, the tapped row is selected. Empty inside: select nothing. A path
    // inside: select that row instead.
    std::optional<std::optional<NSIndexPath>> willSelectAnswer;
};

class TableTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        table = std::make_shared<UITableView>(CGRectMake(0, 20, 320, 460));
        window->addSubview(table);
    }
    void show(const std::shared_ptr<RowList>& list) {
        table->setDataSource(list);
        table->setDelegate(list);
        table->reloadData();
    }
    std::string textOfRow(int row) {
        auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        // A row out of view has no cell; the placeholder makes the comparison fail instead of
        // crashing the suite.
        return cell ? cell->textLabel()->text() : "(no cell)";
    }
    std::vector<int> visibleRows() {
        std::vector<int> rows;
        for (const auto& path : table->indexPathsForVisibleRows()) rows.push_back(path.row);
        return rows;
    }
    void drag(CGPoint from, CGPoint to) {
        window->beginTouch(from);
        // The finger travels in two steps, so an 80 point swipe arrives as two moves of 40.
        window->moveTouch(CGPointMake((from.x + to.x) / 2, (from.y + to.y) / 2));
        window->moveTouch(to);
        window->endTouch(to);
    }
    // Window point of the middle of a row as it shows now.
    CGPoint middleOfRow(int row) {
        // With no scrolling, row 3 spans 132 to 176 in the table; its middle, 154, is 174 in the
        // window because the table starts at 20.
        const CGRect rect = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        return table->convertPointToView(CGPointMake(rect.midX(), rect.midY()), nullptr);
    }

    std::shared_ptr<UITableView> table;
};
