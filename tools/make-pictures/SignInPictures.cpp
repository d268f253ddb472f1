/*
 * Paints the backdrops and button faces for the sign-in screens and saves each one as a PNG. A
 * table pairs a file name and size with a drawing function; the writer at the end walks it, gives
 * every entry a new canvas, runs the function and saves the result. The three backdrops are
 * layered back to front from shared pieces: meadow first, then title, card, portraits and words in
 * the order that puts the overlaps right. These pieces hand over nothing but the cairo context,
 * whose current path and source colour carry on from one call to the next.
 */
#include "SignInPictures.h"

#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "Animals.h"
#include "Drawing.h"

namespace {

// The backdrop layouts use literal coordinates made for this size, such as 160 for the centre, so
// changing these constants alone would not move them.
constexpr int kScreenWidth = 320, kScreenHeight = 460;

// A sunny meadow: the sky fades into rolling hills with a few leaves blowing about.
void meadow(cairo_t* cr, double horizon) {
    // fillVertical keeps the path, so it has to be dropped before the next shape or the sky's
    // rectangle would be filled again along with it.
    cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
    fillVertical(cr, 0, horizon, hex(0x8fd3f4), hex(0xe6f6fc));
    cairo_new_path(cr);
    // The glow fades to zero alpha at radius 120, which is why painting the whole canvas with it
    // changes only the area around the sun.
    cairo_pattern_t* sun = cairo_pattern_create_radial(262, 70, 0, 262, 70, 120);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.98, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.98, 0.85, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);

    // Heights are canvas y values, so a smaller number is higher up. The crest is the height of
    // the curve's two control points, which the curve approaches but does not reach: with horizon
    // 300 the far hill has left 310, crest 266 and right 324, and is at about 279 halfway along.
    struct Hill {
        double left, crest, right;
        Rgb top, bottom;
    };
    // The far hill comes first so that the nearer, darker one covers its lower part.
    for (const Hill& hill :
         {Hill{horizon + 10, horizon - 34, horizon + 24, hex(0xa9dc7c), hex(0x7dbf52)},
          Hill{horizon + 40, horizon + 2, horizon - 8, palette::leaf, palette::leafDark}}) {
        cairo_move_to(cr, 0, hill.left);
        cairo_curve_to(cr, 90, hill.crest, 200, hill.crest, kScreenWidth, hill.right);
        cairo_line_to(cr, kScreenWidth, kScreenHeight);
        cairo_line_to(cr, 0, kScreenHeight);
        cairo_close_path(cr);
        fillVertical(cr, hill.crest, kScreenHeight, hill.top, hill.bottom);
        cairo_new_path(cr);
    }
    for (auto [x, y, size, angle] : std::vector<std::array<double, 4>>{
             {18, 120, 26, 0.5}, {296, 190, 20, 2.2}, {40, 300, 18, -0.4}, {286, 360, 24, 3.3}}) {
        leafShape(cr, x, y, size, angle);
        setColor(cr, palette::leafDark, 0.35);
        cairo_fill(cr);
    }
    for (auto [x, y, color] :
         std::vector<std::tuple<double, double, unsigned>>{{34, horizon + 60, 0xfff1a6},
                                                           {70, horizon + 96, 0xffc2d4},
                                                           {250, horizon + 70, 0xfff1a6},
                                                           {282, horizon + 110, 0xffffff},
                                                           {150, horizon + 84, 0xffc2d4}}) {
        // Five circles 72 degrees apart overlap their neighbours and leave a small gap in the
        // middle, 3.2 - 2.6 = 0.6 in radius, which the orange centre of radius 1.8 covers.
        for (int petal = 0; petal < 5; ++petal) {
            const double a = petal * 2 * M_PI / 5;
            circle(cr, x + 3.2 * std::cos(a), y + 3.2 * std::sin(a), 2.6);
        }
        setColor(cr, hex(color));
        cairo_fill(cr);
        circle(cr, x, y, 1.8);
        setColor(cr, palette::orange);
        cairo_fill(cr);
    }
}

