/*
 * Paints cartoon animal portraits with cairo, chosen by name. drawSpecies finds the drawing
 * routine in a fixed table, scales the context and runs it. Each routine paints a round backdrop
 * and then its layers from back to front, so the order of the calls decides what covers what. The
 * shape helpers only add to the context's current path, which a fill or stroke then uses up;
 * fillVertical keeps the path, which is why cairo_new_path follows it each time.
 */
#include "Animals.h"

#include "Drawing.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

// Every portrait is drawn on a 100 by 100 board and scaled to the size asked for.

void fill(cairo_t* cr, Rgb color, double alpha = 1.0) {
    setColor(cr, color, alpha);
    // Filling also clears the path, so the next shape does not join this one.
    cairo_fill(cr);
}

// The gradient starts from a small circle up and to the left of the centre, as if lit from there.
// For the backdrop, with radius 48 at 50, 50, it starts at 35.6, 33.2 with radius 4.8.
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(gradient, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(gradient);
}

// The shadow disc sits 1.5 lower, so just a thin crescent of it shows beneath. The pale rim covers
// radii 45.5 to 47.5 and so stays inside the disc of 48.
void backdrop(cairo_t* cr, Rgb inner, Rgb outer) {
    circle(cr, 50, 51.5, 48);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
    cairo_fill(cr);
    circle(cr, 50, 50, 48);
    fillRadial(cr, 50, 50, 48, inner, outer);
    circle(cr, 50, 50, 46.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Shiny cartoon eyes: a dark disc with two sparkles.
void eye(cairo_t* cr, double x, double y, double r) {
    ellipse(cr, x, y, r, r * 1.12);
    fill(cr, hex(0x2a1e18));
    circle(cr, x - r * 0.3, y - r * 0.38, r * 0.36);
    fill(cr, hex(0xffffff));
    circle(cr, x + r * 0.35, y + r * 0.35, r * 0.15);
    fill(cr, hex(0xffffff), 0.8);
}

// Mirrored about x 50, so it suits only faces centred on the board. Both ovals go into one path
// and share a single fill.
void cheeks(cairo_t* cr, double y, double spread, double r) {
    ellipse(cr, 50 - spread, y, r, r * 0.6);
    ellipse(cr, 50 + spread, y, r, r * 0.6);
    fill(cr, hex(0xff8a8a), 0.45);
}

// Here w is half the mouth's width. Two curves meet at x 50, each sagging 0.675 of w: for w 4 that
// is 2.7 below y. The line width and round cap stay set on the context afterwards.
void smile(cairo_t* cr, double y, double w) {
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0x2a1e18));
    cairo_move_to(cr, 50 - w, y);
    cairo_curve_to(cr, 50 - w, y + w * 0.9, 50, y + w * 0.9, 50, y);
    cairo_curve_to(cr, 50, y + w * 0.9, 50 + w, y + w * 0.9, 50 + w, y);
    cairo_stroke(cr);
}

// Only adds to the path, so several triangles can be gathered and filled together, as the owl's
// ears are.
void triangle(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
}

void fox(cairo_t* cr) {
    backdrop(cr, hex(0xfff1d6), hex(0xf7c98b));
    const Rgb fur = hex(0xf07c2a), dark = hex(0x5a3320), white = hex(0xfffaf2);
    // The sign of side mirrors each x about 50: the outer ear's tip lands at 14 and at 86. The
    // ears come before the head so that it covers their bases.
    for (int side : {-1, 1}) {
        triangle(cr, 50 + side * 12, 40, 50 + side * 36, 12, 50 + side * 38, 48);
        fill(cr, fur);
        triangle(cr, 50 + side * 20, 38, 50 + side * 34, 20, 50 + side * 34, 44);
        fill(cr, dark);
    }
    // Head: wide at the cheeks, narrowing to the muzzle.
    cairo_move_to(cr, 50, 30);
    cairo_curve_to(cr, 74, 30, 86, 46, 84, 58);
    cairo_curve_to(cr, 78, 70, 62, 82, 50, 84);
    cairo_curve_to(cr, 38, 82, 22, 70, 16, 58);
    cairo_curve_to(cr, 14, 46, 26, 30, 50, 30);
    cairo_close_path(cr);
    fillVertical(cr, 30, 84, hex(0xf79445), hex(0xe0661c));
    cairo_new_path(cr);
    // The white patches end along the same two lower curves as the head, so their edges coincide.
    // A change to the jaw has to be made in both places.
    cairo_move_to(cr, 16, 58);
    cairo_curve_to(cr, 30, 56, 44, 62, 50, 84);
    cairo_curve_to(cr, 56, 62, 70, 56, 84, 58);
    cairo_curve_to(cr, 78, 70, 62, 82, 50, 84);
    cairo_curve_to(cr, 38, 82, 22, 70, 16, 58);
    cairo_close_path(cr);
    fill(cr, white);
    eye(cr, 38, 54, 4.5);
    eye(cr, 62, 54, 4.5);
    ellipse(cr, 50, 73, 5, 3.6);
    fill(cr, hex(0x2a1e18));
    cheeks(cr, 64, 22, 5);
}

