// What a frame of a scrolling list costs: a table of 1,000 hand-drawn rows moved a few points per frame,
// laid out and drawn as the window shows it. Rows that scroll in are drawn anew in reused cells; the
// counters say how many cells the table ever made and how many show at once.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr int kRows = 1000;
// A thousand rows of 60 points make 60,000 points of content, against the 460 the table shows.
constexpr double kRowHeight = 60;
// About what a flick moves per frame at sixty frames a second.
constexpr double kPointsPerFrame = 9;

// Ten bands, each 4 points high, running from (40, 120, 200) at the top to (184, 120, 92) at the
// bottom, so every colour value stays within 0 to 255. At scale 2 the 40-point icon is 80 pixels
// wide.
std::shared_ptr<UIImage> makeIcon() {
    UIGraphicsBeginImageContext(CGSizeMake(40, 40), 2);
    CGContext* context = UIGraphicsGetCurrentContext();
    for (int band = 0; band < 40; band += 4) {
        context->setFillColor(UIColor::colorWithRGB(40 + band * 4, 120, 200 - band * 3));
        context->fillRect(CGRectMake(0, band, 40, 4));
    }
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return picture;
}

// A row that draws everything it shows in one go on one surface, as the game's list rows do.
class DrawnRow : public UITableViewCell {
public:
    class Surface : public UIView {
    public:
        // Keeps a plain reference to the row that owns it. A shared pointer back would make the
        // two hold each other for good; as it is, the surface must not be used once its row is
        // gone.
        explicit Surface(DrawnRow& row) : row_(row) {}
        void drawRect(const CGRect&) override { row_.drawContent(); }

    private:
        DrawnRow& row_;
    };

    // The identifier must be the one cellForRowAtIndexPath asks for, or no cell would be found for
    // reuse. The frame starts empty and the surface gets its size later, through setFrame. The
    // surface receives the row while it is still being built, and only stores the reference.
    explicit DrawnRow(std::shared_ptr<UIImage> icon)
        : UITableViewCell(CGRectZero, "Drawn"),
          icon_(std::move(icon)),
          surface_(std::make_shared<Surface>(*this)) {
        surface_->setBackgroundColor(UIColor::whiteColor());
    }
    void show(int number) {
        // A reused cell still has its surface in place, so it is added on the first showing only.
        if (!surface_->superview()) addSubview(surface_);
        title_ = "Posse member " + std::to_string(number);
        // Without this a reused cell could go on showing the title of its previous row.
        setNeedsDisplay();
    }
    void setNeedsDisplay() override {
        UITableViewCell::setNeedsDisplay();
        // The content is drawn by the surface and not by the cell, so the mark has to be passed
        // on.
        surface_->setNeedsDisplay();
    }
    void setFrame(const CGRect& frame) override {
        UITableViewCell::setFrame(frame);
        // The surface leaves the lowest point of the cell uncovered: 59 points of a 60-point row.
        surface_->setFrame(CGRectMake(0, 0, frame.size.width, frame.size.height - 1));
    }
    void drawContent() {
        CGContext* context = UIGraphicsGetCurrentContext();
        context->drawImageInRect(*icon_, CGRectMake(8, 10, 40, 40));
        context->setFillColor(isSelected() ? UIColor::whiteColor() : UIColor::blackColor());
        drawAtPoint(title_, CGPointMake(56, 10), UIFont::boldSystemFontOfSize(16));
        context->setFillColor(UIColor::darkGrayColor());
        drawAtPoint("Level 12  Attack 40  Defence 35", CGPointMake(56, 32), UIFont::systemFontOfSize(12));
    }

private:
    std::shared_ptr<UIImage> icon_;
    std::shared_ptr<Surface> surface_;
    std::string title_;
};

class ThousandRows : public UITableViewDataSource {
public:
    int numberOfRowsInSection(UITableView&, int) override { return kRows; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const NSIndexPath& path) override {
        // The cast is not checked at run time. It holds because every cell this source makes under
        // "Drawn" is a DrawnRow, and a null result stays null for the test below.
        auto cell = std::static_pointer_cast<DrawnRow>(table.dequeueReusableCellWithIdentifier("Drawn"));
        if (!cell) {
            cell = std::make_shared<DrawnRow>(icon_);
            ++cellsMade;
        }
        cell->show(path.row);
        return cell;
    }
    int cellsMade = 0;

private:
    // Made once and shared by all cells, so making a cell does not include drawing its icon.
    std::shared_ptr<UIImage> icon_ = makeIcon();
};

void BM_ScrollThousandDrawnRows(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    RunLoop::main().reset();
    RunLoop::main().useManualClock();
    auto window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();
    auto table = std::make_shared<UITableView>(CGRectMake(0, 20, 320, 460));
    auto rows = std::make_shared<ThousandRows>();
    // The row height and the data source are in place before reloadData, and the largest offset is
    // read after it, when the table knows both.
    table->setRowHeight(kRowHeight);
    table->setDataSource(rows);
    window->addSubview(table);
    table->reloadData();
    // One surface serves all frames, so allocating it is not timed. At scale 2 it is 640 by 960
    // pixels.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(320 * scale), int(480 * scale));
    const double end = table->largestContentOffset().y;
    double y = 0;
    size_t mostShown = 0;
    for (auto _ : state) {
        y += kPointsPerFrame;
        // Past the end the list jumps back to the top, and that one frame has to bring in a whole
        // screen of rows.
        if (y > end) y = 0;
        table->setContentOffset(CGPointMake(0, y));
        // Laid out after the move and before the drawing, so that the rows for the new offset are
        // the ones drawn.
        window->layoutIfNeeded();
        CGContext context(surface, scale);
        window->renderScreen(context);
        mostShown = std::max(mostShown, table->visibleCells().size());
    }
    cairo_surface_destroy(surface);
    state.counters["cells made"] = rows->cellsMade;
    state.counters["most rows shown"] = double(mostShown);
    // 460 / 60 is about 7.7. Since rows are cut at both edges, eight or nine show at once: at
    // offset 0 the eighth is cut at the bottom, and at offset 81 parts of nine are in view.
    state.counters["rows that fit"] = 460 / kRowHeight;
}
BENCHMARK(BM_ScrollThousandDrawnRows)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
