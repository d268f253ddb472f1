// Draws every picture the client's bundle and the sandbox server hand out, so none has to come from
// anywhere else. Each picture is one small function; run it after changing one and commit the PNGs.
#include "AdoptionPictures.h"
#include "Animals.h"
#include "Drawing.h"
#include "ShellPictures.h"
#include "SignInPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// palette::cream is an inline variable defined earlier through the header, so it is initialised
// before this constant copies it.
const TextStyle kWordmark{.font = "DejaVu Sans Bold", .size = 20, .color = palette::cream};

// The wordmark: the name with a leaf sprouting from its top right, scaled to fit `width`.
void drawWordmark(cairo_t* cr, double x, double y, double width, double height, Rgb textColor,
                  Rgb leafColor) {
    // Measuring once at size 100 gives the width per unit of size, and the 1.08 reserves room for
    // the leaf. The height sets a second limit: if the natural width were 800, a width of 120
    // would give size 15, well under the limit of 41 * 0.72 = 29.52 for a height of 41.
    TextStyle style = kWordmark;
    style.size = 100;
    const double natural = textWidth(cr, "Fernwhistle", style) * 1.08;
    style.size = std::min(100 * width / natural, height * 0.72);
    const double leafSize = style.size * 0.55;
    // About a third of the leaf's length is counted as part of the wordmark, so text and leaf are
    // centred together rather than the text alone.
    const double textX = x + (width - textWidth(cr, "Fernwhistle", style) - leafSize * 0.35) / 2;
    const double textY = y + (height - style.size * 1.18) / 2 + style.size * 0.12;
    cairo_save(cr);
    textPath(cr, "Fernwhistle", textX + style.size * 0.05, textY + style.size * 0.07, style);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    textPath(cr, "Fernwhistle", textX, textY, style);
    setColor(cr, textColor);
    cairo_fill(cr);
    // The stem starts inside the last letter, 0.3 of the text size before the end of the name, so
    // the leaf seems to grow out of it.
    const double stemX = textX + textWidth(cr, "Fernwhistle", style) - style.size * 0.3;
    const double stemY = textY + style.size * 0.42;
    leafShape(cr, stemX, stemY, leafSize, 0.05);
    fillVertical(cr, stemY - leafSize, stemY, palette::leafLight, leafColor);
    // cairo_restore does not bring back or clear the path, and fillVertical keeps it, so the leaf
    // has to be dropped here or it would join the caller's next shape.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Works in fixed coordinates for a 320 by 480 canvas, the size its table entry asks for. Layers go
// from the back forward: green ground, faint leaves, wordmark, card, emblem, words.
void splashConnectionRequired(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 320, 480);
    fillVertical(cr, 0, 480, hex(0x4f9b35), hex(0x2c5e1d));
    cairo_new_path(cr);
    // Some of these stems lie outside the canvas or close to its edge, so parts of the leaves are
    // cut off and the pattern seems to run on past the screen.
    for (auto [x, y, s, a] : std::vector<std::array<double, 4>>{
             {-10, 150, 90, 0.6}, {290, 110, 70, 2.4}, {20, 470, 80, -0.3}, {300, 440, 100, 3.6}}) {
        leafShape(cr, x, y, s, a);
        setColor(cr, palette::leafLight, 0.16);
        cairo_fill(cr);
    }
    drawWordmark(cr, 30, 34, 260, 60, palette::cream, palette::leafLight);

    // The shadow sits 4 lower than the card, whose own edges are at y 128 and 408.
    roundedShadow(cr, 24, 132, 272, 280, 22, 8, 0.25);
    roundedRect(cr, 24, 128, 272, 280, 22);
    fillVertical(cr, 128, 408, hex(0xfffbf2), palette::cream);
    cairo_new_path(cr);

    // A cloud with a plug that has come apart: "no connection" without needing words.
    circle(cr, 160, 196, 40);
    fillVertical(cr, 156, 236, palette::peach, palette::orange);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::cream);
    // Three circles form the cloud's bumps and the rounded bar below gives it a flat base. Both
    // fills use the same opaque cream, so no seam shows where they overlap.
    circle(cr, 146, 194, 10);
    circle(cr, 162, 186, 13);
    circle(cr, 176, 196, 9);
    cairo_fill(cr);
    roundedRect(cr, 138, 194, 46, 14, 7);
    cairo_fill(cr);
    // A red diagonal strikes through the cloud, using the line width of 6 and the round caps set
    // before the cloud was drawn; the fills in between ignore both.
    cairo_move_to(cr, 138, 220);
    cairo_line_to(cr, 182, 176);
    setColor(cr, hex(0xc2481f));
    cairo_stroke(cr);

    TextStyle title{.font = "DejaVu Sans Bold", .size = 19, .color = palette::ink};
    double y = 254;
    // drawText returns the height it used, so the body text starts 10 below the title however the
    // title wraps. A title 46 high would put the body at 254 + 46 + 10 = 310.
    y += drawText(cr, "Internet Connection\nRequired", 36, y, 248, title) + 10;
    TextStyle body{.font = "DejaVu Sans", .size = 13, .color = hex(0x5d4e42)};
    drawText(cr,
             "Fernwhistle needs an internet connection to play. Please connect to Wi-Fi or a mobile network, "
             "then start the game again.",
             40, y, 240, body);

    // This text lies below the card, which ends at 408, so it is cream to stand out from the
    // green.
    TextStyle footer{.font = "DejaVu Sans", .size = 12, .color = palette::cream, .alpha = 0.85};
    drawText(cr, "Your pet is waiting for you!", 20, 436, 280, footer);
}

