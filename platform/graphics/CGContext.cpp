/*
 * Offers a Core Graphics style of drawing on top of a Cairo surface, with coordinates in points.
 * Cairo keeps the matrix, clip, line width and current path, while colours and alpha live in a
 * parallel stack of states and reach Cairo just before something is painted. Saves and
 * transparency layers push on both sides, and each entry's kind tells which call may pop it, so
 * the two stacks stay in step. Paths are built up by separate calls and used up by filling,
 * stroking or clipping; images are cut into pieces that are scaled one by one.
 */
#include "platform/graphics/CGContext.h"

#include <cairo.h>

#include <cmath>

#include "platform/graphics/UIImage.h"

namespace {

cairo_matrix_t cairoMatrix(const CGAffineTransform& t) {
    return {t.a, t.b, t.c, t.d, t.tx, t.ty};
}

// The three stretches of one axis of a stretchable picture: cap, the one point that stretches, far cap.
// A cap of 0 stretches the whole picture along the axis.
struct AxisPiece {
    double sourceStart, sourceLength, destinationStart, destinationLength;
};

std::vector<AxisPiece> axisPieces(double cap, double sourceLength, double destinationStart,
                                  double destinationLength) {
    // With cap 5, source 11 and destination 30 the pieces cover 5, 20 and 5 points. With
    // destination 8 they cover 5, 0 and 3: the caps take the room first, the far one shrinks, and
    // the caller skips the empty middle.
    if (cap <= 0) return {{0, sourceLength, destinationStart, destinationLength}};
    const double leading = std::min(cap, destinationLength);
    const double trailing = std::min(sourceLength - cap - 1, destinationLength - leading);
    const double middle = destinationLength - leading - trailing;
    return {{0, cap, destinationStart, leading},
            {cap, 1, destinationStart + leading, middle},
            {cap + 1, sourceLength - cap - 1, destinationStart + leading + middle, trailing}};
}

// Cairo's better filter averages many pixels and doubles the cost of a list of icons; it only pays off
// where a picture shrinks to less than half, and bilinear sampling would skip whole pixels.
cairo_filter_t filterFor(cairo_t* cr, const cairo_matrix_t& pointsToPicture) {
    cairo_matrix_t pointsToDevice;
    cairo_get_matrix(cr, &pointsToDevice);
    // The length of each transformed axis, so a rotated context is measured correctly too.
    const double deviceX = std::hypot(pointsToDevice.xx, pointsToDevice.yx);
    const double deviceY = std::hypot(pointsToDevice.xy, pointsToDevice.yy);
    // Compares picture pixels with device pixels per point. At device scale 2, 100 pixels drawn
    // over 20 points are 5 per point, more than 4, and get the better filter; over 30 points they
    // are about 3.3 and do not.
    const bool shrinksBelowHalf =
        std::fabs(pointsToPicture.xx) > 2 * deviceX || std::fabs(pointsToPicture.yy) > 2 * deviceY;
    return shrinksBelowHalf ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
}

}  // namespace

CGContext::CGContext(cairo_surface_t* surface, double scale)
    : surface_(cairo_surface_reference(surface)), cairo_(cairo_create(surface)), scale_(scale) {
    // From here on one unit is a point: at scale 2 it covers two pixels. `getCTM` includes this
    // scale.
    cairo_scale(cairo_, scale, scale);
    cairo_set_line_width(cairo_, 1);
}

CGContext::~CGContext() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
}

void CGContext::saveGState() {
    cairo_save(cairo_);
    state_.push_back(state_.back());
    // The copy may come from a layer's entry, so its kind must be set anew or `restoreGState`
    // would refuse to pop it.
    state_.back().entry = Entry::saved;
}

void CGContext::restoreGState() {
    // An unmatched restore would throw away the surface's own scale or end a layer early.
    if (state_.back().entry != Entry::saved) return;
    cairo_restore(cairo_);
    state_.pop_back();
}

void CGContext::translateCTM(double tx, double ty) {
    cairo_translate(cairo_, tx, ty);
}
void CGContext::scaleCTM(double sx, double sy) {
    cairo_scale(cairo_, sx, sy);
}
void CGContext::rotateCTM(double angle) {
    cairo_rotate(cairo_, angle);
}

void CGContext::concatCTM(const CGAffineTransform& transform) {
    const cairo_matrix_t matrix = cairoMatrix(transform);
    cairo_transform(cairo_, &matrix);
}

