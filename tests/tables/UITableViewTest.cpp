// Tables as a person uses them: rows laid out for what shows and reused while scrolling, taps that
// select, drags that scroll, a header above the rows, a swipe that offers "Delete", editing mode and
// touches that reach a cell with their place in it.
#include "platform/ui/UITableView.h"

#include <gtest/gtest.h>

#include "TablesTestSupport.h"
#include "platform/ui/UITouch.h"

namespace {

// Short for a row of section 0; a test that needs another section spells out the whole path.
NSIndexPath row(int index) {
    return NSIndexPath::indexPathForRow(index, 0);
}

// Scrolls through a thousand rows and checks three things: few cells are made, each shows the text
// of its present row, and none stays behind in the table.
TEST_F(TableTest, OnlyTheRowsThatShowHaveCellsAndScrollingReusesThem) {
    auto list = std::make_shared<RowList>(1000);
    show(list);
    // 460 points of 44-point rows: rows 0 to 10.
    EXPECT_EQ(visibleRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(textOfRow(10), "Row 10");
    // Steps of 17 do not divide the 44 point rows, so the table stops with its edges at every
    // possible place within a row. The last offset allowed is 44000 - 460 = 43540.
    for (double y = 0; y <= table->contentSize().height - 460; y += 17) {
        table->setContentOffset(CGPointMake(0, y));
        // Cells are brought up to date by layout, so every step needs one; otherwise the loop
        // would only move the offset and prove nothing about reuse.
        table->layoutIfNeeded();
    }
    // What fits on the table plus one: a row partly out at the top and one partly in at the bottom.
    EXPECT_LE(list->cellsMade, 12);
    // 440 is exactly the top of row 10, and the view ends at 900, inside row 20 (880 to 924).
    table->setContentOffset(CGPointMake(0, 440));
    table->layoutIfNeeded();
    EXPECT_EQ(visibleRows(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    for (int r = 10; r <= 20; ++r) EXPECT_EQ(textOfRow(r), "Row " + std::to_string(r));
    // Row 9 ends at 440, just where the view begins: touching the edge does not count as showing.
    EXPECT_EQ(table->cellForRowAtIndexPath(row(9)), nullptr);
    // One subview for each visible row: cells that scrolled out have been taken off the table, not
    // merely hidden.
    EXPECT_EQ(table->subviews().size(), 11u);
}

// Row 1 is 100 high and the others keep 44, so row 1 spans 44 to 144, row 2 starts at 144 and the
// content ends at 276.
TEST_F(TableTest, RowsTakeTheirHeightsFromTheDelegateAndPointsFindThem) {
    struct Tall : RowList {
        Tall() : RowList(5) {}
        std::optional<double> heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
            if (path.row == 1) return 100;
            // No answer means the table's own row height, 44 here.
            return std::nullopt;
        }
    };
    auto list = std::make_shared<Tall>();
    show(list);
    EXPECT_EQ(table->rectForRowAtIndexPath(row(2)), CGRectMake(0, 144, 320, 44));
    EXPECT_EQ(table->contentSize(), CGSizeMake(320, 4 * 44 + 100));
    // A row owns its top edge but not its bottom edge: 143 is still row 1, 144 already row 2, and
    // 276, the end of the last row, belongs to none.
    EXPECT_EQ(table->indexPathForRowAtPoint(CGPointMake(5, 143)), row(1));
    EXPECT_EQ(table->indexPathForRowAtPoint(CGPointMake(5, 144)), row(2));
    EXPECT_EQ(table->indexPathForRowAtPoint(CGPointMake(5, 276)), std::nullopt);
}

// Follows the selection through two taps and a deselection by code, looking both at the table's
// path and at the cells' own flags, which must agree.
TEST_F(TableTest, ATapSelectsTheRowAndTellsTheDelegateAndTheNextTapMovesTheSelection) {
    auto list = std::make_shared<RowList>(20);
    show(list);
    tap(middleOfRow(3));
    EXPECT_EQ(list->log, (std::vector<std::string>{"willSelect 3", "didSelect 3"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), row(3));
    EXPECT_TRUE(table->cellForRowAtIndexPath(row(3))->isSelected());
    // The highlight belongs to the finger and goes when it lifts; the selection stays.
    EXPECT_FALSE(table->cellForRowAtIndexPath(row(3))->isHighlighted());

    tap(middleOfRow(5));
    EXPECT_FALSE(table->cellForRowAtIndexPath(row(3))->isSelected());
    EXPECT_TRUE(table->cellForRowAtIndexPath(row(5))->isSelected());

    // Even with animation the state changes at once; only the look takes time, so no run loop time
    // is needed before the checks.
    table->deselectRowAtIndexPath(row(5), true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRowAtIndexPath(row(5))->isSelected());
}

// States and frames take their final values at once while the picture catches up on the run loop's
// clock. The test moves that clock itself, so halfway is an exact moment and nothing waits in real
// time.
TEST_F(TableTest, AnAnimatedDeselectionFadesTheSelectionOutAndAnimatedEditingSlidesTheContent) {
    auto list = std::make_shared<RowList>(8);
    show(list);
    tap(middleOfRow(3));
    // Four points from the left edge, at the middle of the row's height, the pixel shows the row's
    // background and not its text.
    const int x = 4, y = int(middleOfRow(3).y);
    const Pixel blue = pixelAt(*window->renderImage(1), x, y);
    // Red tells the two backgrounds apart: it is low in the selection's blue and 255 in white.
    EXPECT_LT(blue.red, 40);
    table->deselectRowAtIndexPath(row(3), true);
    EXPECT_FALSE(table->cellForRowAtIndexPath(row(3))->isSelected());
    RunLoop::main().advance(UITableViewCell::kStateAnimationDuration / 2);
    const Pixel fading = pixelAt(*window->renderImage(1), x, y);
    // Halfway, the colour must have left the blue by a clear margin and not yet have reached
    // white; a change made in one jump would fail one of the two bounds.
    EXPECT_GT(fading.red, blue.red + 40);
    EXPECT_LT(fading.red, 230);
    // Half a duration has passed already, so another whole one goes beyond the end and the row
    // must be plain white.
    RunLoop::main().advance(UITableViewCell::kStateAnimationDuration);
    EXPECT_EQ(pixelAt(*window->renderImage(1), x, y), (Pixel{255, 255, 255, 255}));

    auto cell = table->cellForRowAtIndexPath(row(1));
    table->setEditing(true, true);
    EXPECT_EQ(cell->contentView()->frame().origin.x, UITableViewCell::kEditingIndent);
    RunLoop::main().advance(UITableViewCell::kStateAnimationDuration / 2);
    // The presentation layer tells what shows now, while the frame already holds the end value. A
    // layer's position is its centre, so half the width comes off to get the left edge.
    const double movingLeft = cell->contentView()->layer()->presentationLayer().position.x -
                              cell->contentView()->bounds().size.width / 2;
    // Strictly between the two ends: the content has started to move and has not arrived.
    EXPECT_GT(movingLeft, 0);
    EXPECT_LT(movingLeft, UITableViewCell::kEditingIndent);
}

TEST_F(TableTest, WillSelectMayChooseAnotherRowOrNone) {
    auto list = std::make_shared<RowList>(20);
    show(list);
    // The finger taps row 2, but the delegate's answer decides: row 7 is selected and didSelect
    // names row 7.
    list->willSelectAnswer = std::optional<NSIndexPath>{row(7)};
    tap(middleOfRow(2));
    EXPECT_EQ(table->indexPathForSelectedRow(), row(7));
    EXPECT_EQ(list->log.back(), "didSelect 7");

    list->log.clear();
    // The type must be spelled out: this stores an empty answer inside a present one, meaning
    // select nothing. A bare std::nullopt would empty the outer optional and mean no opinion.
    list->willSelectAnswer = std::optional<NSIndexPath>{std::nullopt};
    tap(middleOfRow(4));
    // A refusal also leaves the earlier selection in place, and didSelect is not sent.
    EXPECT_EQ(table->indexPathForSelectedRow(), row(7));
    EXPECT_EQ(list->log, std::vector<std::string>{"willSelect 4"});
}

// A touch starts as a possible tap and highlights its row; once it turns into a scroll the
// highlight goes, and lifting the finger must not select.
TEST_F(TableTest, AFingerDownHighlightsTheRowAndADragScrollsWithoutSelecting) {
    auto list = std::make_shared<RowList>(50);
    show(list);
    window->beginTouch(middleOfRow(6));
    EXPECT_TRUE(table->cellForRowAtIndexPath(row(6))->isHighlighted());
    // The finger went down at 20 + 6 * 44 + 22 = 306, so these moves carry it up 56 points and
    // then 100 more.
    window->moveTouch(CGPointMake(160, 250));
    window->moveTouch(CGPointMake(160, 150));
    EXPECT_FALSE(table->cellForRowAtIndexPath(row(6))->isHighlighted());
    window->endTouch(CGPointMake(160, 150));
    // Of the 156 points travelled the test asks only for more than 100, so it does not depend on
    // the exact amount that counts as scrolling.
    EXPECT_GT(table->contentOffset().y, 100);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_TRUE(list->log.empty());
}

// Unlike a tap, a selection made by code sends neither willSelect nor didSelect.
TEST_F(TableTest, SelectionByCodeTellsNoOneAndMayScrollTheRowIntoView) {
    auto list = std::make_shared<RowList>(50);
    show(list);
    // Row 30 has no cell yet. The table keeps the selection by path, and the cell takes it on when
    // layout brings the row in.
    table->selectRowAtIndexPath(row(30), false, UITableViewScrollPosition::top);
    EXPECT_EQ(table->contentOffset().y, 30 * 44);
    table->layoutIfNeeded();
    EXPECT_TRUE(table->cellForRowAtIndexPath(row(30))->isSelected());
    EXPECT_TRUE(list->log.empty());
    // A reused cell forgets the selection of the row it showed before.
    table->setContentOffset(CGPointMake(0, 0));
    // Brings the first rows back into view, where cells that served around row 30 may be used
    // again.
    table->layoutIfNeeded();
    for (const auto& cell : table->visibleCells()) EXPECT_FALSE(cell->isSelected());
    // Fifty rows are numbered 0 to 49, so 50 is the first path that must be refused.
    EXPECT_THROW(table->selectRowAtIndexPath(row(50), false, UITableViewScrollPosition::none),
                 NamedException);
}

// One scroll to a row: the offset it starts from, the place asked for and the offset it must end
// at.
struct ScrollCase {
    const char* what;
    int row;
    UITableViewScrollPosition position;
    double startY;
    double expectedY;
};
// Rows are 44 high and the view 460. Row 10 spans 440 to 484 with its middle at 462, hence 440 for
// top, 462 - 230 = 232 for middle and 484 - 460 = 24 for bottom. Results are kept within 0 and 50
// * 44 - 460 = 1740: the middle of row 1 would give 66 - 230 = -164 and becomes 0, and the top of
// row 48 would give 2112 and becomes 1740.
const ScrollCase kScrollCases[] = {
    {"top", 10, UITableViewScrollPosition::top, 0, 440},
    {"middle", 10, UITableViewScrollPosition::middle, 0, 462 - 230},
    {"bottom", 10, UITableViewScrollPosition::bottom, 0, 484 - 460},
    {"none, row already whole", 5, UITableViewScrollPosition::none, 0, 0},
    {"none, row below: just enough", 15, UITableViewScrollPosition::none, 0, 704 - 460},
    {"none, row above: to its top", 2, UITableViewScrollPosition::none, 300, 88},
    {"middle near the start stays at the start", 1, UITableViewScrollPosition::middle, 200, 0},
    {"top near the end stops at the end", 48, UITableViewScrollPosition::top, 0, 50 * 44 - 460},
};

TEST_F(TableTest, ScrollingToARowPutsItWhereAsked) {
    auto list = std::make_shared<RowList>(50);
    show(list);
    for (const auto& c : kScrollCases) {
        // The cases share one table, so each sets its own start; this matters most for position
        // none, whose result depends on what already shows.
        table->setContentOffset(CGPointMake(0, c.startY));
        table->scrollToRowAtIndexPath(row(c.row), c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.expectedY) << c.what;
    }
    table->scrollToRowAtIndexPath(row(30), UITableViewScrollPosition::top, true);
    // A little more than the whole duration, so that the last step of the animation has surely
    // run.
    RunLoop::main().advance(UIScrollView::kScrollAnimationDuration + 0.05);
    // The offset has arrived, but row 30 gets its cell only from layout.
    window->layoutIfNeeded();
    EXPECT_EQ(table->contentOffset().y, 30 * 44);
    EXPECT_NE(table->cellForRowAtIndexPath(row(30)), nullptr);
}

// The header's height is added above row 0 and to the content height, and both must follow when
// the header goes or comes back.
TEST_F(TableTest, AHeaderViewSetRemovedAndSetAgainAtANewHeightMovesTheRows) {
    auto list = std::make_shared<RowList>(5);
    show(list);
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, 320, 100));
    table->setTableHeaderView(header);
    table->layoutIfNeeded();
    EXPECT_EQ(table->cellForRowAtIndexPath(row(0))->frame().origin.y, 100);
    EXPECT_EQ(table->contentSize().height, 100 + 5 * 44);
    EXPECT_EQ(header->superview(), table);

    table->setTableHeaderView(nullptr);
    table->layoutIfNeeded();
    // Taking the header away also removes it from the table's subviews; otherwise it would stay
    // drawn over the rows.
    EXPECT_EQ(header->superview(), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath(row(0))->frame().origin.y, 0);

    // The height changes while the header is outside the table, so the table has to read it again
    // when the header is set.
    header->setFrame(CGRectMake(0, 0, 320, 60));
    table->setTableHeaderView(header);
    table->layoutIfNeeded();
    EXPECT_EQ(table->cellForRowAtIndexPath(row(0))->frame().origin.y, 60);
    // The header is not a row: 59 is still inside it, and 60 is the top edge of row 0.
    EXPECT_EQ(table->indexPathForRowAtPoint(CGPointMake(10, 59)), std::nullopt);
    EXPECT_EQ(table->indexPathForRowAtPoint(CGPointMake(10, 60)), row(0));
}

// Section 0 has no title and takes no room for one, so its two rows fill 0 to 88. The title of
// section 1 comes next and pushes that section's rows down by its height.
TEST_F(TableTest, SectionsFollowEachOtherUnderTheirTitles) {
    struct Sections : RowList {
        Sections() : RowList(2) {}
        std::optional<int> numberOfSectionsInTableView(UITableView&) override { return 2; }
        std::optional<std::string> titleForHeaderInSection(UITableView&, int section) override {
            if (section == 1) return "Later";
            return std::nullopt;
        }
    };
    auto list = std::make_shared<Sections>();
    show(list);
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)).origin.y,
              2 * 44 + UITableView::kSectionHeaderHeight);
    // 93 lies five points into the title, which belongs to no row.
    EXPECT_EQ(table->indexPathForRowAtPoint(CGPointMake(10, 2 * 44 + 5)), std::nullopt);
    EXPECT_EQ(table->visibleCells().size(), 4u);
}