// The bar's logo sits at its right end, over whatever title the screen has: the wordmark keeps to the
// picture's right part so that a centred title of two words still reads beside it.
void navigationBarLogo(Canvas& canvas) {
    // On the 120 by 41 canvas the box spans x 42 to 118 and y 4 to 37, leaving the left third
    // transparent.
    drawWordmark(canvas.cr(), 42, 4, 76, 33, hex(0xffffff), palette::leafLight);
}

// The whole canvas is the wordmark's box here, so the limit on its size is either 120 across or 41
// * 0.72 = 29.52 in text size, whichever is smaller.
void navigationBarLogoLarge(Canvas& canvas) {
    drawWordmark(canvas.cr(), 0, 0, 120, 41, palette::cream, palette::leafLight);
}

// Tab bar icons are masks: the bar tints whatever is opaque, so only alpha matters.
void whiteFill(cairo_t* cr) {
    // Filling uses up the current path, so a caller that needs the same outline again has to build
    // it again.
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void tabBarHome(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 15, 3);
    cairo_line_to(cr, 28, 15);
    cairo_line_to(cr, 24, 15);
    cairo_line_to(cr, 24, 27);
    cairo_line_to(cr, 6, 27);
    cairo_line_to(cr, 6, 15);
    cairo_line_to(cr, 2, 15);
    cairo_close_path(cr);
    whiteFill(cr);
    // The CLEAR operator erases to full transparency, cutting a doorway that the bar's tint leaves
    // open. It stays set on this context, so a shape added after it would erase too unless OVER is
    // set first.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundedRect(cr, 12, 18, 6, 9, 2);
    cairo_fill(cr);
}

// The five pieces are mirrored about x = 15 and filled as one path. The outer plates overlap the
// inner ones by 0.5, so no hairline shows between them.
void tabBarJobs(Canvas& canvas) {  // "Train": a dumbbell
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 8, 13, 14, 4, 1.5);
    roundedRect(cr, 3, 7, 5, 16, 2);
    roundedRect(cr, 22, 7, 5, 16, 2);
    roundedRect(cr, 0.5, 10, 3, 10, 1.5);
    roundedRect(cr, 26.5, 10, 3, 10, 1.5);
    whiteFill(cr);
}