void bunny(cairo_t* cr) {
    backdrop(cr, hex(0xf2fbe9), hex(0xbfe3a5));
    const Rgb fur = hex(0xf4efea), pink = hex(0xffb3c1);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Moves the origin to the foot of the ear, so the rotation tips it outwards about that
        // point. In these coordinates the ear runs from -41 to 5, which is also the gradient's
        // range.
        cairo_translate(cr, 50 + side * 13, 40);
        cairo_rotate(cr, side * 0.18);
        ellipse(cr, 0, -18, 8.5, 23);
        fillVertical(cr, -41, 5, hex(0xffffff), hex(0xe6ded6));
        cairo_new_path(cr);
        ellipse(cr, 0, -17, 4.5, 17);
        fill(cr, pink);
        cairo_restore(cr);
    }
    ellipse(cr, 50, 62, 30, 26);
    fillVertical(cr, 36, 88, hex(0xffffff), hex(0xe3dad1));
    cairo_new_path(cr);
    ellipse(cr, 50, 70, 11, 8);
    fill(cr, fur);
    eye(cr, 39, 59, 4.3);
    eye(cr, 61, 59, 4.3);
    triangle(cr, 46.5, 67, 53.5, 67, 50, 71);
    fill(cr, hex(0xf07a93));
    smile(cr, 71, 4);
    // Only width and colour are set again; the round cap left by smile carries over to the
    // whiskers.
    cairo_set_line_width(cr, 1);
    setColor(cr, hex(0xa89a8c));
    for (int side : {-1, 1})
        for (double dy : {-2.0, 2.0}) {
            // On each side the whiskers start at y 69 and 71 and end at 64 and 72, so they fan
            // out.
            cairo_move_to(cr, 50 + side * 10, 70 + dy * 0.5);
            cairo_line_to(cr, 50 + side * 24, 68 + dy * 2);
        }
    cairo_stroke(cr);
    cheeks(cr, 68, 19, 4.5);
}

void owl(cairo_t* cr) {
    backdrop(cr, hex(0xe7eefc), hex(0xa9bde8));
    const Rgb feathers = hex(0x9a6a44), light = hex(0xe9d3b0);
    triangle(cr, 22, 38, 26, 14, 40, 30);
    triangle(cr, 78, 38, 74, 14, 60, 30);
    fill(cr, hex(0x7d5334));
    ellipse(cr, 50, 56, 31, 33);
    fillVertical(cr, 23, 89, hex(0xb07e55), hex(0x7d5334));
    cairo_new_path(cr);
    ellipse(cr, 50, 70, 18, 17);
    fill(cr, light);
    // Belly feathers: a few soft scallops.
    cairo_set_line_width(cr, 1.5);
    setColor(cr, feathers, 0.6);
    for (auto [x, y] : {std::pair{43.0, 70.0}, {57.0, 70.0}, {50.0, 77.0}, {43.0, 83.0}, {57.0, 83.0}}) {
        // Without a new sub-path, cairo_arc would draw a line from the end of the previous scallop
        // to the start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 3.5, 0.2, M_PI - 0.2);
    }
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        circle(cr, 50 + side * 13, 48, 12);
        fill(cr, hex(0xfff7e8));
        // The disc's fill used up the circle, so it is drawn again for the ring.
        circle(cr, 50 + side * 13, 48, 12);
        setColor(cr, hex(0xf0b94a));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        eye(cr, 50 + side * 13, 49, 6);
    }
    triangle(cr, 45.5, 57, 54.5, 57, 50, 65);
    fill(cr, hex(0xf2992e));
}

