// What a web view pays for a server page of about 5 KB at 320 points: making and laying out the page
// once, then each redraw while it scrolls (which must stay cheap), and a new layout at another width.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ui/HTMLDocument.h"

namespace {

// The posse page with its news list repeated until the page is about 5 KB, as the longer server pages are.
std::string serverPage() {
    std::ifstream file(std::string(FW_WEB_FIXTURES) + "/server-page.html");
    std::ostringstream text;
    text << file.rdbuf();
    std::string page = text.str();
    const size_t start = page.find("<ul>"), end = page.find("</ol>") + 5;
    const std::string news = page.substr(start, end - start);
    while (page.size() < 5000) page.insert(end, news);
    return page;
}

const std::string kBase = std::string("file://") + FW_WEB_FIXTURES + "/";

void setFonts() {
    setenv("FONTCONFIG_FILE", FW_RESOURCES_DIR "/fonts/fonts.conf", 0);
}

void BM_MakeAndLayOut(benchmark::State& state) {
    setFonts();
    const std::string html = serverPage();
    for (auto _ : state) {
        HTMLDocument page(html, kBase);
        page.layout(320);
        benchmark::DoNotOptimize(page.contentHeight());
    }
    state.counters["bytes"] = static_cast<double>(html.size());
}
BENCHMARK(BM_MakeAndLayOut)->Unit(benchmark::kMillisecond);

void BM_DrawScrolled(benchmark::State& state) {
    setFonts();
    HTMLDocument page(serverPage(), kBase);
    page.layout(320);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 480);
    cairo_t* cr = cairo_create(surface);
    const double scrollable = page.contentHeight() - 480;
    double offset = 0;
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        page.draw(cr, CGPointMake(0, offset), CGSizeMake(320, 480));
        offset = offset + 37 > scrollable ? 0 : offset + 37;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.counters["height"] = page.contentHeight();
}
BENCHMARK(BM_DrawScrolled)->Unit(benchmark::kMillisecond);

void BM_LayOutAtAnotherWidth(benchmark::State& state) {
    setFonts();
    HTMLDocument page(serverPage(), kBase);
    bool narrow = false;
    for (auto _ : state) {
        page.layout(narrow ? 280 : 320);
        narrow = !narrow;
    }
}
BENCHMARK(BM_LayOutAtAnotherWidth)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