// Plays the whole path of a deletion: the swipe shows the button, the button's tap reaches the
// data source, and the data source removes the row and tells the table.
TEST_F(TableTest, ASidewaysSwipeOffersDeleteAndItsTapCommitsTheDeletion) {
    auto list = std::make_shared<RowList>(6);
    show(list);
    const CGPoint onRow = middleOfRow(2);
    // 80 points sideways against 3 down: the sideways part wins, so the table neither scrolls nor
    // selects, as the next checks show.
    drag(onRow, CGPointMake(onRow.x - 80, onRow.y + 3));
    auto cell = table->cellForRowAtIndexPath(row(2));
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(table->contentOffset().y, 0);

    // The button sits at the row's right end.
    tap(CGPointMake(320 - 8 - UITableViewCell::kDeleteButtonWidth / 2, onRow.y));
    EXPECT_EQ(list->log, std::vector<std::string>{"commit delete 2"});
    // Lets the row's leaving animation finish before the rows are looked at again.
    RunLoop::main().advance(UITableView::kRowAnimationDuration + 0.05);
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    // The rows closed up: what was row 3 is now row 2, and its cell must not show the button of
    // the deleted one.
    EXPECT_EQ(textOfRow(2), "Row 3");
    EXPECT_FALSE(table->cellForRowAtIndexPath(row(2))->showingDeleteConfirmation());
}