// Adds a sword to the path without painting it, so callers can either fill or stroke it. It is
// laid out upright around the origin, tip at -15 and pommel down to 16, then turned about the
// icon's centre. A positive angle turns it clockwise: a quarter of pi puts the tip near (25.6,
// 4.4). Restoring undoes the transform but leaves the path in place, because cairo stores points
// already transformed.
void swordPath(cairo_t* cr, double angle) {
    cairo_save(cr);
    cairo_translate(cr, 15, 15);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -2, 6);
    cairo_line_to(cr, -2, -11);
    cairo_line_to(cr, 0, -15);
    cairo_line_to(cr, 2, -11);
    cairo_line_to(cr, 2, 6);
    cairo_close_path(cr);
    roundedRect(cr, -6.5, 6, 13, 3, 1.5);
    roundedRect(cr, -1.5, 9, 3, 4.5, 1);
    circle(cr, 0, 14, 2);
    cairo_restore(cr);
}

void sword(cairo_t* cr, double angle) {
    swordPath(cr, angle);
    whiteFill(cr);
}

// The upper sword cuts a thin gap out of the lower one so the crossing reads at 30 points.
void tabBarBattle(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    sword(cr, -M_PI / 4);
    swordPath(cr, M_PI / 4);
    // The erasing stroke reaches 1.2 to either side of the upper sword's outline. Filling that
    // sword afterwards covers the inner half and leaves a gap 1.2 wide around it. OVER must be set
    // again first, or the sword would be erased instead of drawn.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    sword(cr, M_PI / 4);
}

// The body ends at y 22 and the band starts at 23.5, so a transparent slit separates them. The
// circles sit on the three tips, and one fill paints the whole icon.
void tabBarBattleMaster(Canvas& canvas) {  // a crown
    cairo_t* cr = canvas.cr();
    cairo_move_to(cr, 3, 22);
    cairo_line_to(cr, 2, 9);
    cairo_line_to(cr, 9, 15);
    cairo_line_to(cr, 15, 5);
    cairo_line_to(cr, 21, 15);
    cairo_line_to(cr, 28, 9);
    cairo_line_to(cr, 27, 22);
    cairo_close_path(cr);
    roundedRect(cr, 3, 23.5, 24, 4, 1.5);
    circle(cr, 2, 8, 2.2);
    circle(cr, 15, 4, 2.2);
    circle(cr, 28, 8, 2.2);
    whiteFill(cr);
}

void tabBarInvite(Canvas& canvas) {  // "World": a globe
    cairo_t* cr = canvas.cr();
    circle(cr, 15, 15, 13);
    whiteFill(cr);
    // From here on lines are cut out of the solid disc rather than drawn on it, since white on
    // white would vanish in a mask.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, 1.6);
    ellipse(cr, 15, 15, 5.5, 13);
    cairo_stroke(cr);
    cairo_move_to(cr, 15, 2);
    cairo_line_to(cr, 15, 28);
    cairo_move_to(cr, 2, 15);
    cairo_line_to(cr, 28, 15);
    cairo_stroke(cr);
    // These two arcs mirror each other about y = 15, reaching about 10.4 and 19.6 in the middle.
    // Their ends lie just inside the disc's edge.
    cairo_move_to(cr, 4.5, 8.5);
    cairo_curve_to(cr, 10, 11, 20, 11, 25.5, 8.5);
    cairo_move_to(cr, 4.5, 21.5);
    cairo_curve_to(cr, 10, 19, 20, 19, 25.5, 21.5);
    cairo_stroke(cr);
}

// The scrolling tab strip is 40 points high; the selected tab is a 30-point pill whose middle column
// stretches, so the picture is the two 14-point caps around one pixel.
const Rgb kStripTop = hex(0xfbf3e3), kStripBottom = hex(0xeadbbf);

