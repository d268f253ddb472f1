#include "AdoptionPictures.h"

#include <array>
#include <cmath>
#include <vector>

#include "Drawing.h"

namespace {

// The adoption form fills the space under the navigation bar.
constexpr int kFormWidth = 320, kFormHeight = 416;
// The band behind the pet's portrait and the form's heading ends in a gentle wave at this height.
constexpr double kBandBottom = 96;

void pawPrint(cairo_t* cr, double x, double y, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size / 20, size / 20);
    ellipse(cr, 0, 4, 6.5, 5.5);
    circle(cr, -7, -3.5, 2.6);
    circle(cr, -2.5, -7.5, 2.6);
    circle(cr, 2.5, -7.5, 2.6);
    circle(cr, 7, -3.5, 2.6);
    cairo_restore(cr);
}

void wavyBand(cairo_t* cr) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, kFormWidth, 0);
    cairo_line_to(cr, kFormWidth, kBandBottom - 6);
    cairo_curve_to(cr, 240, kBandBottom + 8, 170, kBandBottom - 14, 100, kBandBottom);
    cairo_curve_to(cr, 60, kBandBottom + 8, 25, kBandBottom + 2, 0, kBandBottom - 4);
    cairo_close_path(cr);
}

// A warm page with a trail of faint paw prints, under a leafy band that holds the portrait and heading.
void newAnimalSetupBackground(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, kFormWidth, kFormHeight);
    fillVertical(cr, 0, kFormHeight, hex(0xfffaf0), hex(0xf1e4c8));
    cairo_new_path(cr);

    const std::vector<std::array<double, 4>> trail = {
        {36, 150, 18, -0.5}, {64, 196, 18, -0.3}, {40, 250, 18, -0.6},  {70, 300, 18, -0.35},
        {262, 170, 16, 0.5}, {286, 226, 16, 0.3}, {258, 282, 16, 0.55}, {284, 338, 16, 0.3},
        {150, 380, 20, 0.1}, {190, 396, 14, 0.4},
    };
    for (auto [x, y, size, angle] : trail) {
        pawPrint(cr, x, y, size, angle);
        setColor(cr, palette::brown, 0.07);
        cairo_fill(cr);
    }

    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    wavyBand(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    wavyBand(cr);
    fillVertical(cr, 0, kBandBottom, hex(0x8fd163), palette::leaf);
    cairo_new_path(cr);
    for (auto [x, y, size, angle] :
         std::vector<std::array<double, 4>>{{300, 30, 46, 2.2}, {276, 78, 30, 0.4}, {122, 8, 26, 2.9}}) {
        leafShape(cr, x, y, size, angle);
        setColor(cr, palette::leafLight, 0.35);
        cairo_fill(cr);
    }

    // A soft round mat for the 75-point portrait at 12, 10.
    circle(cr, 49.5, 48.5, 41);
    setColor(cr, palette::cream, 0.9);
    cairo_fill(cr);
    circle(cr, 49.5, 48.5, 41);
    setColor(cr, palette::leafDark, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

struct Picture {
    const char* name;
    int width, height;
    void (*draw)(Canvas&);
};

const Picture kAdoptionPictures[] = {
    {"new_animal_setup_background.png", kFormWidth, kFormHeight, newAnimalSetupBackground},
};

}  // namespace

void writeAdoptionPictures(const std::string& bundleFolder) {
    for (const Picture& picture : kAdoptionPictures) {
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        canvas.save(bundleFolder + picture.name);
    }
}
