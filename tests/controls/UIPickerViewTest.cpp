// The amount picker's kind of use: one wheel of numbers, chosen by code, by a tap and by turning it.
#include "platform/ui/UIPickerView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "platform/ui/ColoredProgressView.h"
#include "platform/ui/UIActivityIndicatorView.h"

namespace {

// Serves as both data source and delegate. The rows field can be changed between reloads to shrink
// the wheel under the picker.
class Amounts : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    int numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
    int numberOfRowsInComponent(UIPickerView&, int) override { return rows; }
    // Titles run one ahead of the index, so row 3 reads "4". The tests compare indexes, not
    // titles.
    std::optional<std::string> titleForRow(UIPickerView&, int row, int) override {
        return std::to_string(row + 1);
    }
    std::optional<double> widthForComponent(UIPickerView&, int) override { return 200; }
    void didSelectRow(UIPickerView&, int row, int component) override {
        // Written as component:row, so a choice of row 4 on the only wheel is "0:4".
        chosen.push_back(std::to_string(component) + ":" + std::to_string(row));
    }
    int rows = 10;
    std::vector<std::string> chosen;
};

class PickerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        picker->setDataSource(amounts);
        picker->setDelegate(amounts);
        window->addSubview(picker);
    }
    // A finger put on the wheel and moved straight up or down.
    void turn(double fromY, double toY) {
        // With equal ends the moves go nowhere and the gesture must count as a tap. The x of 160
        // is the middle of the 320 wide picker, inside its 200 wide wheel.
        window->beginTouch(CGPointMake(160, fromY));
        window->moveTouch(CGPointMake(160, (fromY + toY) / 2));
        window->moveTouch(CGPointMake(160, toY));
        window->endTouch(CGPointMake(160, toY));
    }
    std::shared_ptr<UIPickerView> picker = std::make_shared<UIPickerView>(CGRectMake(0, 200, 320, 216));
    std::shared_ptr<Amounts> amounts = std::make_shared<Amounts>();
    // The picker starts at y 200 and is 216 high, so half of that is 108.
    const double band = 200 + 108;  // the middle of the picker, in the window
};

TEST_F(PickerTest, ChoosingByCodeTellsNoOneAndIsHeldAtTheEnds) {
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    picker->selectRow(4, 0, true);
    // Read without moving the clock on: the new row counts at once, even when the wheel is asked
    // to animate.
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    // Of ten rows the last is 9, so 40 is held there. A component that does not exist answers -1
    // instead.
    picker->selectRow(40, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 9);
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
    EXPECT_TRUE(amounts->chosen.empty());
    EXPECT_EQ(picker->rectForComponent(0).width(), 200);
}

struct TouchCase {
    const char* what;
    double fromY, toY;  // relative to the band's middle
    int expectedRow;
};
// The distances fit rows of 44 points. From row 3, a move from 60 to -28 is 88 up, two rows on, to
// 5. A move of 60 down is about 1.4 rows and settles on 2. The last one, 990 up, runs past the end
// and stops at 9.
const TouchCase kTouchCases[] = {
    {"a tap on the row below the band", 44, 44, 4}, {"a tap on the band itself", 0, 0, 3},
    {"a tap two rows above", -88, -88, 1},          {"turning up two rows", 60, -28, 5},
    {"turning down a row and a bit", 0, 60, 2},     {"turning far past the end", 90, -900, 9},
};

TEST_F(PickerTest, AFingerChoosesTheRowItTapsOrTurnsTo) {
    for (const auto& c : kTouchCases) {
        picker->selectRow(3, 0, false);
        amounts->chosen.clear();
        turn(band + c.fromY, band + c.toY);
        EXPECT_EQ(picker->selectedRowInComponent(0), c.expectedRow) << c.what;
        // Ending on the row already chosen is no new choice, so the delegate must hear nothing.
        // Any other row is reported exactly once.
        const std::vector<std::string> told =
            c.expectedRow == 3 ? std::vector<std::string>{}
                               : std::vector<std::string>{"0:" + std::to_string(c.expectedRow)};
        EXPECT_EQ(amounts->chosen, told) << c.what;
    }
}

TEST_F(PickerTest, AReloadWithFewerRowsKeepsTheChoiceOnTheWheel) {
    picker->selectRow(8, 0, false);
    // Row 8 no longer exists among three rows, so the choice moves to the last one, 2. With no
    // rows at all it becomes -1.
    amounts->rows = 3;
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    amounts->rows = 0;
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    tap(CGPointMake(160, band));  // nothing to choose: no call, no crash
    EXPECT_TRUE(amounts->chosen.empty());
}

TEST_F(WindowTest, AnActivityIndicatorTurnsWithTheClockAndHidesWhenStopped) {
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::whiteLarge);
    window->addSubview(spinner);
    EXPECT_EQ(spinner->frame().size, CGSizeMake(37, 37));
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    const int first = spinner->leadingSpoke();
    RunLoop::main().advance(0.25);
    // A quarter of a second is 3 of 12 spokes, or one turn a second. The remainder handles the
    // wrap: from spoke 10 the next is 1.
    EXPECT_EQ(spinner->leadingSpoke(), (first + 3) % 12);
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    // Stopping must also take the timer off the run loop, or it would go on firing for a hidden
    // view.
    EXPECT_EQ(RunLoop::main().scheduledCount(), 0u);

    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
}

TEST(ColoredProgressView, TakesEveryValueAtOnceHeldBetweenEmptyAndFull) {
    // NaN compares false with both ends, so a plain clamp would let it through. It has to come out
    // as 0.
    const struct {
        double given, shown;
    } cases[] = {
        {0.5, 0.5}, {-1, 0}, {3, 1}, {std::numeric_limits<double>::infinity(), 1}, {std::nan(""), 0},
    };
    ColoredProgressView bar(CGRectMake(0, 0, 100, 10));
    for (const auto& c : cases) {
        bar.setProgress(c.given, true);
        EXPECT_EQ(bar.progress(), c.shown) << c.given;
    }
}

}  // namespace