// The two border lines are filled rectangles on whole coordinates, so each covers exactly one
// pixel row: the dark one at y 39 and the light one at y 0. They come after the gradient, which
// would otherwise cover them.
void itemScrollBackground(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, canvas.width(), 40);
    fillVertical(cr, 0, 40, kStripTop, kStripBottom);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 39, canvas.width(), 1);
    setColor(cr, hex(0xc9b48e));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, canvas.width(), 1);
    setColor(cr, hex(0xffffff), 0.8);
    cairo_fill(cr);
}

// Fades the strip's own colours out towards the middle, so tabs scrolling beneath seem to dissolve
// at the edge. Opacity is 1 in the outermost column and 0 in the innermost, and squaring makes it
// drop quickly at first: on the left, column 10 has a fade of 0.655 and an opacity of about 0.43.
void scrollOverlay(Canvas& canvas, bool left) {
    cairo_t* cr = canvas.cr();
    for (int x = 0; x < 30; ++x) {
        const double fade = 1.0 - (left ? x : 29 - x) / 29.0;
        // Colour changes down the strip and opacity across it, so each column gets a gradient of
        // its own. It fills 39 rows, which leaves the strip's bottom line uncovered, but the
        // gradient still spans 40 so that its colours match the strip's.
        cairo_rectangle(cr, x, 0, 1, 39);
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 40);
        cairo_pattern_add_color_stop_rgba(gradient, 0, kStripTop.r, kStripTop.g, kStripTop.b, fade * fade);
        cairo_pattern_add_color_stop_rgba(gradient, 1, kStripBottom.r, kStripBottom.g, kStripBottom.b,
                                          fade * fade);
        cairo_set_source(cr, gradient);
        cairo_fill(cr);
        // The context holds its own reference to its source, so this only gives up ours; without
        // it one pattern would leak per column.
        cairo_pattern_destroy(gradient);
    }
}

// Layers a shadow one pixel lower, the body with its rim, then a gloss over the upper half. Body
// and shadow are h - 1 high, so the whole pill including the shadow fits within h. The gloss is
// inset by 1.5 and its radius is smaller by the same amount, which keeps its corners parallel to
// the body's.
void glossyPill(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb top, Rgb bottom,
                Rgb rim) {
    roundedRect(cr, x, y + 1, w, h - 1, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - 1, radius);
    fillVertical(cr, y, y + h, top, bottom);
    setColor(cr, rim);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, (h - 3) * 0.48, radius - 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
}

// The width is 28 and the radius 13, so the straight part runs from x 13.5 to 15.5 and the pixel
// column at 14 lies wholly inside it. That column can be stretched without bending the caps, so a
// change of radius or width has to keep it straight.
void scrollGenericButton(Canvas& canvas) {
    glossyPill(canvas.cr(), 0.5, 0.5, 28, 29, 13, hex(0x7cc459), palette::leafDark, hex(0x2f6a1c));
}

// The half-pixel start and the size of 279 by 45 fill the 280 by 46 canvas, with the shadow ending
// at 45.5.
void newAccountButton(Canvas& canvas) {
    glossyPill(canvas.cr(), 0.5, 0.5, 279, 45, 12, hex(0x8fd163), hex(0x4a8f2a), hex(0x36701c));
}

void gradientGrayBackground(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 320, 480);
    fillVertical(cr, 0, 480, hex(0xf6f4f0), hex(0xcfccc6));
}

// One table entry: the file name, the canvas size and the function that paints it. std::function
// lets plain functions and lambdas that carry their own settings share one table.
struct Picture {
    const char* name;
    int width, height;
    std::function<void(Canvas&)> draw;
};

// Item placeholders: a white glyph on a rounded tile in the category's colour, drawn on a 30-unit
// board like the tab icons so the glyphs can be shared.
struct Tile {
    Rgb top, bottom;
};
const Tile kWeaponTile{hex(0xf5a35a), hex(0xd0642a)}, kArmorTile{hex(0x7fb6e8), hex(0x3f7cc0)},
    kAccessoryTile{hex(0xd69be6), hex(0x9659b8)}, kBackgroundTile{hex(0x9fd6a0), hex(0x4f9b55)},
    kInvestmentTile{hex(0xf6d36a), hex(0xd49a22)}, kUseableTile{hex(0xf59aa8), hex(0xd1546a)};

