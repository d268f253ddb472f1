// Tables as a person sees them, against committed pictures: rows with each accessory, a selected row in
// blue, a pressed row in grey, a section title, the separators of the empty rows below the last one,
// and a table in editing mode with one row offering "Delete".
#include <gtest/gtest.h>

#include "TablesTestSupport.h"
#include "support/ReferenceImage.h"

namespace {

// Flat fills with antialiased edges and text: another FreeType or Cairo shades edges and glyphs a
// little differently; a row drawn in the wrong place or colour changes far more.
constexpr ReferenceTolerance kTableShades{24, 0.004};

class Showcase : public RowList {
public:
    Showcase() : RowList(0) { rows = {"Pets", "Jobs", "Battle", "Items", "Bank", "Settings"}; }
    std::optional<int> numberOfSectionsInTableView(UITableView&) override { return 2; }
    int numberOfRowsInSection(UITableView&, int section) override { return section == 0 ? 4 : 2; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const NSIndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::defaultStyle, "Row");
        cell->textLabel()->setText(rows[path.section * 4 + path.row]);
        if (path.section == 1 && path.row == 1) cell->setSelectionStyle(UITableViewCellSelectionStyle::gray);
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(UITableView&, int section) override {
        return section == 0 ? "Play" : "Account";
    }
    std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(
        UITableView&, const NSIndexPath& path) override {
        static const UITableViewCellAccessoryType kinds[] = {
            UITableViewCellAccessoryType::disclosureIndicator,
            UITableViewCellAccessoryType::detailDisclosureButton, UITableViewCellAccessoryType::checkmark,
            UITableViewCellAccessoryType::none};
        return kinds[(path.section * 4 + path.row) % 4];
    }
};

TEST_F(TableTest, RowsInTheirStatesWithAccessoriesLookAsOnThePhone) {
    auto list = std::make_shared<Showcase>();
    show(list);
    table->selectRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), false, UITableViewScrollPosition::none);
    table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1))->setHighlighted(true, false);
    auto picture = window->renderImage(1);
    EXPECT_TRUE(matchesReferenceImage(picture->cairoSurface(), "tables/references/table.png", kTableShades));
}

TEST_F(TableTest, EditingModeShowsTheDeleteControlsAndTheDeleteButton) {
    auto list = std::make_shared<Showcase>();
    show(list);
    table->setEditing(true, false);
    tap(CGPointMake(15, middleOfRow(2).y));
    auto picture = window->renderImage(1);
    EXPECT_TRUE(
        matchesReferenceImage(picture->cairoSurface(), "tables/references/editing.png", kTableShades));
}

}  // namespace
