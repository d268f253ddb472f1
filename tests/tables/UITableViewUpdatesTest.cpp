// Rows inserted and deleted while the table shows: the cells move to their new rows over the run loop's
// clock, and an update whose counts do not add up is refused with the counts named.
#include <gtest/gtest.h>

#include "TablesTestSupport.h"

namespace {

NSIndexPath row(int index) {
    return NSIndexPath::indexPathForRow(index, 0);
}

// An update to be refused: rowsAfter is what the data source holds when the update ends, and
// reasonPart is a piece of the message that must appear.
struct BadUpdate {
    const char* what;
    int rowsAfter;
    std::vector<NSIndexPath> inserted;
    std::vector<NSIndexPath> deleted;
    const char* reasonPart;
};
// Five rows before, plus inserted, minus deleted, must equal the rows after. The first three break
// that: 5 - 1 is not 5, 5 + 1 is not 5, 5 - 1 is not 3. In the last two the counts do add up (4
// and 6), but the positions do not exist: rows before were 0 to 4, and rows after are 0 to 5.
const BadUpdate kBadUpdates[] = {
    {"a delete the data source did not make",
     5,
     {},
     {row(1)},
     "after the update (5) must be equal to the number of rows contained in that section before the update "
     "(5), "
     "plus or minus the number of rows inserted or deleted from that section (0 inserted, 1 deleted)"},
    {"an insert the data source did not make", 5, {row(0)}, {}, "(1 inserted, 0 deleted)"},
    {"rows removed but fewer deleted", 3, {}, {row(0)}, "after the update (3)"},
    {"a delete past the last row", 4, {}, {row(5)}, "attempt to delete row 5 from section 0"},
    {"an insert past the new last row", 6, {row(8)}, {}, "attempt to insert row 8 into section 0"},
};

// Every case starts from a new list of five rows, so a refused update cannot colour the next case.
TEST_F(TableTest, AnUpdateWhoseCountsDoNotAddUpThrowsAndChangesNothing) {
    for (const auto& c : kBadUpdates) {
        auto list = std::make_shared<RowList>(5);
        show(list);
        const auto cellsBefore = table->visibleCells();
        // Resizing to 3 or 4 drops rows from the end, to 6 appends one called "New", and to 5
        // changes nothing.
        list->rows.resize(c.rowsAfter, "New");
        try {
            // Grouped, inserts and deletes are judged together by their sum; one by one, each call
            // would be checked against the final count.
            table->beginUpdates();
            table->insertRowsAtIndexPaths(c.inserted, UITableViewRowAnimation::fade);
            table->deleteRowsAtIndexPaths(c.deleted, UITableViewRowAnimation::fade);
            table->endUpdates();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const NamedException& error) {
            EXPECT_EQ(error.name(), kInternalInconsistencyException) << c.what;
            EXPECT_NE(error.reason().find(c.reasonPart), std::string::npos)
                << c.what << ": " << error.reason();
        }
        // The table keeps its old count even where the list now holds 3, 4 or 6 rows, and shows
        // the very same cells.
        EXPECT_EQ(table->numberOfRowsInSection(0), 5) << c.what;
        EXPECT_EQ(table->visibleCells(), cellsBefore) << c.what;
        // The refused update is gone: the next one stands on its own.
        list->rows.resize(5, "New");
        // Back to five rows plus one. Had anything of the refused update remained, it would be
        // counted here and this insert would fail too.
        list->rows.push_back("Last");
        EXPECT_NO_THROW(table->insertRowsAtIndexPaths({row(5)}, UITableViewRowAnimation::none)) << c.what;
        EXPECT_EQ(textOfRow(5), "Last") << c.what;
    }
}

// Inserts above the visible rows first, then among them, to see that cells keep their content and
// that a new row in view fades in.
TEST_F(TableTest, ARowInsertedAtTheTopFadesInAndScrollsToTheMiddle) {
    auto list = std::make_shared<RowList>(30);
    show(list);
    // At 200 the view starts inside row 4, so row 5 (220 to 264) shows whole and has a cell to
    // follow.
    table->setContentOffset(CGPointMake(0, 200));
    table->layoutIfNeeded();
    auto oldFirstShown = table->cellForRowAtIndexPath(row(5));

    // The list changes before the table is told, since the table asks for the new count during the
    // insert.
    list->rows.insert(list->rows.begin(), "Fresh");
    table->insertRowsAtIndexPaths({row(0)}, UITableViewRowAnimation::fade);
    // The rows below moved down one; the cell that showed row 5 now shows row 6.
    EXPECT_EQ(table->cellForRowAtIndexPath(row(6)), oldFirstShown);
    EXPECT_EQ(table->numberOfRowsInSection(0), 31);

    table->scrollToRowAtIndexPath(row(0), UITableViewScrollPosition::middle, false);
    table->layoutIfNeeded();
    // The middle of row 0 would need 22 - 230, which is below zero, so the table stays at its
    // start.
    EXPECT_EQ(table->contentOffset().y, 0);
    auto fresh = table->cellForRowAtIndexPath(row(0));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->textLabel()->text(), "Fresh");
    EXPECT_EQ(fresh->frame(), CGRectMake(0, 0, 320, 44));