// The cross is cut out of the filled shield, so the tile shows through it. OVER is put back at the
// end, so the caller's next shape is painted rather than erased.
void shieldGlyph(cairo_t* cr) {
    cairo_move_to(cr, 15, 3);
    cairo_curve_to(cr, 19, 5.5, 23, 6, 26, 6);
    cairo_curve_to(cr, 26, 17, 22, 24, 15, 28);
    cairo_curve_to(cr, 8, 24, 4, 17, 4, 6);
    cairo_curve_to(cr, 7, 6, 11, 5.5, 15, 3);
    cairo_close_path(cr);
    whiteFill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 15, 7);
    cairo_line_to(cr, 15, 24);
    cairo_move_to(cr, 8, 12);
    cairo_line_to(cr, 22, 12);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The band is a stroke 3.2 wide on a radius of 8, covering radii 6.4 to 9.6. The diamond dips into
// its top, so the two join into one white shape.
void ringGlyph(cairo_t* cr) {
    cairo_set_line_width(cr, 3.2);
    circle(cr, 15, 18.5, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, 15, 3);
    cairo_line_to(cr, 20, 7.5);
    cairo_line_to(cr, 15, 11.5);
    cairo_line_to(cr, 10, 7.5);
    cairo_close_path(cr);
    whiteFill(cr);
}

// The circle ends at y 10.5 and the nearer peak starts at 13, so the two stay apart although one
// fill paints both.
void landscapeGlyph(cairo_t* cr) {
    cairo_move_to(cr, 3, 24);
    cairo_line_to(cr, 11, 12);
    cairo_line_to(cr, 16, 18);
    cairo_line_to(cr, 20, 13);
    cairo_line_to(cr, 27, 24);
    cairo_close_path(cr);
    circle(cr, 22, 7.5, 3);
    whiteFill(cr);
}

