// What a list screen costs: measuring row texts, and drawing a screenful of labels, pictures and boxes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIStringDrawing.h"

namespace {

// 98 characters, long enough to wrap in the 280-point width the measuring benchmarks allow.
const std::string kHundred =
    "Your pet found a rusty sword in the old mill and traded it for a shiny shield at the market today.";

// Fontconfig reads this variable when it is first set up, so each benchmark calls this before it
// makes a font. The closing 0 keeps a value already set in the environment.
void useOurFonts() {
    setenv("FONTCONFIG_FILE", FW_RESOURCES_DIR "/fonts/fonts.conf", 0);
}

// Rows redraw the same texts over and over: this is the usual case.
void BM_MeasureHundredCharacters(benchmark::State& state) {
    useOurFonts();
    const UIFont font = UIFont::boldSystemFontOfSize(12);
    for (auto _ : state) benchmark::DoNotOptimize(sizeWithFont(kHundred, font, {280, 4000}));
}
BENCHMARK(BM_MeasureHundredCharacters);

// A text never measured before: the whole layout is made.
void BM_MeasureNewHundredCharacters(benchmark::State& state) {
    useOurFonts();
    const UIFont font = UIFont::boldSystemFontOfSize(12);
    long serial = 0;
    for (auto _ : state) {
        // The serial number takes the place of "Your pet", the first eight characters: "0 found a
        // rusty sword", then "1 found a rusty sword". No two rounds of a run measure the same
        // text, while its length hardly changes. Building the string is part of the time.
        const std::string text = std::to_string(serial++) + kHundred.substr(8);
        benchmark::DoNotOptimize(sizeWithFont(text, font, {280, 4000}));
    }
}
BENCHMARK(BM_MeasureNewHundredCharacters);

// Fills a picture with one colour in an image context of its own. The picture must be taken before
// the context is ended, and each begin needs its end, or later drawing would land in the wrong
// context.
std::shared_ptr<UIImage> flatPicture(CGSize size, UIColor color) {
    UIGraphicsBeginImageContext(size);
    UIGraphicsGetCurrentContext()->setFillColor(color);
    UIRectFill({{0, 0}, size});
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

// 200 items in the mix of a list screen: row boxes, row labels, icons scaled into their box, buttons.
void BM_DrawTwoHundredMixedItems(benchmark::State& state) {
    useOurFonts();
    const double scale = double(state.range(0));
    auto icon = flatPicture({50, 50}, UIColor::colorWithRGB(143, 90, 0));
    // With a left cap of 14, a picture 30 wide keeps 14 points on the left and 15 on the right,
    // and the single column between them stretches to the 70 points drawn below.
    auto button =
        flatPicture({30, 30}, UIColor::colorWithRGB(7, 103, 186))->stretchableImageWithLeftCapWidth(14, 0);
    const UIFont title = UIFont::boldSystemFontOfSize(14), detail = UIFont::systemFontOfSize(11);
    for (auto _ : state) {
        UIGraphicsBeginImageContext({320, 480}, scale);
        CGContext& context = *UIGraphicsGetCurrentContext();
        for (int i = 0; i < 200; ++i) {
            // Five items in a row share one y, and ten rows 48 points apart fill the screen: i =
            // 47 gives 9 * 48 = 432, i = 52 gives 0 again. The 200 items thus cover the screen
            // four times over.
            const double y = (i / 5) % 10 * 48;
            switch (i % 5) {
                case 0:
                    // Only multiples of five come here, and they are even and odd in turn, so the
                    // boxes alternate: grey for 0, white for 5, grey for 10.
                    context.setFillColor(i % 2 ? UIColor::whiteColor() : UIColor::lightGrayColor());
                    context.fillRect(CGRectMake(0, y, 320, 47));
                    break;
                case 1:
                    context.drawImageInRect(*icon, CGRectMake(5, y + 6, 35, 35));
                    break;
                case 2:
                    context.setFillColor(UIColor::blackColor());
                    drawInRect("Rusty sword of the old mill", CGRectMake(45, y + 5, 180, 18), title,
                               UILineBreakModeTailTruncation);
                    break;
                case 3:
                    context.setFillColor(UIColor::darkGrayColor());
                    drawInRect(kHundred, CGRectMake(45, y + 22, 180, 24), detail,
                               UILineBreakModeTailTruncation);
                    break;
                case 4:
                    context.drawImageInRect(*button, CGRectMake(240, y + 9, 70, 30));
                    break;
            }
        }
        // Taken while the context is still open. Opening the context and making this picture are
        // part of each round's time.
        benchmark::DoNotOptimize(UIGraphicsGetImageFromCurrentImageContext());
        UIGraphicsEndImageContext();
    }
}
// The argument is the scale: 320 by 480 pixels at 1, and 640 by 960 at 2, four times as many.
BENCHMARK(BM_DrawTwoHundredMixedItems)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