CGAffineTransform CGContext::getCTM() const {
    cairo_matrix_t m;
    cairo_get_matrix(cairo_, &m);
    // The same field order as `cairoMatrix`, read the other way.
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void CGContext::setFillColor(const UIColor& color) {
    state_.back().fill = color;
}
void CGContext::setStrokeColor(const UIColor& color) {
    state_.back().stroke = color;
}
void CGContext::setLineWidth(double width) {
    cairo_set_line_width(cairo_, width);
}
void CGContext::setAlpha(double alpha) {
    state_.back().alpha = std::clamp(alpha, 0.0, 1.0);
}

void CGContext::useColor(const UIColor& color) {
    // Cairo has one source for filling and stroking alike, so the colour is set again before each
    // use. A colour alpha of 0.5 under a context alpha of 0.5 paints at 0.25.
    cairo_set_source_rgba(cairo_, color.red, color.green, color.blue, color.alpha * alpha());
}

void CGContext::fillRect(const CGRect& rect) {
    // Any path being built is discarded, here and in `strokeRect`.
    cairo_new_path(cairo_);
    addRect(rect);
    fillPath();
}

void CGContext::strokeRect(const CGRect& rect) {
    cairo_new_path(cairo_);
    addRect(rect);
    strokePath();
}

void CGContext::clearRect(const CGRect& rect) {
    // Confines the clear operator to this call; left set, it would make later drawing erase. No
    // colour or alpha changes, so the state stack needs no entry.
    cairo_save(cairo_);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cairo_);
    addRect(rect);
    cairo_fill(cairo_);
    cairo_restore(cairo_);
}

void CGContext::beginPath() {
    cairo_new_path(cairo_);
}
void CGContext::moveToPoint(double x, double y) {
    cairo_move_to(cairo_, x, y);
}
void CGContext::addLineToPoint(double x, double y) {
    cairo_line_to(cairo_, x, y);
}

void CGContext::addCurveToPoint(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) {
    cairo_curve_to(cairo_, cp1x, cp1y, cp2x, cp2y, x, y);
}

void CGContext::addArcToPoint(double x1, double y1, double x2, double y2, double radius) {
    // Without a current point there is no line to round off, so the call only sets a starting
    // point.
    if (!cairo_has_current_point(cairo_)) return moveToPoint(x1, y1);
    CGPath arc;
    double x, y;
    cairo_get_current_point(cairo_, &x, &y);
    arc.moveToPoint(x, y);
    arc.addArcToPoint(x1, y1, x2, y2, radius);
    // Element 0 is the move that gave the scratch path its start. Replaying it would begin a new
    // subpath and break the join with what is already drawn.
    replay(arc.elements(), 1);
}

