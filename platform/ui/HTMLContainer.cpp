/*
 * Answers the callbacks of litehtml, measuring and drawing text with Pango and everything else
 * with Cairo. The engine holds fonts and drawing contexts as plain numbers, which are pointers
 * cast back here. Layout asks for fonts, widths and picture sizes; drawing then comes with the
 * same fonts and addresses and finds the cached words and pictures. Relative addresses depend on
 * baseURL_, pictures are kept in pictures_ by absolute address, and the clip stack is applied anew
 * inside the save and restore of each drawing call. Form controls are measured as pictures whose
 * placeholder source carries their index in controls_.
 */
#include "HTMLContainer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "HTMLAddress.h"
#include "HTMLFormControl.h"
#include "platform/foundation/Resources.h"
#include "platform/graphics/UIImage.h"

namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 480;

cairo_t* contextOf(litehtml::uint_ptr hdc) {
    return reinterpret_cast<cairo_t*>(hdc);
}

void setColour(cairo_t* cr, const litehtml::web_color& colour) {
    cairo_set_source_rgba(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                          colour.alpha / 255.0);
}

// "Helvetica, 'Times New Roman', serif" as Pango takes a family list: without the quotes.
std::string pangoFamilies(const char* faceName) {
    std::string families;
    for (const char* c = faceName; *c; ++c) {
        if (*c != '"' && *c != '\'') families += *c;
    }
    return families;
}

// Uses the x radii alone, so a corner is a quarter circle. The path runs clockwise from the top
// left: a box 100 x 40 at (0, 0) with radius 8 goes from (8, 0) to (92, 0), then around the centre
// (92, 8). A corner of radius 0 skips its arc, and the two lines meet there in a point.
void roundedRectangle(cairo_t* cr, const litehtml::position& box, const litehtml::border_radiuses& radius) {
    const double x = box.x, y = box.y, right = box.right(), bottom = box.bottom();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + radius.top_left_x, y);
    cairo_line_to(cr, right - radius.top_right_x, y);
    if (radius.top_right_x > 0)
        cairo_arc(cr, right - radius.top_right_x, y + radius.top_right_x, radius.top_right_x, -M_PI / 2, 0);
    cairo_line_to(cr, right, bottom - radius.bottom_right_x);
    if (radius.bottom_right_x > 0)
        cairo_arc(cr, right - radius.bottom_right_x, bottom - radius.bottom_right_x, radius.bottom_right_x, 0,
                  M_PI / 2);
    cairo_line_to(cr, x + radius.bottom_left_x, bottom);
    if (radius.bottom_left_x > 0)
        cairo_arc(cr, x + radius.bottom_left_x, bottom - radius.bottom_left_x, radius.bottom_left_x, M_PI / 2,
                  M_PI);
    cairo_line_to(cr, x, y + radius.top_left_x);
    if (radius.top_left_x > 0)
        cairo_arc(cr, x + radius.top_left_x, y + radius.top_left_x, radius.top_left_x, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The phone's bundle is one flat folder, so pages given the bundle as their base name pictures as if
// they lay beside them; ours lie in the resources' images folder, where pictures by name are found.
std::shared_ptr<UIImage> resourcePictureAt(const std::string& path) {
    // The slash keeps a sibling folder whose name merely starts the same from matching, and leaves
    // the rest as a name without a leading slash.
    const std::string resources = resourcesDirectory() + "/";
    if (path.compare(0, resources.size(), resources) != 0) return nullptr;
    return UIImage::imageNamed(path.substr(resources.size()));
}

bool isDrawn(const litehtml::border& border) {
    return border.width > 0 && border.style != litehtml::border_style_none &&
           border.style != litehtml::border_style_hidden;
}

}  // namespace

// A font with the layouts of the words drawn in it. The layout engine measures and draws word by word,
// so keeping each word's shaped layout makes what is measured exactly what is drawn, and makes a
// redraw of a page that has not changed cost no shaping at all.
struct HTMLContainer::Font {
    PangoFontDescription* description = nullptr;
    PangoAttrList* decoration = nullptr;
    PangoContext* context = nullptr;
    int ascent = 0;
    std::unordered_map<std::string, PangoLayout*> words;

    ~Font() {
        for (auto& [text, layout] : words) g_object_unref(layout);
        pango_font_description_free(description);
        pango_attr_list_unref(decoration);
    }

    PangoLayout* layoutFor(const std::string& text) {
        // The text alone is the key, so description and decoration must be complete before the
        // first call; a layout already kept is not set up again. The pointer returned stays owned
        // by words.
        auto found = words.find(text);
        if (found != words.end()) return found->second;
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, description);
        pango_layout_set_attributes(layout, decoration);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        words.emplace(text, layout);
        return layout;
    }
};