void turtle(cairo_t* cr) {
    backdrop(cr, hex(0xe4f7f6), hex(0x9fd8d3));
    const Rgb skin = hex(0x8ccf6a);
    // Feet peeking out from under the shell.
    for (double x : {26.0, 74.0}) {
        ellipse(cr, x, 80, 8, 6);
        fill(cr, hex(0x74b855));
    }
    ellipse(cr, 50, 70, 34, 18);
    fill(cr, hex(0x5a8f3a));
    // The shell: a dome with a honeycomb of plates.
    cairo_move_to(cr, 16, 72);
    // Control points at y 42 lift the curve only to 49.5, so the plate lines, which start at 52,
    // lie on the dome. Their outer ends at 20, 62 and 80, 62 fall just inside its edge, so
    // flattening the dome would leave them sticking out.
    cairo_curve_to(cr, 16, 42, 84, 42, 84, 72);
    cairo_close_path(cr);
    fillVertical(cr, 46, 72, hex(0xc08a4c), hex(0x8a5a2b));
    cairo_new_path(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0xf1d39a), 0.8);
    cairo_move_to(cr, 40, 52);
    cairo_line_to(cr, 60, 52);
    cairo_line_to(cr, 64, 62);
    cairo_line_to(cr, 60, 72);
    cairo_move_to(cr, 40, 52);
    cairo_line_to(cr, 36, 62);
    cairo_line_to(cr, 40, 72);
    cairo_move_to(cr, 36, 62);
    cairo_line_to(cr, 20, 62);
    cairo_move_to(cr, 64, 62);
    cairo_line_to(cr, 80, 62);
    cairo_stroke(cr);
    cairo_move_to(cr, 16, 72);
    cairo_line_to(cr, 84, 72);
    setColor(cr, hex(0x6a4220));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The head rises above the shell, facing us.
    ellipse(cr, 50, 35, 19, 16);
    fillVertical(cr, 19, 51, hex(0xa8e07f), skin);
    cairo_new_path(cr);
    eye(cr, 43, 33, 3.8);
    eye(cr, 57, 33, 3.8);
    smile(cr, 41, 5);
    cheeks(cr, 40, 12, 3.5);
}

void dragon(cairo_t* cr) {
    backdrop(cr, hex(0xf6e9fb), hex(0xd3b3e6));
    const Rgb scales = hex(0x8a5cc9), belly = hex(0xffe2a6), horn = hex(0xfff1cf);
    // Little wings behind the head.
    for (int side : {-1, 1}) {
        // The wing's root, 18 from the middle, lies within the head's half-width of 26, so the
        // head drawn later hides it.
        cairo_move_to(cr, 50 + side * 18, 56);
        cairo_curve_to(cr, 50 + side * 30, 34, 50 + side * 40, 28, 50 + side * 44, 30);
        cairo_line_to(cr, 50 + side * 40, 44);
        cairo_line_to(cr, 50 + side * 44, 50);
        cairo_line_to(cr, 50 + side * 36, 56);
        cairo_line_to(cr, 50 + side * 38, 64);
        cairo_close_path(cr);
        fill(cr, hex(0x6a43a8));
    }
    for (int side : {-1, 1}) {
        triangle(cr, 50 + side * 10, 30, 50 + side * 22, 12, 50 + side * 20, 34);
        fill(cr, horn);
    }
    ellipse(cr, 50, 56, 26, 27);
    fillVertical(cr, 29, 83, hex(0xa57ddf), scales);
    cairo_new_path(cr);
    // A row of soft spikes down the brow.
    for (double x : {44.0, 50.0, 56.0}) {
        // The bases at y 31 sit just inside the top of the head, leaving no gap beneath the
        // spikes.
        triangle(cr, x - 3, 31, x, 25, x + 3, 31);
        fill(cr, hex(0xf2a64a));
    }
    ellipse(cr, 50, 70, 16, 11);
    fill(cr, belly);
    circle(cr, 45, 67, 1.6);
    circle(cr, 55, 67, 1.6);
    fill(cr, hex(0x7a5a30));
    eye(cr, 39, 53, 5);
    eye(cr, 61, 53, 5);
    smile(cr, 73, 4);
    cheeks(cr, 62, 20, 4.5);
}

// Built on first use. The keys must match speciesNames: a name listed there without an entry here
// makes drawSpecies throw.
const std::map<std::string, std::function<void(cairo_t*)>>& portraits() {
    static const std::map<std::string, std::function<void(cairo_t*)>> byName = {
        {"fox", fox}, {"bunny", bunny}, {"owl", owl}, {"turtle", turtle}, {"dragon", dragon}};
    return byName;
}

}  // namespace

const std::vector<std::string>& speciesNames() {
    // Kept as a list of its own because the map would give the names in alphabetical order.
    static const std::vector<std::string> names = {"fox", "bunny", "owl", "turtle", "dragon"};
    return names;
}

// The portrait's top left corner falls on the context's current origin, so the caller translates
// first. At size 50 the scale is 0.5 and the board's centre lands at 25, 25. Size must be above
// zero, as cairo treats a zero scale as an error.
void drawSpecies(cairo_t* cr, const std::string& species, int size) {
    auto portrait = portraits().find(species);
    // Thrown before cairo_save, so an unknown name leaves the context as it was.
    if (portrait == portraits().end()) throw std::invalid_argument("no portrait for species " + species);
    cairo_save(cr);
    cairo_scale(cr, size / 100.0, size / 100.0);
    portrait->second(cr);
    // Also undoes the line width, cap and colour that the portrait left set.
    cairo_restore(cr);
}