void CGContext::addRect(const CGRect& rect) {
    cairo_rectangle(cairo_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void CGContext::addPath(const CGPath& path) {
    replay(path.elements(), 0);
}

// Reads as many points as the type has: one for a move or line, three for a curve with the end
// point last, none for closing.
void CGContext::replay(const std::vector<CGPathElement>& elements, size_t from) {
    for (size_t i = from; i < elements.size(); ++i) {
        const auto& [type, p] = elements[i];
        switch (type) {
            case CGPathElementType::moveToPoint:
                moveToPoint(p[0].x, p[0].y);
                break;
            case CGPathElementType::addLineToPoint:
                addLineToPoint(p[0].x, p[0].y);
                break;
            case CGPathElementType::addCurveToPoint:
                addCurveToPoint(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
                break;
            case CGPathElementType::closeSubpath:
                closePath();
                break;
        }
    }
}

void CGContext::closePath() {
    if (cairo_has_current_point(cairo_)) cairo_close_path(cairo_);
}

void CGContext::fillPath() {
    drawPath(kCGPathFill);
}
void CGContext::strokePath() {
    drawPath(kCGPathStroke);
}

void CGContext::drawPath(CGPathDrawingMode mode) {
    const bool evenOdd = mode == kCGPathEOFill || mode == kCGPathEOFillStroke;
    const bool fills = mode != kCGPathStroke;
    const bool strokes = mode == kCGPathStroke || mode == kCGPathFillStroke || mode == kCGPathEOFillStroke;
    // The fill goes first so that the stroke lies on top of it, and the path is preserved for the
    // stroke to use.
    if (fills) {
        cairo_set_fill_rule(cairo_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        useColor(fillColor());
        cairo_fill_preserve(cairo_);
    }
    if (strokes) {
        useColor(strokeColor());
        cairo_stroke_preserve(cairo_);
    }
    // The preserving calls leave the path in place, so it is dropped here; otherwise the next
    // shape would be added to it.
    cairo_new_path(cairo_);
}

void CGContext::clip() {
    // An earlier even-odd fill may have left its rule set, and clipping obeys the same rule.
    cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cairo_);
}

void CGContext::clipToRect(const CGRect& rect) {
    cairo_new_path(cairo_);
    addRect(rect);
    // Clipping can only narrow the area; a wider one comes back with `restoreGState`.
    cairo_clip(cairo_);
}

CGRect CGContext::getClipBoundingBox() const {
    double x0, y0, x1, y1;
    cairo_clip_extents(cairo_, &x0, &y0, &x1, &y1);
    // Corners become origin and size, in the current user space: (10, 20) to (110, 70) gives 100
    // by 50 at (10, 20).
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

void CGContext::drawImageAtPoint(const UIImage& image, CGPoint point, double alpha) {
    drawImageInRect(image, {point, image.size()}, alpha);
}

void CGContext::drawImageInRect(const UIImage& image, const CGRect& rect, double alpha) {
    // A rectangle with negative width or height is turned into the same area with positive ones,
    // which the piece lengths rely on.
    const CGRect destination = CGRectStandardize(rect);
    const CGSize size = image.size();
    if (destination.isEmpty() || size.width <= 0 || size.height <= 0) return;
    const double imageScale = image.scale();
    const auto columns =
        axisPieces(image.leftCapWidth(), size.width, destination.minX(), destination.width());
    const auto rows = axisPieces(image.topCapHeight(), size.height, destination.minY(), destination.height());
    cairo_save(cairo_);
    for (const auto& row : rows) {
        for (const auto& column : columns) {
            // A length of zero would divide by zero in the matrix below; such pieces are normal
            // when a cap fills its axis.
            if (column.destinationLength <= 0 || row.destinationLength <= 0 || column.sourceLength <= 0 ||
                row.sourceLength <= 0)
                continue;
            // A piece of its own, padded at its edges, so scaling never blends in its neighbours.
            cairo_surface_t* piece = cairo_surface_create_for_rectangle(
                image.cairoSurface(), column.sourceStart * imageScale, row.sourceStart * imageScale,
                column.sourceLength * imageScale, row.sourceLength * imageScale);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(piece);
            cairo_matrix_t toPiece;
            // A pattern matrix leads from user space to the picture, so it is source over
            // destination. One point of a scale 2 picture stretched over 20 points gives 2 / 20 =
            // 0.1 pixel per point; with a destination start of 5, x = 15 reads pixel (15 - 5) *
            // 0.1 = 1.
            cairo_matrix_init_scale(&toPiece, column.sourceLength * imageScale / column.destinationLength,
                                    row.sourceLength * imageScale / row.destinationLength);
            cairo_matrix_translate(&toPiece, -column.destinationStart, -row.destinationStart);
            cairo_pattern_set_matrix(pattern, &toPiece);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(pattern, filterFor(cairo_, toPiece));
            cairo_set_source(cairo_, pattern);
            cairo_new_path(cairo_);
            cairo_rectangle(cairo_, column.destinationStart, row.destinationStart, column.destinationLength,
                            row.destinationLength);
            // The clip limits the paint to this piece and must be undone before the next, whose
            // area would otherwise be cut down to nothing.
            cairo_save(cairo_);
            cairo_clip(cairo_);
            cairo_paint_with_alpha(cairo_, alpha * this->alpha());
            cairo_restore(cairo_);
            // The context holds its own reference to the pattern, and the pattern to the piece, so
            // both can be released here.
            cairo_pattern_destroy(pattern);
            cairo_surface_destroy(piece);
        }
    }
    cairo_restore(cairo_);
}

void CGContext::beginTransparencyLayer(double alpha) {
    cairo_push_group(cairo_);
    State inside = state_.back();
    // Drawing inside starts at full alpha because the outer alpha is applied once, to the finished
    // layer. Otherwise an outer 0.5 would count twice and give 0.25.
    inside.alpha = 1;
    inside.entry = Entry::layer;
    inside.layerAlpha = std::clamp(alpha, 0.0, 1.0);
    state_.push_back(inside);
}

// Saves left open inside the layer are undone first, since Cairo needs them balanced before the
// group is popped.
void CGContext::endTransparencyLayer() {
    while (state_.back().entry == Entry::saved) restoreGState();
    if (state_.back().entry != Entry::layer) return;
    const double layerAlpha = state_.back().layerAlpha;
    // Popped before painting so that `alpha()` is the outer value again: a layer alpha of 0.5
    // under an outer 0.5 is painted at 0.25.
    state_.pop_back();
    cairo_pop_group_to_source(cairo_);
    cairo_paint_with_alpha(cairo_, layerAlpha * alpha());
}