HTMLContainer::HTMLContainer(std::string baseURL) : baseURL_(std::move(baseURL)) {
    pango_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Widths must not depend on the pixel grid, or a word would measure differently from how it draws
    // once the page is scrolled by a fraction.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_, options);
    cairo_font_options_destroy(options);
}

HTMLContainer::~HTMLContainer() {
    g_object_unref(pango_);
}

// Needs to be set before pages ask for pictures: pictureFor marks an address as requested even
// while there is no request to call, and does not come back to it.
void HTMLContainer::setRemotePictureRequest(std::function<void(const std::string&)> request) {
    requestRemotePicture_ = std::move(request);
}

// url must be the absolute address handed to the request, since that is the key pictureFor looks
// up. Bytes that make no picture leave the entry as it was.
bool HTMLContainer::receivePicture(const std::string& url, const std::string& bytes) {
    auto image = UIImage::imageWithData(bytes);
    if (!image) return false;
    pictures_[url].image = std::move(image);
    return true;
}

void HTMLContainer::setViewportSize(int width, int height) {
    viewportWidth_ = width;
    viewportHeight_ = height;
}

litehtml::uint_ptr HTMLContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
    // Owned by the engine through the returned number until it calls delete_font.
    auto* font = new Font;
    font->context = pango_;
    font->description = pango_font_description_new();
    pango_font_description_set_family(font->description, pangoFamilies(faceName).c_str());
    // An absolute size is in device units, so the pixel size is not scaled again by a font
    // resolution. CSS weights such as 400 and 700 carry over below because Pango counts on the
    // same scale.
    pango_font_description_set_absolute_size(font->description, size * PANGO_SCALE);
    pango_font_description_set_weight(font->description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(
        font->description, italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    font->decoration = pango_attr_list_new();
    if (decoration & litehtml::font_decoration_underline) {
        pango_attr_list_insert(font->decoration, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
    if (decoration & litehtml::font_decoration_linethrough) {
        pango_attr_list_insert(font->decoration, pango_attr_strikethrough_new(TRUE));
    }
    // The probe comes after the decorations are in the list, since layoutFor keeps what it makes.
    // The "x" gives the x height from its ink and the line height from its logical box: a height
    // of 19 with the baseline at 15 makes a descent of 4.
    PangoLayout* probe = font->layoutFor("x");
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(probe, &ink, &logical);
    font->ascent = pango_layout_get_baseline(probe) / PANGO_SCALE;
    if (fm) {
        fm->ascent = font->ascent;
        fm->height = logical.height;
        fm->descent = logical.height - font->ascent;
        fm->x_height = ink.height;
        // Blanks are drawn for underlined text, or the line would break between words.
        fm->draw_spaces = (decoration & litehtml::font_decoration_underline) != 0;
    }
    return reinterpret_cast<litehtml::uint_ptr>(font);
}

void HTMLContainer::delete_font(litehtml::uint_ptr hFont) {
    delete reinterpret_cast<Font*>(hFont);
}

int HTMLContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    PangoRectangle logical;
    // The logical box is measured, not the ink, so blanks and the space around letters count
    // towards the width.
    pango_layout_get_pixel_extents(reinterpret_cast<Font*>(hFont)->layoutFor(text), nullptr, &logical);
    return logical.width;
}

void HTMLContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
    cairo_t* cr = contextOf(hdc);
    cairo_save(cr);
    applyClips(cr);
    setColour(cr, color);
    cairo_move_to(cr, pos.x, pos.y);
    pango_cairo_show_layout(cr, reinterpret_cast<Font*>(hFont)->layoutFor(text));
    cairo_restore(cr);
}

int HTMLContainer::pt_to_px(int pt) const {
    // There are 96 pixels and 72 points to the inch: 12 pt gives 16 px, and 10 pt gives 13.33,
    // rounded to 13.
    return static_cast<int>(std::lround(pt * 96.0 / 72.0));
}

int HTMLContainer::get_default_font_size() const {
    return kDefaultFontSize;
}

const litehtml::tchar_t* HTMLContainer::get_default_font_name() const {
    return "Helvetica";
}

void HTMLContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    cairo_t* cr = contextOf(hdc);
    cairo_save(cr);
    applyClips(cr);
    if (!marker.image.empty()) {
        if (const auto& image = pictureFor(marker.image, marker.baseurl).image) {
            cairo_set_source_surface(cr, image->cairoSurface(), marker.pos.x, marker.pos.y);
            cairo_paint(cr);
        }
        cairo_restore(cr);
        return;
    }
    setColour(cr, marker.color);
    const litehtml::position& box = marker.pos;
    switch (marker.marker_type) {
        case litehtml::list_style_type_square:
            cairo_rectangle(cr, box.x, box.y, box.width, box.height);
            cairo_fill(cr);
            break;
        case litehtml::list_style_type_circle:
            // Half a pixel less radius keeps the 1-wide stroke inside the box: for a width of 6
            // the line covers radii 2 to 3.
            cairo_arc(cr, box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0 - 0.5, 0,
                      2 * M_PI);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        default:
            cairo_arc(cr, box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

std::string HTMLContainer::absoluteAddress(const std::string& src, const char* baseurl) const {
    // The element's own base may itself be relative, so it is resolved first: page
    // "/pages/index.html", base "css/" and source "dot.png" end at "/pages/css/dot.png".
    const std::string base = baseurl && *baseurl ? resolveHTMLAddress(baseURL_, baseurl) : baseURL_;
    return resolveHTMLAddress(base, src);
}

// Tries an address once: the entry is marked before the attempt, so a missing file or a failed
// download is not tried again at each redraw. The image stays null until there is one; a remote
// one is filled in by receivePicture under the same address.
HTMLContainer::Picture& HTMLContainer::pictureFor(const std::string& src, const char* baseurl) {
    const std::string address = absoluteAddress(src, baseurl);
    Picture& picture = pictures_[address];
    if (picture.requested) return picture;
    picture.requested = true;
    if (const auto path = filePathOfURL(address)) {
        // Only our own pages (based on a folder of ours) show our files: a server's page must not make
        // the program read whatever file it names.
        if (!filePathOfURL(baseURL_)) return picture;
        const auto bytes = contentsOfFileURL(address);
        // The resources are searched only when the file cannot be read; a file that reads but does
        // not decode gives no picture.
        picture.image = bytes ? UIImage::imageWithData(*bytes) : resourcePictureAt(*path);
    } else if (requestRemotePicture_ && isNetworkAddress(address)) {
        requestRemotePicture_(address);
    }
    return picture;
}

void HTMLContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    if (HTMLFormControl::indexOfPlaceholder(src)) return;
    pictureFor(src, baseurl);
}

void HTMLContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
    if (const auto control = HTMLFormControl::indexOfPlaceholder(src)) {
        const bool known = *control >= 0 && *control < static_cast<int>(controls_.size());
        sz = known ? controls_[*control]->preferredSize() : litehtml::size();
        return;
    }
    const auto& image = pictureFor(src, baseurl).image;
    // A picture still on its way measures 0 x 0, so the page must be laid out again for it to take
    // up room.
    sz.width = image ? static_cast<int>(std::lround(image->size().width)) : 0;
    sz.height = image ? static_cast<int>(std::lround(image->size().height)) : 0;
}

void HTMLContainer::drawPicture(cairo_t* cr, const UIImage& image,
                                const litehtml::background_paint& bg) const {
    cairo_surface_t* surface = image.cairoSurface();
    const int width = image.pixelWidth(), height = image.pixelHeight();
    // A zero here would divide by zero or leave a matrix that cannot be inverted.
    if (width == 0 || height == 0 || bg.image_size.width == 0 || bg.image_size.height == 0) return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, bg.position_x, bg.position_y);
    cairo_matrix_scale(&matrix, double(bg.image_size.width) / width, double(bg.image_size.height) / height);
    // Cairo wants the map from the page to the picture, the reverse of what was built. For a
    // picture 64 wide shown 32 wide at x 10, page x 10 maps to 0 and 42 to 64.
    cairo_matrix_invert(&matrix);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_extend(pattern, bg.repeat == litehtml::background_repeat_no_repeat
                                          ? CAIRO_EXTEND_NONE
                                          : CAIRO_EXTEND_REPEAT);
    const litehtml::position& clip = bg.clip_box;
    // The pattern repeats both ways once it repeats at all, so the filled rectangle limits the
    // direction: repeat-x fills the clip's width but a single tile's height.
    switch (bg.repeat) {
        case litehtml::background_repeat_repeat:
            cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
            break;
        case litehtml::background_repeat_repeat_x:
            cairo_rectangle(cr, clip.x, bg.position_y, clip.width, bg.image_size.height);
            break;
        case litehtml::background_repeat_repeat_y:
            cairo_rectangle(cr, bg.position_x, clip.y, bg.image_size.width, clip.height);
            break;
        default:
            cairo_rectangle(cr, bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
            break;
    }
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void HTMLContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    cairo_t* cr = contextOf(hdc);
    cairo_save(cr);
    applyClips(cr);
    // The rounded clip bounds the colour and the picture alike, and the colour is painted first so
    // that it shows through the picture's transparent parts.
    roundedRectangle(cr, bg.clip_box, bg.border_radius);
    cairo_clip(cr);
    if (bg.color.alpha > 0) {
        setColour(cr, bg.color);
        cairo_paint(cr);
    }
    if (!bg.image.empty()) {
        if (const auto& image = pictureFor(bg.image, bg.baseurl.c_str()).image) drawPicture(cr, *image, bg);
    }
    cairo_restore(cr);
}

void HTMLContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool) {
    cairo_t* cr = contextOf(hdc);
    cairo_save(cr);
    applyClips(cr);
    const litehtml::position& box = draw_pos;
    struct Side {
        const litehtml::border& border;
        double x, y, width, height;
    };
    // Bottom and right sides start at the far edge less their width: a box 50 high at y 0 with a
    // bottom border of 2 has it at y 48. Left and right come last and so cover the corners. The
    // sides are plain filled rectangles, whatever the border's style or radius.
    const Side sides[] = {
        {borders.top, double(box.x), double(box.y), double(box.width), double(borders.top.width)},
        {borders.bottom, double(box.x), double(box.bottom() - borders.bottom.width), double(box.width),
         double(borders.bottom.width)},
        {borders.left, double(box.x), double(box.y), double(borders.left.width), double(box.height)},
        {borders.right, double(box.right() - borders.right.width), double(box.y), double(borders.right.width),
         double(box.height)},
    };
    for (const Side& side : sides) {
        if (!isDrawn(side.border)) continue;
        setColour(cr, side.border.color);
        cairo_rectangle(cr, side.x, side.y, side.width, side.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void HTMLContainer::set_caption(const litehtml::tchar_t* caption) {
    caption_ = caption ? caption : "";
}

void HTMLContainer::set_base_url(const litehtml::tchar_t* base_url) {
    // Resolved against the base in force, so a relative base address works; an empty one changes
    // nothing.
    if (base_url && *base_url) baseURL_ = resolveHTMLAddress(baseURL_, base_url);
}

// Links are followed by the web view's own hit test, which asks its delegate first; the engine's click
// handling stays unused.
void HTMLContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}
void HTMLContainer::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) {}
void HTMLContainer::set_cursor(const litehtml::tchar_t*) {}

void HTMLContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (text.empty()) return;
    gchar* changed = nullptr;
    switch (tt) {
        case litehtml::text_transform_uppercase:
            // The GLib calls work on whole UTF-8 characters and return a new string, which is
            // copied and freed below; its length may differ from the original.
            changed = g_utf8_strup(text.c_str(), -1);
            break;
        case litehtml::text_transform_lowercase:
            changed = g_utf8_strdown(text.c_str(), -1);
            break;
        case litehtml::text_transform_capitalize:
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            return;
        default:
            return;
    }
    text = changed;
    g_free(changed);
}