    // Scrolled into place from the middle of the list, the fresh row came in fading.
    list->rows.insert(list->rows.begin() + 10, "Middle");
    // The view runs from 300 to 760, so row 10 at 440 is on show and its insertion is animated.
    table->setContentOffset(CGPointMake(0, 300));
    table->layoutIfNeeded();
    table->insertRowsAtIndexPaths({row(10)}, UITableViewRowAnimation::fade);
    table->scrollToRowAtIndexPath(row(10), UITableViewScrollPosition::middle, false);
    auto middle = table->cellForRowAtIndexPath(row(10));
    ASSERT_NE(middle, nullptr);
    // The clock has not moved since the insert, so the fade stands at its first moment.
    EXPECT_EQ(middle->layer()->presentationLayer().opacity, 0);
    RunLoop::main().advance(UITableView::kRowAnimationDuration / 2);
    const double halfway = middle->layer()->presentationLayer().opacity;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    RunLoop::main().advance(UITableView::kRowAnimationDuration);
    EXPECT_EQ(middle->layer()->presentationLayer().opacity, 1);
    // Row 10 centred: 440 + 22 - 230 = 232.
    EXPECT_EQ(table->contentOffset().y, 10 * 44 + 22 - 230);
}

// A way for a row to leave, with the place and opacity its cell must end up with.
struct DeleteCase {
    const char* what;
    UITableViewRowAnimation animation;
    CGPoint leavingAt;  // where the leaving cell has gone by the end of the animation
    double leavingOpacity;
};
// Row 2 starts at y 88 and keeps that height in all three cases. A fade stays in place and turns
// transparent; a slide stays opaque and moves by the table's width, 320.
const DeleteCase kDeleteCases[] = {
    {"fade", UITableViewRowAnimation::fade, {0, 88}, 0},
    {"slide left", UITableViewRowAnimation::left, {-320, 88}, 1},
    {"slide right", UITableViewRowAnimation::right, {320, 88}, 1},
};

// Follows two cells: the one that leaves, and the one below it that takes its place. The second
// must be moved, not made again.
TEST_F(TableTest, DeletedRowsLeaveWithTheirAnimationAndTheRestCloseUp) {
    for (const auto& c : kDeleteCases) {
        auto list = std::make_shared<RowList>(8);
        show(list);
        auto leaving = table->cellForRowAtIndexPath(row(2));
        auto below = table->cellForRowAtIndexPath(row(3));
        list->rows.erase(list->rows.begin() + 2);
        table->deleteRowsAtIndexPaths({row(2)}, c.animation);
        EXPECT_EQ(table->cellForRowAtIndexPath(row(2)), below) << c.what;
        EXPECT_EQ(below->frame().origin.y, 88) << c.what;
        RunLoop::main().advance(UITableView::kRowAnimationDuration / 2);
        EXPECT_EQ(leaving->superview(), table) << c.what;
        // The cell below travels from 132 to 88. Position is the centre, so 22, half a row, comes
        // off to get its top edge.
        const double midway = below->layer()->presentationLayer().position.y - 22;
        EXPECT_GT(midway, 88) << c.what;
        EXPECT_LT(midway, 132) << c.what;
        // The frame and alpha already hold their end values, while the presentation layer would
        // still show the cell on its way.
        EXPECT_EQ(leaving->frame().origin, c.leavingAt) << c.what;
        EXPECT_EQ(leaving->alpha(), c.leavingOpacity) << c.what;
        // Goes past the end, where the table takes the cell off and puts its place and opacity
        // back, so that its next row does not appear transparent or off to the side.
        RunLoop::main().advance(UITableView::kRowAnimationDuration);
        // Gone from the screen, and waiting to be reused, whole again.
        EXPECT_EQ(leaving->superview(), nullptr) << c.what;
        EXPECT_EQ(leaving->alpha(), 1) << c.what;
        EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Row"), leaving) << c.what;
    }
}

// The selection is tied to the row's content, not to its number, so it must move when rows above
// it go.
TEST_F(TableTest, ASelectedRowFollowsItsRowThroughAnUpdate) {
    auto list = std::make_shared<RowList>(8);
    show(list);
    table->selectRowAtIndexPath(row(4), false, UITableViewScrollPosition::none);
    list->rows.erase(list->rows.begin() + 1);
    // The list now reads 0, 2, 3, 4, 5, 6, New, 7: the old row 4 is at 3 and the new row at 6.
    list->rows.insert(list->rows.begin() + 6, "New");
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({row(1)}, UITableViewRowAnimation::none);
    // In one group, deletes are numbered as the rows were before and inserts as they are
    // afterwards. So 6 is the new row's final place, although a row above it goes in the same
    // update.
    table->insertRowsAtIndexPaths({row(6)}, UITableViewRowAnimation::none);
    table->endUpdates();
    EXPECT_EQ(table->indexPathForSelectedRow(), row(3));
    EXPECT_EQ(textOfRow(3), "Row 4");
    EXPECT_EQ(textOfRow(6), "New");
    EXPECT_EQ(textOfRow(7), "Row 7");

    list->rows.erase(list->rows.begin() + 3);
    // When the selected row itself goes, the selection goes with it and does not pass to the row
    // that moves up into its place.
    table->deleteRowsAtIndexPaths({row(3)}, UITableViewRowAnimation::none);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

}  // namespace
