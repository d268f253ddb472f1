// Hand-drawn rows in a table on the headless screen: one surface per row drawn by the row's own
// drawing call, redrawn when the row's data or state changes, with the separator, the accessory and
// the delete control still showing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FastDrawingTableViewCell.h"
#include "LibviewsTestSupport.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"

namespace {

// Puts three hand-drawn rows into a real table, renders the headless screen and checks both the
// log of drawing calls and single pixels. MarkerRows is the table's data source and delegate in
// one; it owns the log, and each MarkerRow adds an entry to it when it draws. Rows draw during a
// render, so the log is read after one. The table starts at y 20, so the tests write screen
// positions as 20 plus the distance down the table.
constexpr double kRowHeight = 50;
const UIColor kMarkerColour = UIColor::colorWithRGB(200, 30, 30);

// One drawing call noted: what the row saw of itself while it drew.
struct Drawing {
    CGRect rect;
    bool selected;
    bool editing;
    std::string title;
};

// A row as the game draws one: white background (clear while selected, so the selection colour shows),
// a red marker square and its title.
class MarkerRow : public FastDrawingTableViewCell {
public:
    // The row keeps a reference to the log and not a copy, so the vector must outlive every row
    // made with it.
    explicit MarkerRow(std::vector<Drawing>& log)
        : FastDrawingTableViewCell(CGRectZero, "Marker"), log_(log) {}

    void setTitle(const std::string& title) {
        title_ = title;
        // Without this the surface would keep showing the drawing made with the old title.
        setNeedsDisplay();
    }
    void drawContentView(const CGRect& rect) override {
        log_.push_back({rect, isSelected(), isEditing(), title_});
        CGContext* context = UIGraphicsGetCurrentContext();
        context->setFillColor(isSelected() ? UIColor::clearColor() : UIColor::whiteColor());
        context->fillRect(rect);
        // While editing, the marker covers x from 40 to 60 instead of 12 to 32, which leaves the
        // left end free for the delete control.
        const double x = isEditing() ? 40 : 12;
        context->setFillColor(kMarkerColour);
        context->fillRect(CGRectMake(x, 10, 20, 20));
        context->setFillColor(UIColor::blackColor());
        drawAtPoint(title_, CGPointMake(x + 30, 10), UIFont::boldSystemFontOfSize(14));
    }

private:
    std::vector<Drawing>& log_;
    std::string title_;
};

class MarkerRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfRowsInSection(UITableView&, int) override { return 3; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const NSIndexPath& path) override {
        // The static cast relies on rows with the identifier "Marker" being MarkerRow objects,
        // which holds because the next line is where they are made.
        auto cell = std::static_pointer_cast<MarkerRow>(table.dequeueReusableCellWithIdentifier("Marker"));
        if (!cell) cell = std::make_shared<MarkerRow>(drawings);
        // Set on reused rows too, which would otherwise still show the title of their former
        // place.
        cell->setTitle("Row " + std::to_string(path.row));
        return cell;
    }
    std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(
        UITableView&, const NSIndexPath&) override {
        return accessory;
    }
    // Gives the rows the delete style, which the editing test needs for its red control.
    std::optional<UITableViewCellEditingStyle> editingStyleForRowAtIndexPath(UITableView&,
                                                                             const NSIndexPath&) override {
        return UITableViewCellEditingStyle::deleteStyle;
    }

    std::vector<Drawing> drawings;
    UITableViewCellAccessoryType accessory = UITableViewCellAccessoryType::none;
};

class FastDrawingTableViewCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = std::make_shared<UITableView>(CGRectMake(0, 20, 320, 460));
        table->setRowHeight(kRowHeight);
        table->setDataSource(rows);
        table->setDelegate(rows);
        // Below the status bar, which the screen draws over its top 20 points.
        driver.window()->addSubview(table);
    }
    std::shared_ptr<MarkerRow> row(int index) {
        return std::static_pointer_cast<MarkerRow>(
            table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    // Keeps the order of drawing, so back() is the latest drawing of that row.
    std::vector<Drawing> drawingsOf(const std::string& title) const {
        std::vector<Drawing> found;
        for (const Drawing& drawing : rows->drawings)
            if (drawing.title == title) found.push_back(drawing);
        return found;
    }

    HeadlessDriver driver;
    // Declared before the table, and so destroyed after it, because the rows in the table refer to
    // the log in here.
    std::shared_ptr<MarkerRows> rows = std::make_shared<MarkerRows>();
    std::shared_ptr<UITableView> table;
};

TEST_F(FastDrawingTableViewCellTest, EachRowDrawsOnceOnOneSurfaceThatLeavesTheSeparatorLine) {
    auto screen = driver.render();

    for (const std::string title : {"Row 0", "Row 1", "Row 2"}) {
        const auto drawn = drawingsOf(title);
        ASSERT_EQ(drawn.size(), 1u) << title;
        // The surface is 49 points high in a row of 50, which leaves the last point to the
        // separator.
        EXPECT_EQ(drawn[0].rect, CGRectMake(0, 0, 320, kRowHeight - 1)) << title;
    }
    EXPECT_EQ(row(1)->drawingSurface()->frame(), CGRectMake(0, 0, 320, kRowHeight - 1));
    EXPECT_EQ(row(1)->drawingSurface()->superview(), row(1));
    // The second row starts at y 70 and its marker covers y from 80 to 100 and x from 12 to 32, so
    // (20, 90) is well inside.
    EXPECT_EQ(pixelAt(*screen, 20, 20 + 50 + 20), opaque(200, 30, 30)) << "the marker of the second row";
    // The first row covers y from 20 to 69. Its last line, 69, is the separator, and 68, checked
    // next, is still the row's own white.
    EXPECT_EQ(pixelAt(*screen, 200, 20 + 49), opaque(224, 224, 224)) << "the separator under the first row";
    EXPECT_EQ(pixelAt(*screen, 200, 20 + 48), opaque(255, 255, 255));

    driver.render();
    EXPECT_EQ(rows->drawings.size(), 3u) << "nothing changed, so nothing is drawn again";
}

TEST_F(FastDrawingTableViewCellTest, NewDataDrawsTheRowAgain) {
    driver.render();
    // Changes the row object directly, with no reload of the table, so the row itself has to ask
    // for the new drawing.
    row(2)->setTitle("Renamed");
    driver.render();

    EXPECT_EQ(drawingsOf("Renamed").size(), 1u);
    // Three drawings from the first render and one for the renamed row.
    EXPECT_EQ(rows->drawings.size(), 4u) << "only the changed row draws again";
}

TEST_F(FastDrawingTableViewCellTest, SelectingARowDrawsItSelectedOverTheSelectionColour) {
    driver.render();
    // Screen y 95 is the middle of the second row, which covers 70 to 119, and x 200 is clear of
    // the marker and the short title.
    driver.tap(CGPointMake(200, 20 + 75));
    auto screen = driver.render();

    ASSERT_TRUE(row(1)->isSelected());
    EXPECT_TRUE(drawingsOf("Row 1").back().selected);
    // Compared by range, since what matters is that the pixel is clearly blue and not its exact
    // shade.
    const Pixel shade = pixelAt(*screen, 200, 20 + 75);
    EXPECT_GT(shade.blue, 180) << "the blue selection colour shows through the clear background";
    EXPECT_LT(shade.red, 60);
    EXPECT_EQ(pixelAt(*screen, 20, 20 + 70), opaque(200, 30, 30)) << "the row's own drawing stays on top";

    // Deselected without animation, so the next render already shows the final state.
    table->deselectRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0), false);
    screen = driver.render();
    EXPECT_FALSE(drawingsOf("Row 1").back().selected);
    EXPECT_EQ(pixelAt(*screen, 200, 20 + 75), opaque(255, 255, 255));
}

TEST_F(FastDrawingTableViewCellTest, AccessoryAndDeleteControlShowOverTheDrawnRow) {
    rows->accessory = UITableViewCellAccessoryType::disclosureIndicator;
    // The accessory is asked for through the delegate when rows are loaded, so the changed value
    // needs a reload to reach them.
    table->reloadData();
    auto plain = driver.render();
    // Counts pixels that are not white in a 20 by 20 square at the right end of the first row. The
    // row draws nothing there itself, so they belong to the indicator, whatever its exact shape.
    int chevronPixels = 0;
    for (int x = 295; x < 315; ++x)
        for (int y = 20 + 15; y < 20 + 35; ++y)
            if (pixelAt(*plain, x, y) != opaque(255, 255, 255)) ++chevronPixels;
    EXPECT_GT(chevronPixels, 10) << "the disclosure indicator of the first row";

    table->setEditing(true);
    auto editing = driver.render();
    EXPECT_TRUE(drawingsOf("Row 0").back().editing);
    // x 45 lies inside the moved marker, from 40 to 60, but outside its usual place, which ends at
    // 32, so an unmoved row would be white here.
    EXPECT_EQ(pixelAt(*editing, 45, 20 + 20), opaque(200, 30, 30)) << "the content moved right";
    // x 14 lies inside the marker's usual place, but while editing the row draws only white there,
    // so the red comes from the control on top.
    const Pixel control = pixelAt(*editing, 14, 20 + 19);
    EXPECT_GT(control.red, 150) << "the red delete control at the left end";
    EXPECT_LT(control.green, 100);
}

}  // namespace