// The game's name as a chunky storybook title: a brown outline, a soft shadow and a leaf on the last
// letter, centred on `centerX` with its top at `top`.
void title(cairo_t* cr, double centerX, double top, double size) {
    TextStyle style{.font = "DejaVu Sans Bold", .size = size, .color = palette::cream};
    const double width = textWidth(cr, "Fernwhistle", style);
    // textPath is handed a left edge, so the measured width is halved to centre the name.
    const double x = centerX - width / 2;
    textPath(cr, "Fernwhistle", x + size * 0.04, top + size * 0.08, style);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    textPath(cr, "Fernwhistle", x, top, style);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.16);
    setColor(cr, palette::brown);
    // The stroke straddles the letter edges and the path is kept, so the fill that follows covers
    // the inner half. At size 40 the line is 6.4 wide and 3.2 of it stays visible.
    cairo_stroke_preserve(cr);
    fillVertical(cr, top, top + size * 1.2, hex(0xfffbe9), palette::peach);
    cairo_new_path(cr);
    leafShape(cr, x + width - size * 0.12, top + size * 0.2, size * 0.6, 0.35);
    fillVertical(cr, top - size * 0.4, top + size * 0.2, palette::leafLight, palette::leaf);
    setColor(cr, palette::leafDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Draws an animal in a square with its top left corner at (x, y). The shadow circle sits slightly
// low, so at size 50 it ends at 28 + 25 = 53, 3 below the square. The translation is undone
// afterwards, so later drawing is not shifted.
void portrait(cairo_t* cr, const std::string& species, double x, double y, int size) {
    circle(cr, x + size / 2.0, y + size * 0.56, size * 0.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    drawSpecies(cr, species, size);
    cairo_restore(cr);
}

// A cream card the screen's words and buttons sit on.
void card(cairo_t* cr, double x, double y, double w, double h) {
    roundedShadow(cr, x, y + 4, w, h, 20, 6, 0.22);
    roundedRect(cr, x, y, w, h, 20);
    fillVertical(cr, y, y + h, hex(0xfffdf7), palette::cream, 0.96);
    setColor(cr, hex(0xe4d3b4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The fox is drawn last because it overlaps both neighbours: it spans x 95 to 225, while the bunny
// ends at 112 and the owl starts at 208.
void signInBackground(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    meadow(cr, 300);
    title(cr, 160, 72, 40);
    TextStyle tagline{.font = "DejaVu Sans Bold", .size = 15, .color = palette::brown};
    drawText(cr, "Raise \u2022 Train \u2022 Battle", 20, 136, 280, tagline);
    portrait(cr, "bunny", 22, 240, 90);
    portrait(cr, "owl", 208, 240, 90);
    portrait(cr, "fox", 95, 208, 130);
    TextStyle footer{.font = "DejaVu Sans", .size = 12, .color = palette::cream, .alpha = 0.9};
    drawText(cr, "Your pets are waking up\u2026", 20, 420, 280, footer);
}

// The portraits span y 58 to 108 and the card starts at 92, so they must follow it to appear
// perched on its edge.
void createAccountBackground(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    meadow(cr, 250);
    title(cr, 160, 22, 34);
    card(cr, 12, 92, 296, 356);
    portrait(cr, "bunny", 18, 58, 50);
    portrait(cr, "fox", 252, 58, 50);
}

void postNewAccountBackground(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    meadow(cr, 280);
    const Rgb confetti[] = {hex(0xf29a3a), hex(0xffc2d4), hex(0x7cc6ee), hex(0xfff1a6), hex(0x9bd66b)};
    for (int i = 0; i < 34; ++i) {
        // Multiplying and wrapping scatters the pieces without a random source, so each run gives
        // the same picture: piece 1 lands at (110, 60) and piece 4 at (81, 49). Centres stay above
        // y 170, where the card begins, and the card hides what hangs over.
        const double x = std::fmod(i * 97.0 + 13, 320), y = std::fmod(i * 53.0 + 7, 170);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, i * 0.7);
        roundedRect(cr, -4, -2, 8, 4, 1.5);
        setColor(cr, confetti[i % 5], 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    card(cr, 12, 170, 296, 276);
    title(cr, 160, 40, 40);
    double x = 28;
    for (const char* species : {"bunny", "fox", "owl", "turtle"}) {
        portrait(cr, species, x, 112, 60);
        x += 72;
    }
}

// A big rounded button face: a glossy top half over a two-tone body with a darker rim.
void buttonFace(Canvas& canvas, Rgb top, Rgb bottom, Rgb rim) {
    cairo_t* cr = canvas.cr();
    // One pixel is held back so that edges can sit on half coordinates, where a line of width 1
    // fills exactly one pixel row or column. On a 280 by 46 canvas the body runs from 0.5 to 279.5
    // across and from 0.5 to 44.5 down, leaving the last row to the shadow.
    const double w = canvas.width() - 1, h = canvas.height() - 1;
    roundedRect(cr, 0.5, 1.5, w, h - 1, 12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    roundedRect(cr, 0.5, 0.5, w, h - 1, 12);
    fillVertical(cr, 0, h, top, bottom);
    setColor(cr, rim);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, 2, 2, w - 3, (h - 3) * 0.46, 10.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
}

struct SignInPicture {
    const char* name;
    int width, height;
    std::function<void(Canvas&)> draw;
};

// Built on the first call and kept for the rest of the run.
const std::vector<SignInPicture>& signInPictures() {
    static const std::vector<SignInPicture> pictures = {
        {"signin_background.png", kScreenWidth, kScreenHeight, signInBackground},
        {"create_account_background.png", kScreenWidth, kScreenHeight, createAccountBackground},
        {"post_new_account_background.png", kScreenWidth, kScreenHeight, postNewAccountBackground},
        {"twitter_login_button.png", 280, 46,
         [](Canvas& c) { buttonFace(c, hex(0x7fd0f5), hex(0x2a95cf), hex(0x1f72a3)); }},
        {"start_playing_button.png", 280, 46,
         [](Canvas& c) { buttonFace(c, hex(0xffc46b), hex(0xe8741f), hex(0xb85812)); }},
    };
    return pictures;
}

}  // namespace

// Folder and file name are joined as they are, so the folder must end with a slash.
void writeSignInPictures(const std::string& bundleFolder) {
    for (const SignInPicture& picture : signInPictures()) {
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        canvas.save(bundleFolder + picture.name);
    }
}