// While a button shows, the next touch elsewhere only puts it away. It is used up by that, so row
// 4 is not even offered to willSelect.
TEST_F(TableTest, ATouchElsewherePutsTheDeleteButtonAwayAndSelectsNothing) {
    auto list = std::make_shared<RowList>(6);
    show(list);
    const CGPoint onRow = middleOfRow(1);
    drag(onRow, CGPointMake(onRow.x - 80, onRow.y));
    ASSERT_TRUE(table->cellForRowAtIndexPath(row(1))->showingDeleteConfirmation());
    tap(middleOfRow(4));
    EXPECT_FALSE(table->cellForRowAtIndexPath(row(1))->showingDeleteConfirmation());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_TRUE(list->log.empty());
}

// There are three ways to refuse a deletion, and each alone must be enough: the row is not
// editable (row 1), its editing style is none (row 2), or the data source takes no deletions at
// all (row 3).
TEST_F(TableTest, RowsThatCannotBeDeletedOfferNoDeleteToASwipe) {
    struct Fixed : RowList {
        Fixed() : RowList(6) {}
        std::optional<bool> canEditRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
            return path.row != 1;
        }
        std::optional<UITableViewCellEditingStyle> editingStyleForRowAtIndexPath(
            UITableView&, const NSIndexPath& path) override {
            if (path.row == 2) return UITableViewCellEditingStyle::none;
            // No answer leaves the style to the table, so the other editable rows could still be
            // deleted.
            return std::nullopt;
        }
    };
    auto list = std::make_shared<Fixed>();
    show(list);
    for (int r : {1, 2}) {
        const CGPoint onRow = middleOfRow(r);
        drag(onRow, CGPointMake(onRow.x - 80, onRow.y));
        EXPECT_FALSE(table->cellForRowAtIndexPath(row(r))->showingDeleteConfirmation()) << r;
    }
    // Row 3 passes both row checks, so only this switch can keep the button away.
    list->takesDeletions = false;
    const CGPoint onRow = middleOfRow(3);
    drag(onRow, CGPointMake(onRow.x - 80, onRow.y));
    EXPECT_FALSE(table->cellForRowAtIndexPath(row(3))->showingDeleteConfirmation());
}

