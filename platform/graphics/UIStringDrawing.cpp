/*
 * Lays out strings with Pango, measures them and draws them through Cairo. The public functions
 * turn their arguments into a TextRequest by way of oneLine or lines and hand it to the single
 * TextEngine. The engine looks the request up among recently used layouts, lays it out on a miss
 * and returns the stored size; drawing also shows the layout on the current context. Font map,
 * Pango context, font descriptions and cached layouts are shared state, so measure and draw take
 * the lock before they call the private methods.
 */
#include "platform/graphics/UIStringDrawing.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/graphics/CGContext.h"

namespace {

// Which text, in which font, laid out how. Every measure and every drawing of the same request shares
// one laid-out text.
struct TextRequest {
    // An owned copy, because the cached request outlives the string_view the caller passed.
    std::string text;
    UIFont font;
    double width;   // < 0: no limit
    double height;  // < 0: no limit
    UILineBreakMode mode;
    UITextAlignment alignment;
    bool singleLine;
    // Compares each field, so a field added here separates cache entries without further work.
    friend bool operator==(const TextRequest&, const TextRequest&) = default;
};

struct TextRequestHash {
    // Equal requests must give equal hashes, so mix in nothing here that operator== ignores.
    // Leaving a field out would only cost more collisions.
    size_t operator()(const TextRequest& r) const {
        size_t h = std::hash<std::string>()(r.text);
        auto mix = [&h](size_t value) { h ^= value + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>()(r.font.fontName()));
        mix(std::hash<double>()(r.font.pointSize()));
        mix(std::hash<double>()(r.width));
        mix(std::hash<double>()(r.height));
        // Packed so that the parts do not overlap: the single-line flag in bit 0, the alignment (0
        // to 2) in bits 1 and 2, the mode from bit 8. Tail truncation (4), centred (1), several
        // lines gives 1024 + 2 = 1026.
        mix(size_t(r.mode) << 8 | size_t(r.alignment) << 1 | size_t(r.singleLine));
        return h;
    }
};

// A plain holder: copying it does not add a reference to the layout, and destroying it does not
// release one. The cache entry owns that reference, and laidOut drops it on eviction.
struct LaidOutText {
    PangoLayout* layout = nullptr;
    CGSize size;
    // Set when the drawing must be cut: below the lines that fit, or at the right edge in clip mode.
    std::optional<CGRect> clip;
};

// Must name the same modes for which ellipsizeMode returns something other than NONE, since the
// layout methods ask here before they turn ellipsizing on.
bool truncates(UILineBreakMode mode) {
    return mode == UILineBreakModeHeadTruncation || mode == UILineBreakModeTailTruncation ||
           mode == UILineBreakModeMiddleTruncation;
}

PangoEllipsizeMode ellipsizeMode(UILineBreakMode mode) {
    switch (mode) {
        case UILineBreakModeHeadTruncation:
            return PANGO_ELLIPSIZE_START;
        case UILineBreakModeMiddleTruncation:
            return PANGO_ELLIPSIZE_MIDDLE;
        case UILineBreakModeTailTruncation:
            return PANGO_ELLIPSIZE_END;
        default:
            return PANGO_ELLIPSIZE_NONE;
    }
}

// Words stay whole where they can; a word wider than the line is broken rather than left sticking out,
// except in clip mode, where what sticks out is cut off.
PangoWrapMode wrapMode(UILineBreakMode mode) {
    switch (mode) {
        case UILineBreakModeCharacterWrap:
            return PANGO_WRAP_CHAR;
        case UILineBreakModeClip:
            return PANGO_WRAP_WORD;
        default:
            return PANGO_WRAP_WORD_CHAR;
    }
}

PangoAlignment pangoAlignment(UITextAlignment alignment) {
    switch (alignment) {
        case UITextAlignmentCenter:
            return PANGO_ALIGN_CENTER;
        case UITextAlignmentRight:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

// Rounds to the nearest Pango unit: 10.5 points at 1024 units a point are 10752.
int pangoUnits(double points) {
    return int(std::lround(points * PANGO_SCALE));
}
double points(int units) {
    return double(units) / PANGO_SCALE;
}
// Rounds up, so that the reported box is not smaller than the text: 12.25 points measure 13.
double wholePoints(int units) {
    return std::ceil(points(units));
}

// Pango widens the ellipsis to fill the line, which leaves a gap beside it and makes every cut line
// measure the full width. Back to its own width, the cut text measures what it inks and aligns flush.
void narrowEllipses(PangoLayout* layout) {
    // Changes the glyph widths inside the layout's own lines. It therefore has to run after width,
    // height and ellipsizing are set, since changing those makes Pango lay the text out afresh,
    // and before any extents are read.
    for (GSList* line = pango_layout_get_lines(layout); line; line = line->next) {
        for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
            auto* glyphs = static_cast<PangoGlyphItem*>(run->data);
            if (!(glyphs->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS)) continue;
            for (int i = 0; i < glyphs->glyphs->num_glyphs; ++i) {
                PangoGlyphInfo& glyph = glyphs->glyphs->glyphs[i];
                PangoRectangle natural;
                // Asks the font for the glyph's logical box, whose width is the room the glyph
                // takes before any widening.
                pango_font_get_glyph_extents(glyphs->item->analysis.font, glyph.glyph, nullptr, &natural);
                glyph.geometry.width = natural.width;
            }
        }
    }
}

std::string validText(std::string_view text, bool singleLine) {
    // Pango needs valid UTF-8; bad bytes become replacement characters. The result is a newly
    // allocated string that must go back through g_free.
    gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
    std::string result(valid);
    g_free(valid);
    // Pango starts a new paragraph at these characters even when no width is set, so a one-line
    // text cannot keep them. A "\r\n" pair becomes two spaces.
    if (singleLine)
        for (char& c : result)
            if (c == '\n' || c == '\r') c = ' ';
    return result;
}

// Pango and its font map are not for sharing between threads: one engine, one lock.
class TextEngine {
public:
    static TextEngine& shared() {
        static TextEngine engine;
        return engine;
    }

    CGSize measure(const TextRequest& request) {
        std::lock_guard guard(lock_);
        return laidOut(request).size;
    }

    CGSize draw(const TextRequest& request, CGPoint origin) {
        std::lock_guard guard(lock_);
        // The reference points into the cache and holds only until an entry is evicted, so the
        // lock stays held until show has finished and the size is copied out. Laying out comes
        // before the context check, so the size is right even when nothing is drawn.
        const LaidOutText& text = laidOut(request);
        CGContext* context = UIGraphicsGetCurrentContext();
        if (context) show(text, *context, origin);
        return text.size;
    }

private:
    static constexpr size_t kCachedLayouts = 512;

    TextEngine() {
        UIFont::useApplicationFontConfiguration();
        // A font map of the engine's own rather than Pango's default one, which other code could
        // also reach.
        fontMap_ = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(fontMap_);
        // Fixed options, so that text looks the same on every desktop and widths are whole pixels.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
    }

    PangoFontDescription* descriptionOf(const UIFont& font) {
        // A 12-point font named "X" gets the key "X|12.000000". Unlike layouts, descriptions are
        // not evicted; they stay for as long as the engine does.
        const std::string key = font.fontName() + "|" + std::to_string(font.pointSize());
        auto found = descriptions_.find(key);
        if (found != descriptions_.end()) return found->second;
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family(description, font.familyName().c_str());
        pango_font_description_set_weight(description,
                                          font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(description,
                                         font.isItalic() ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
        // Absolute sizes are in pixels at scale 1, which is what a point is here.
        pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
        return descriptions_.emplace(key, description).first->second;
    }

    const LaidOutText& laidOut(const TextRequest& request) {
        if (auto found = byRequest_.find(request); found != byRequest_.end()) {
            // Moves the entry to the front as the most recently used. splice relinks the node
            // without copying it, so the iterator held in byRequest_ stays valid.
            recent_.splice(recent_.begin(), recent_, found->second);
            return found->second->second;
        }
        // With 512 entries kept, the one at the back, unused for longest, makes room. Its layout
        // is released and its index entry erased first, because both are reached through the list
        // node that pop_back destroys.
        if (recent_.size() >= kCachedLayouts) {
            g_object_unref(recent_.back().second.layout);
            byRequest_.erase(recent_.back().first);
            recent_.pop_back();
        }
        recent_.emplace_front(request, layOut(request));
        byRequest_.emplace(request, recent_.begin());
        return recent_.front().second;
    }

    LaidOutText layOut(const TextRequest& request) {
        PangoLayout* layout = pango_layout_new(context_);
        pango_layout_set_font_description(layout, descriptionOf(request.font));
        const std::string text = validText(request.text, request.singleLine);
        pango_layout_set_text(layout, text.data(), int(text.size()));
        // A word broken across lines is shown broken as it is, without an added hyphen.
        PangoAttrList* attributes = pango_attr_list_new();
        // The attribute covers the whole text by default, and the list takes ownership of it. The
        // layout then holds its own reference to the list, so ours is dropped below.
        pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
        return request.singleLine ? layOutOneLine(layout, request) : layOutLines(layout, request);
    }

    // In the modes that do not truncate, no width is given to Pango: the text stays on one line
    // and whatever passes the limit is clipped instead.
    static LaidOutText layOutOneLine(PangoLayout* layout, const TextRequest& request) {
        LaidOutText result{layout, {}, {}};
        if (request.width >= 0 && truncates(request.mode)) {
            pango_layout_set_width(layout, pangoUnits(request.width));
            // With ellipsizing on, a height of -1 means one line per paragraph.
            pango_layout_set_height(layout, -1);
            pango_layout_set_ellipsize(layout, ellipsizeMode(request.mode));
            narrowEllipses(layout);
        }
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        result.size = {wholePoints(logical.width), wholePoints(logical.height)};
        // Clip mode with a limit of 50 and a text 72 wide reports 50 and cuts there. Rounding up
        // can pass the limit too: 49.2 becomes 50, and under a limit of 49.5 the size goes back to
        // 49.5.
        if (request.width >= 0 && result.size.width > request.width) {
            result.size.width = request.width;
            result.clip = CGRectMake(0, 0, request.width, result.size.height);
        }
        return result;
    }

    static LaidOutText layOutLines(PangoLayout* layout, const TextRequest& request) {
        LaidOutText result{layout, {}, {}};
        if (request.width >= 0) {
            pango_layout_set_width(layout, pangoUnits(request.width));
            pango_layout_set_wrap(layout, wrapMode(request.mode));
            pango_layout_set_alignment(layout, pangoAlignment(request.alignment));
        }
        if (request.height >= 0 && truncates(request.mode)) {
            // Pango drops the lines that do not fit but keeps at least one of each paragraph, so a
            // text with several paragraphs can still overrun the height. The loop below leaves
            // those lines out.
            pango_layout_set_height(layout, pangoUnits(request.height));
            pango_layout_set_ellipsize(layout, ellipsizeMode(request.mode));
            narrowEllipses(layout);
        }
        // Keep the lines that fit the height, and the first line even when it does not.
        PangoLayoutIter* line = pango_layout_get_iter(layout);
        int widest = 0, bottom = 0, kept = 0;
        do {
            PangoRectangle extents;
            pango_layout_iter_get_line_extents(line, nullptr, &extents);
            const int lineBottom = extents.y + extents.height;
            if (kept > 0 && request.height >= 0 && points(lineBottom) > request.height) break;
            widest = std::max(widest, extents.width);
            bottom = lineBottom;
            ++kept;
        } while (pango_layout_iter_next_line(line));
        pango_layout_iter_free(line);
        result.size = {wholePoints(widest), wholePoints(bottom)};
        // The layout still holds the lines left out of the size and would draw them, so the clip
        // has to hide them.
        const bool dropsLines = kept < pango_layout_get_line_count(layout);
        const bool clipsWidth = request.mode == UILineBreakModeClip && request.width >= 0;
        if (clipsWidth) result.size.width = std::min(result.size.width, request.width);
        if (dropsLines || clipsWidth) {
            // Ink may reach a little past the lines' boxes (slanted letters): cut only where asked.
            constexpr double kFar = 1e5;
            // With lines dropped below 30 points, the rectangle starts at -100000 and is 100030
            // high, so its lower edge falls exactly at 30. A side that needs no cut lies 100000
            // points away.
            result.clip = CGRectMake(clipsWidth ? 0 : -kFar, -kFar, clipsWidth ? request.width : 2 * kFar,
                                     kFar + (dropsLines ? points(bottom) : kFar));
        }
        return result;
    }

    static void show(const LaidOutText& text, CGContext& context, CGPoint origin) {
        cairo_t* cr = context.cairo();
        // Text is no part of a path being built; keep that path as it was.
        cairo_path_t* pathInProgress = cairo_has_current_point(cr) ? cairo_copy_path(cr) : nullptr;
        // Brackets the translation, the clip and the source colour. Cairo does not save the path
        // with this state, which is why it is copied separately.
        cairo_save(cr);
        cairo_translate(cr, origin.x, origin.y);
        if (text.clip) {
            // cairo_clip uses the whole current path, so older segments must go before the
            // rectangle is added.
            cairo_new_path(cr);
            cairo_rectangle(cr, text.clip->origin.x, text.clip->origin.y, text.clip->size.width,
                            text.clip->size.height);
            cairo_clip(cr);
        }
        const UIColor& color = context.fillColor();
        // Both alphas multiply: a half-transparent colour in a context at 0.5 paints at 0.25.
        cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * context.alpha());
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, text.layout);
        cairo_restore(cr);
        cairo_new_path(cr);
        if (pathInProgress) {
            // Comes after cairo_restore because the copied coordinates belong to the user space
            // from before the translation; appended earlier, they would be shifted by origin.
            cairo_append_path(cr, pathInProgress);
            cairo_path_destroy(pathInProgress);
        }
    }

    std::mutex lock_;
    PangoFontMap* fontMap_;
    PangoContext* context_;
    std::unordered_map<std::string, PangoFontDescription*> descriptions_;
    using Entry = std::pair<TextRequest, LaidOutText>;
    // Most recently used first. The list owns the entries and byRequest_ holds iterators into it,
    // so the two must change together.
    std::list<Entry> recent_;
    std::unordered_map<TextRequest, std::list<Entry>::iterator, TextRequestHash> byRequest_;
};

TextRequest oneLine(std::string_view text, const UIFont& font, double width, UILineBreakMode mode) {
    return {std::string(text), font, width, -1, mode, UITextAlignmentLeft, true};
}

TextRequest lines(std::string_view text, const UIFont& font, CGSize size, UILineBreakMode mode,
                  UITextAlignment alignment) {
    return {std::string(text), font, size.width, size.height, mode, alignment, false};
}

}  // namespace

CGSize sizeWithFont(std::string_view text, const UIFont& font) {
    // Builds the same request as drawAtPoint without a width, so measuring first and drawing next
    // lays the text out once. With no limit, the mode has no effect.
    return TextEngine::shared().measure(oneLine(text, font, -1, UILineBreakModeClip));
}

CGSize sizeWithFont(std::string_view text, const UIFont& font, double forWidth,
                    UILineBreakMode lineBreakMode) {
    // A negative width becomes 0, since below 0 would mean no limit in a TextRequest.
    return TextEngine::shared().measure(oneLine(text, font, std::max(0.0, forWidth), lineBreakMode));
}

CGSize sizeWithFont(std::string_view text, const UIFont& font, CGSize constrainedToSize,
                    UILineBreakMode lineBreakMode) {
    const CGSize limit{std::max(0.0, constrainedToSize.width), std::max(0.0, constrainedToSize.height)};
    // Alignment does not change the size, but it is part of the request: drawing the same text
    // centred makes a second cache entry.
    return TextEngine::shared().measure(lines(text, font, limit, lineBreakMode, UITextAlignmentLeft));
}

CGSize drawAtPoint(std::string_view text, CGPoint point, const UIFont& font) {
    return TextEngine::shared().draw(oneLine(text, font, -1, UILineBreakModeClip), point);
}

CGSize drawAtPoint(std::string_view text, CGPoint point, double forWidth, const UIFont& font,
                   UILineBreakMode lineBreakMode) {
    return TextEngine::shared().draw(oneLine(text, font, std::max(0.0, forWidth), lineBreakMode), point);
}

CGSize drawInRect(std::string_view text, const CGRect& rect, const UIFont& font,
                  UILineBreakMode lineBreakMode, UITextAlignment alignment) {
    // Standardized first, because a negative width or height would be read as no limit.
    const CGRect r = CGRectStandardize(rect);
    return TextEngine::shared().draw(lines(text, font, r.size, lineBreakMode, alignment), r.origin);
}
