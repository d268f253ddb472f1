#include "ShellPictures.h"

#include "Drawing.h"

namespace {

// A dark, slightly see-through box with soft corners and a faint rim, so the caption and the spinner
// read over any screen while the screen still shows through.
void loadingOverlayBox(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    roundedRect(cr, 1, 1, w - 2, h - 2, 14);
    fillVertical(cr, 1, h - 1, hex(0x2b2b2b), hex(0x0c0c0c), 0.94);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_stroke(cr);
    // A green leaf line under the spinner: the game's colour, quietly.
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, w / 2 - 22, 66);
    cairo_line_to(cr, w / 2 + 22, 66);
    setColor(cr, palette::leafLight, 0.55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void writeShellPictures(const std::string& bundleFolder) {
    Canvas box(150, 120);
    loadingOverlayBox(box);
    box.save(bundleFolder + "loading_overlay_box.png");
}