// Here the button comes from a tap on the control at the left instead of a swipe, and the deletion
// then takes the same path through the data source.
TEST_F(TableTest, EditingModeIndentsTheRowsAndTheDeleteControlBringsOutDelete) {
    auto list = std::make_shared<RowList>(4);
    show(list);
    table->setEditing(true, true);
    window->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(row(1));
    EXPECT_TRUE(cell->isEditing());
    // The frame holds its final place at once although the change is animated, so no time needs to
    // pass here.
    EXPECT_EQ(cell->contentView()->frame().origin.x, UITableViewCell::kEditingIndent);
    // In editing mode a tap on the row itself selects nothing.
    tap(middleOfRow(1));
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    // 15 points from the left falls on the delete control, in the room the indent has opened.
    tap(CGPointMake(15, middleOfRow(1).y));
    EXPECT_TRUE(cell->showingDeleteConfirmation());
    // 280 falls on the button at the right end of the row.
    tap(CGPointMake(320 - 40, middleOfRow(1).y));
    EXPECT_EQ(list->log, std::vector<std::string>{"commit delete 1"});

    table->setEditing(false, false);
    // Leaving the mode must reach every cell on show, not only the one that was used.
    for (const auto& shown : table->visibleCells()) EXPECT_FALSE(shown->isEditing());
}