// Pages bring their styles inline; a linked style sheet is not fetched.
void HTMLContainer::import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) {}

// Each call must be matched by a del_clip. The box goes on a stack because no drawing context is
// passed here to clip; the corner radii are not kept.
void HTMLContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
    clips_.push_back(pos);
}

void HTMLContainer::del_clip() {
    if (!clips_.empty()) clips_.pop_back();
}

void HTMLContainer::applyClips(cairo_t* cr) const {
    // Each cairo_clip narrows the one before: boxes covering x 0 to 100 and 50 to 150 leave 50 to
    // 100. It also clears the path, ready for the caller's own shapes. Callers save the context
    // first and undo the clips by restoring it.
    for (const auto& clip : clips_) {
        cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
        cairo_clip(cr);
    }
}

void HTMLContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, viewportWidth_, viewportHeight_);
}

std::shared_ptr<litehtml::element> HTMLContainer::create_element(
    const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
    const std::shared_ptr<litehtml::document>& doc) {
    const auto kind = HTMLFormControl::kindOf(tag_name, attributes);
    if (!kind) return nullptr;
    // The index is taken before the push, so it equals the control's place in controls_;
    // get_image_size relies on that, and entries must keep their order.
    auto control = std::make_shared<HTMLFormControl>(doc, *kind, static_cast<int>(controls_.size()));
    controls_.push_back(control);
    return control;
}

void HTMLContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = viewportWidth_;
    media.height = viewportHeight_;
    // The device is the phone's whole screen and stays fixed, while width and height above follow
    // the viewport.
    media.device_width = kScreenWidth;
    media.device_height = kScreenHeight;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void HTMLContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "en";
    culture = "";
}