void coinsGlyph(cairo_t* cr) {
    // The stack is built from the bottom coin up. The coins are 4.5 apart but 7.2 high, so they
    // overlap and would merge into one white block; the erased outline, slightly raised, separates
    // them. Each coin needs OVER back before it is filled.
    for (double y : {22.0, 17.5, 13.0}) {
        ellipse(cr, 13, y, 9, 3.6);
        whiteFill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, 1);
        ellipse(cr, 13, y - 0.6, 9, 3.6);
        cairo_stroke(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    circle(cr, 22, 10, 6);
    whiteFill(cr);
}

// Stopper, neck and round belly are filled as one path, and the small circle is then erased so
// that the tile shows through as a highlight.
void potionGlyph(cairo_t* cr) {
    roundedRect(cr, 12, 3, 6, 3, 1);
    cairo_move_to(cr, 12.5, 6);
    cairo_line_to(cr, 17.5, 6);
    cairo_line_to(cr, 17.5, 11);
    cairo_curve_to(cr, 28, 14, 26, 28, 15, 28);
    cairo_curve_to(cr, 4, 28, 2, 14, 12.5, 11);
    cairo_close_path(cr);
    whiteFill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    circle(cr, 11.5, 19, 2);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Fixes the angle so that the sword fits the one-argument function pointer itemTile takes.
void swordGlyph(cairo_t* cr) {
    sword(cr, M_PI / 4);
}

// The glyph is drawn on a layer of its own, so its cut-outs show the tile rather than clearing it.
void itemTile(Canvas& canvas, const Tile& tile, void (*glyph)(cairo_t*)) {
    cairo_t* cr = canvas.cr();
    const double side = canvas.width(), radius = side * 0.22;
    roundedRect(cr, 0.5, 1.5, side - 1, side - 2, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    roundedRect(cr, 0.5, 0.5, side - 1, side - 2, radius);
    fillVertical(cr, 0, side, tile.top, tile.bottom);
    cairo_new_path(cr);
    roundedRect(cr, 2, 2, side - 4, (side - 4) * 0.45, radius - 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
    cairo_fill(cr);
    // Scales the 30-unit board to 62 percent of the tile and centres it. A side of 50 gives a
    // board 31 wide with an inset of 9.5, and a side of 35 gives 21.7 with an inset of 6.65.
    const double scale = side * 0.62 / 30, inset = (side - 30 * scale) / 2;
    // The glyph is drawn twice, first as a faint shadow moved down by 3 percent of the side, 1.5
    // at side 50, then at full strength in its proper place.
    for (auto [offset, alpha] : {std::pair{side * 0.03, 0.25}, {0.0, 1.0}}) {
        // Pushing a group also saves the drawing state and popping restores it, so the scale, the
        // shift and the glyph's line settings end with the layer.
        cairo_push_group(cr);
        cairo_translate(cr, inset, inset - side * 0.01 + offset);
        cairo_scale(cr, scale, scale);
        glyph(cr);
        cairo_identity_matrix(cr);
        cairo_pattern_t* layer = cairo_pop_group(cr);
        if (alpha < 1) {
            // A mask uses only the layer's alpha, so the white glyph comes out as a translucent
            // black shape with the same cut-outs.
            cairo_set_source_rgba(cr, 0, 0, 0, alpha);
            cairo_mask(cr, layer);
        } else {
            cairo_set_source(cr, layer);
            cairo_paint(cr);
        }
        cairo_pattern_destroy(layer);
    }
}

// Remote-picture placeholders: a soft grey tile; pending shows three waiting dots, deleted a cross.
void placeholderTile(cairo_t* cr, double side) {
    // Half coordinates keep the rim crisp at one pixel wide. The fill keeps the path, and the
    // stroke that draws the rim then uses it up, so callers start with an empty path.
    roundedRect(cr, 0.5, 0.5, side - 1, side - 1, side * 0.18);
    fillVertical(cr, 0, side, hex(0xf1eee9), hex(0xd9d4cc));
    setColor(cr, hex(0xbdb5aa));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void pendingPlaceholder(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    placeholderTile(cr, 35);
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 10.5, 17.5 and 24.5, symmetrical on a tile 35 wide, and the opacity
        // rises from 0.45 through 0.7 to 0.95.
        circle(cr, 10.5 + i * 7, 17.5, 2.6);
        setColor(cr, palette::leaf, 0.45 + i * 0.25);
        cairo_fill(cr);
    }
}

void deletedPlaceholder(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    placeholderTile(cr, 35);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both diagonals run from 11 to 24, so they cross at 17.5, the middle of the 35-pixel tile. A
    // single stroke paints them together.
    cairo_move_to(cr, 11, 11);
    cairo_line_to(cr, 24, 24);
    cairo_move_to(cr, 24, 11);
    cairo_line_to(cr, 11, 24);
    setColor(cr, hex(0xc2481f));
    cairo_stroke(cr);
}

// The blank stand-in for a picture that has none: a quiet tile with a faint leaf.
void defaultSquare(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    placeholderTile(cr, canvas.width());
    const double side = canvas.width();
    // Placed in proportion to the side: at 75 the stem is at (22.5, 54) and the leaf is 33.75
    // long.
    leafShape(cr, side * 0.3, side * 0.72, side * 0.45, 0.0);
    setColor(cr, hex(0xbdb5aa), 0.6);
    cairo_fill(cr);
}

// The lambda captures the tile and the function pointer by value, so the entry does not depend on
// the reference passed in.
Picture itemPicture(const char* name, int side, const Tile& tile, void (*glyph)(cairo_t*)) {
    return {name, side, side, [tile, glyph](Canvas& canvas) { itemTile(canvas, tile, glyph); }};
}

// Several drawing functions use fixed coordinates, so the sizes here and the numbers in those
// functions have to change together. The table is built on the first call from main, after the
// tile colours above have been initialised.
const std::vector<Picture>& bundlePictures() {
    static const std::vector<Picture> pictures = {
        {"splash_fullscreen_connection_required.png", 320, 480, splashConnectionRequired},
        {"navigation_bar_logo.png", 120, 41, navigationBarLogo},
        {"navigation_bar_logo_large.png", 120, 41, navigationBarLogoLarge},
        {"tab_bar_home.png", 30, 30, tabBarHome},
        {"tab_bar_jobs.png", 30, 30, tabBarJobs},
        {"tab_bar_battle.png", 30, 30, tabBarBattle},
        {"tab_bar_battle_master.png", 30, 30, tabBarBattleMaster},
        {"tab_bar_invite.png", 30, 30, tabBarInvite},
        {"item_scroll_bg.png", 320, 40, itemScrollBackground},
        {"item_scroll_left_overlay.png", 30, 40, [](Canvas& c) { scrollOverlay(c, true); }},
        {"item_scroll_right_overlay.png", 30, 40, [](Canvas& c) { scrollOverlay(c, false); }},
        {"scroll_generic_button.png", 29, 30, scrollGenericButton},
        {"new_account_button.png", 280, 46, newAccountButton},
        {"gradient_gray_bg.png", 320, 480, gradientGrayBackground},
        {"pending_35x35.png", 35, 35, pendingPlaceholder},
        {"x_35.png", 35, 35, deletedPlaceholder},
        {"default_square.png", 75, 75, defaultSquare},
        itemPicture("weapon_icon.png", 35, kWeaponTile, swordGlyph),
        itemPicture("armor_icon.png", 35, kArmorTile, shieldGlyph),
        itemPicture("accessory_icon.png", 35, kAccessoryTile, ringGlyph),
        itemPicture("weapon_icon_square50.png", 50, kWeaponTile, swordGlyph),
        itemPicture("armor_icon_square50.png", 50, kArmorTile, shieldGlyph),
        itemPicture("accessory_icon_square50.png", 50, kAccessoryTile, ringGlyph),
        itemPicture("background_icon_square50.png", 50, kBackgroundTile, landscapeGlyph),
        itemPicture("investment_icon_square50.png", 50, kInvestmentTile, coinsGlyph),
        itemPicture("useable_icon_square50.png", 50, kUseableTile, potionGlyph),
    };
    return pictures;
}

// The sandbox server serves each species at the sizes the client asks for.
const int kSpeciesSizes[] = {50, 75, 100, 150};

}  // namespace

int main(int argc, char** argv) {
    // The first argument replaces the source folder fixed at build time, which lets the pictures
    // be written to another tree.
    const std::string root = argc > 1 ? argv[1] : FW_SOURCE_DIR;
    // Both paths end with a slash because file names are appended to them directly, here and in
    // the writers they are passed to.
    const std::string bundle = root + "/resources/images/", server = root + "/tools/sandbox-server/images/";
    try {
        // Creates missing parent folders too, and an existing folder is not an error.
        std::filesystem::create_directories(bundle);
        std::filesystem::create_directories(server);
        for (const Picture& picture : bundlePictures()) {
            // A new canvas for each picture starts with cairo's default state, so an erasing
            // operator left set by one icon cannot affect the next.
            Canvas canvas(picture.width, picture.height);
            picture.draw(canvas);
            canvas.save(bundle + picture.name);
        }
        writeSignInPictures(bundle);
        writeAdoptionPictures(bundle);
        writeShellPictures(bundle);
        for (const std::string& species : speciesNames())
            for (int size : kSpeciesSizes) {
                // Each size is drawn afresh rather than scaled from a larger picture. A species
                // called fox would give fox_50.png, fox_75.png, fox_100.png and fox_150.png.
                Canvas canvas(size, size);
                drawSpecies(canvas.cr(), species, size);
                canvas.save(server + species + "_" + std::to_string(size) + ".png");
            }
    } catch (const std::exception& error) {  // a failed write or a missing directory
        // The first exception ends the run with exit code 1, so a build script can notice.
        // Pictures saved before it stay on disk and the later ones are not written.
        std::cerr << "make-pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