// The button takes the tap for itself: the log holds only the accessory line, without a
// willSelect.
TEST_F(TableTest, TheDetailDisclosureButtonTellsTheDelegateAndSelectsNothing) {
    struct Detailed : RowList {
        Detailed() : RowList(4) {}
        std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(
            UITableView&, const NSIndexPath&) override {
            return UITableViewCellAccessoryType::detailDisclosureButton;
        }
    };
    auto list = std::make_shared<Detailed>();
    show(list);
    EXPECT_EQ(table->cellForRowAtIndexPath(row(2))->accessoryType(),
              UITableViewCellAccessoryType::detailDisclosureButton);
    // 302 falls on the accessory at the right end of the row.
    tap(CGPointMake(320 - 18, middleOfRow(2).y));
    EXPECT_EQ(list->log, std::vector<std::string>{"accessory 2"});
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

// A row that draws a picture button of its own and acts only on a touch that ends inside it.
class ButtonRow : public UITableViewCell {
public:
    ButtonRow() : UITableViewCell(CGRectZero, "ButtonRow") {}
    // Notes the place in the cell's own coordinates, then passes the touch on, so that the table
    // can still select the row.
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override {
        ended.push_back(touches.front()->locationInView(this));
        UITableViewCell::touchesEnded(touches, event);
    }
    void setNeedsDisplay() override {
        // Counts the requests to redraw; the base call still has to mark the layers.
        ++redraws;
        UITableViewCell::setNeedsDisplay();
    }
    std::vector<CGPoint> ended;
    int redraws = 0;
};

// Checks what a cell that draws itself relies on: touch places measured from its own corner, and a
// request to redraw whenever its state changes.
TEST_F(TableTest, TouchesReachTheCellWithTheirPlaceInItAndStatesRedrawIt) {
    struct Buttons : RowList {
        Buttons() : RowList(3) {}
        std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&,
                                                               const NSIndexPath& path) override {
            cells.push_back(std::make_shared<ButtonRow>());
            (void)path;
            // A new cell every time, with no reuse, so cells[n] is row n as long as the table asks
            // for each row once and in order.
            return cells.back();
        }
        std::vector<std::shared_ptr<ButtonRow>> cells;
    };
    auto list = std::make_shared<Buttons>();
    show(list);
    table->setContentOffset(CGPointMake(0, 10));
    table->layoutIfNeeded();
    // In the window the table starts at 20 and row 1 at 44 below that; scrolled by 10, everything
    // sits 10 higher. So 84 is 30 points into row 1.
    tap(CGPointMake(300, 20 + 44 + 30 - 10));
    ASSERT_EQ(list->cells[1]->ended.size(), 1u);
    EXPECT_EQ(list->cells[1]->ended[0], CGPointMake(300, 30));
    EXPECT_EQ(table->indexPathForSelectedRow(), row(1));

    auto& cell = *list->cells[2];
    // Each change really alters the state, because the cell starts out neither highlighted,
    // selected nor editing.
    for (auto change : std::vector<std::function<void()>>{[&] { cell.setHighlighted(true, false); },
                                                          [&] { cell.setSelected(true, true); },
                                                          [&] { cell.setEditing(true, false); }}) {
        const int before = cell.redraws;
        change();
        EXPECT_GT(cell.redraws, before);
    }
    // Clears the mark left by the changes above, so that the check sees only what the next call
    // does.
    cell.contentView()->layer()->clearNeedsDisplay();
    cell.setNeedsDisplay();
    // The request must reach the content view's layer as well, not only the cell's own.
    EXPECT_TRUE(cell.contentView()->layer()->needsDisplay());
}

// A null cell is an error of the data source, reported by name instead of leaving a gap in the
// table.
TEST_F(TableTest, TheDataSourceMustGiveACell) {
    struct Empty : RowList {
        Empty() : RowList(2) {}
        std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
            return nullptr;
        }
    };
    auto list = std::make_shared<Empty>();
    // Set outside the try and without show, so that the exception has to come from reloadData.
    table->setDataSource(list);
    try {
        table->reloadData();
        FAIL() << "no error";
    } catch (const NamedException& error) {
        EXPECT_EQ(error.name(), kInternalInconsistencyException);
    }
}

}  // namespace
