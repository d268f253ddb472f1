/*
 * Makes input and select elements into boxes that litehtml places like pictures and that paint
 * themselves with Cairo. The kind is chosen from tag and attributes; a made-up picture source then
 * carries the control's index, which lets a request for a picture's size be matched to a control
 * and its preferred size. Once the page is parsed, takeInitialState copies the attributes into
 * value_, checked_, options_ and selected_. From then on, drawing and form submission work from
 * that state, which the user's input changes, and not from the markup.
 */
#include "HTMLFormControl.h"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace {

// Followed by the control's index, as in x-form-control:3, so that a control's source can be told
// from the address of a real picture.
const char kPlaceholderScheme[] = "x-form-control:";

// Sizes in points of the plain controls; a page's own width or height still wins.
constexpr int kTextFieldWidth = 150;
constexpr int kCheckboxSide = 13;
constexpr int kVerticalPadding = 4;
constexpr int kHorizontalPadding = 6;
constexpr int kArrowSpace = 18;

// The parameter is unsigned char because tolower is undefined for negative values, which bytes of
// non-ASCII text can be where char is signed.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A missing attribute and an empty one both give an empty string; where the difference matters,
// the code tests get_attr for null.
std::string attribute(const litehtml::string_map& attributes, const char* name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

std::string textOf(const litehtml::element::ptr& element) {
    litehtml::tstring text;
    element->get_text(text);
    litehtml::trim(text);
    return text;
}

litehtml::size sizeOf(int width, int height) {
    litehtml::size size;
    size.width = width;
    size.height = height;
    return size;
}

void setColour(cairo_t* cr, double grey) {
    cairo_set_source_rgb(cr, grey, grey, grey);
}

}  // namespace

// Gives nothing for other tags and for input types outside the table, such as radio. Tag and type
// are matched in any case.
std::optional<HTMLControlKind> HTMLFormControl::kindOf(const std::string& tag,
                                                       const litehtml::string_map& attributes) {
    if (lowered(tag) == "select") return HTMLControlKind::Select;
    if (lowered(tag) != "input") return std::nullopt;
    // The empty key makes an input without a type attribute a text field.
    static const std::map<std::string, HTMLControlKind> kInputTypes{
        {"", HTMLControlKind::Text},         {"text", HTMLControlKind::Text},
        {"email", HTMLControlKind::Text},    {"password", HTMLControlKind::Password},
        {"hidden", HTMLControlKind::Hidden}, {"checkbox", HTMLControlKind::Checkbox},
        {"submit", HTMLControlKind::Submit},
    };
    const auto found = kInputTypes.find(lowered(attribute(attributes, "type")));
    if (found == kInputTypes.end()) return std::nullopt;
    return found->second;
}

std::string HTMLFormControl::placeholderSource(int index) {
    return kPlaceholderScheme + std::to_string(index);
}

// Reverses placeholderSource. The whole remainder has to be a number: x-form-control:12 gives 12,
// while x-form-control:12a and the bare scheme give nothing. The number is not compared with how
// many controls exist.
std::optional<int> HTMLFormControl::indexOfPlaceholder(const std::string& source) {
    const std::string scheme = kPlaceholderScheme;
    if (source.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
    int index = -1;
    const char* digits = source.data() + scheme.size();
    const auto [end, error] = std::from_chars(digits, source.data() + source.size(), index);
    if (error != std::errc() || end != source.data() + source.size()) return std::nullopt;
    return index;
}

HTMLFormControl::HTMLFormControl(const std::shared_ptr<litehtml::document>& doc, HTMLControlKind kind,
                                 int index)
    : litehtml::el_image(doc), kind_(kind), index_(index) {}

void HTMLFormControl::parse_attributes() {
    // The layout sizes a picture by asking for its source: this one names the control.
    set_attr("src", placeholderSource(index_).c_str());
    // Has to follow the line above, because the base class reads src here. A src written in the
    // page is replaced.
    litehtml::el_image::parse_attributes();
}

// Meant to run once, after parsing: a second call would append the options again and discard what
// the user has entered.
void HTMLFormControl::takeInitialState() {
    value_ = get_attr("value", "");
    // Presence alone counts, so checked="" and even checked="false" tick the box.
    checked_ = get_attr("checked") != nullptr;
    // The default label is for a missing value attribute; an explicit value="" leaves the button
    // blank.
    if (kind_ == HTMLControlKind::Submit && get_attr("value") == nullptr) value_ = "Submit";
    if (kind_ != HTMLControlKind::Select) return;
    for (size_t i = 0; i < get_children_count(); ++i) {
        const auto child = get_child(static_cast<int>(i));
        if (lowered(child->get_tagName()) != "option") continue;
        Option option{textOf(child), {}};
        // An option without a value attribute submits its visible title.
        option.value = child->get_attr("value", option.title.c_str());
        // The first option is taken as a default, and a later one marked selected replaces it. For
        // A, B (selected), C the index goes 0, 1 and stays 1; of several marked options the last
        // wins. The size is read before the push, so it is the index this option is about to get.
        if (child->get_attr("selected") != nullptr || selected_ < 0)
            selected_ = static_cast<int>(options_.size());
        options_.push_back(std::move(option));
    }
}

std::string HTMLFormControl::name() const {
    return get_attr("name", "");
}

// An index out of range leaves the selection as it was, which keeps selected_ usable as an index
// into options_.
void HTMLFormControl::select(int option) {
    if (option >= 0 && option < static_cast<int>(options_.size())) selected_ = option;
}

litehtml::element::ptr HTMLFormControl::form() const {
    for (auto element = parent(); element; element = element->parent()) {
        if (lowered(element->get_tagName()) == "form") return element;
    }
    return nullptr;
}

// Returns the name and value this control adds to a request, or nothing if it takes no part. A
// control without a name is left out, whatever its kind.
std::optional<std::pair<std::string, std::string>> HTMLFormControl::field(
    const HTMLFormControl* pressed) const {
    const std::string fieldName = name();
    if (fieldName.empty()) return std::nullopt;
    switch (kind_) {
        case HTMLControlKind::Checkbox:
            if (!checked_) return std::nullopt;
            // A ticked box without a value attribute sends "on". With value="" it sends an empty
            // string, and a value set later is sent as it is.
            return std::pair{fieldName,
                             value_.empty() && get_attr("value") == nullptr ? std::string("on") : value_};
        case HTMLControlKind::Select:
            if (selected_ < 0) return std::nullopt;
            return std::pair{fieldName, options_[selected_].value};
        case HTMLControlKind::Submit:
            // A form may have several submit buttons, and the one that was pressed is the one that
            // sends its name.
            if (pressed != this) return std::nullopt;
            return std::pair{fieldName, value_};
        default:
            return std::pair{fieldName, value_};
    }
}

std::string HTMLFormControl::displayedText() const {
    switch (kind_) {
        case HTMLControlKind::Password: {
            // A password never shows, only how many characters it has.
            std::string dots;
            for (unsigned char c : value_) {
                // Counts characters, not bytes, by skipping UTF-8 continuation bytes, whose top
                // two bits are 10. "né" is the three bytes 6E C3 A9; A9 is skipped, so two dots
                // appear.
                if ((c & 0xC0) != 0x80) dots += "\u2022";
            }
            return dots;
        }
        case HTMLControlKind::Select:
            return selected_ < 0 ? std::string() : options_[selected_].title;
        case HTMLControlKind::Checkbox:
        case HTMLControlKind::Hidden:
            return {};
        default:
            return value_;
    }
}

// The size depends on the font and, for selects and buttons, on the text. A select is as wide as
// its longest title, so choosing another option does not change its box: a title 60 wide gives 60
// + 12 + 18 = 90. A button label 40 wide gives 40 + 24 = 64.
litehtml::size HTMLFormControl::preferredSize() {
    litehtml::font_metrics metrics;
    const litehtml::uint_ptr font = get_font(&metrics);
    auto* container = get_document()->container();
    const int lineHeight = metrics.height + 2 * kVerticalPadding;
    switch (kind_) {
        case HTMLControlKind::Checkbox:
            return sizeOf(kCheckboxSide, kCheckboxSide);
        case HTMLControlKind::Hidden:
            return sizeOf(0, 0);
        case HTMLControlKind::Select: {
            int widest = 0;
            for (const auto& option : options_) {
                widest = std::max(widest, container->text_width(option.title.c_str(), font));
            }
            return sizeOf(widest + 2 * kHorizontalPadding + kArrowSpace, lineHeight);
        }
        case HTMLControlKind::Submit:
            return sizeOf(container->text_width(value_.c_str(), font) + 4 * kHorizontalPadding, lineHeight);
        default:
            return sizeOf(kTextFieldWidth, lineHeight);
    }
}

void HTMLFormControl::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position*) {
    if (kind_ == HTMLControlKind::Hidden) return;
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    // m_pos is relative to the parent, and x and y bring it into the coordinates of the drawing.
    // The copy keeps the stored layout position unchanged.
    litehtml::position box = m_pos;
    box.x += x;
    box.y += y;
    cairo_save(cr);
    drawFrame(cr, box);
    if (kind_ == HTMLControlKind::Checkbox && checked_) drawCheckMark(cr, box);
    if (kind_ == HTMLControlKind::Select) drawDisclosureArrow(cr, box);
    cairo_restore(cr);
    // A checkbox is excluded even though its text is empty, because drawLabel would still paint a
    // caret while it has the focus.
    if (kind_ != HTMLControlKind::Checkbox) drawLabel(hdc, box, kind_ == HTMLControlKind::Submit);
}

void HTMLFormControl::setFocused(bool focused) {
    focused_ = focused;
}

void HTMLFormControl::drawFrame(cairo_t* cr, const litehtml::position& box) const {
    const bool button = kind_ == HTMLControlKind::Submit || kind_ == HTMLControlKind::Select;
    const double radius = button ? 4 : 1;
    // The half-point inset puts a line of width 1 on whole pixels: a box from 10 to 110 is stroked
    // along 10.5 and 109.5 and so covers exactly 10 to 110.
    const double x = box.x + 0.5, y = box.y + 0.5, w = box.width - 1.0, h = box.height - 1.0;
    // Without a fresh sub-path, Cairo would draw a line from any current point to the first arc.
    // The four corner arcs run clockwise from the top right, and Cairo joins them with the
    // straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    setColour(cr, button ? 0.92 : 1.0);
    // Keeps the path, which the stroke at the end uses again.
    cairo_fill_preserve(cr);
    // The field that typing goes to says so with a blue frame.
    if (focused_) {
        cairo_set_source_rgb(cr, 0.2, 0.45, 0.9);
        cairo_set_line_width(cr, 2);
    } else {
        setColour(cr, 0.45);
        cairo_set_line_width(cr, 1);
    }
    cairo_stroke(cr);
}

// The points are fractions of the box, so the mark scales when the page gives the checkbox another
// size.
void HTMLFormControl::drawCheckMark(cairo_t* cr, const litehtml::position& box) const {
    cairo_move_to(cr, box.x + box.width * 0.2, box.y + box.height * 0.5);
    cairo_line_to(cr, box.x + box.width * 0.42, box.y + box.height * 0.75);
    cairo_line_to(cr, box.x + box.width * 0.8, box.y + box.height * 0.22);
    setColour(cr, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void HTMLFormControl::drawDisclosureArrow(cairo_t* cr, const litehtml::position& box) const {
    // The arrow sits in the space that preferredSize adds on the right. With a right edge at 100
    // its centre is at 89, and it spans 85 to 93.
    const double centreX = box.right() - kArrowSpace / 2.0 - 2, centreY = box.y + box.height / 2.0;
    cairo_move_to(cr, centreX - 4, centreY - 2);
    cairo_line_to(cr, centreX + 4, centreY - 2);
    cairo_line_to(cr, centreX, centreY + 3);
    cairo_close_path(cr);
    setColour(cr, 0.25);
    cairo_fill(cr);
}

void HTMLFormControl::drawLabel(litehtml::uint_ptr hdc, const litehtml::position& box, bool centred) {
    const std::string text = displayedText();
    // An empty field with the focus goes on, because its caret still has to be drawn.
    if (text.empty() && !focused_) return;
    litehtml::font_metrics metrics;
    const litehtml::uint_ptr font = get_font(&metrics);
    auto* container = get_document()->container();
    const int width = text.empty() ? 0 : container->text_width(text.c_str(), font);
    // With the focus, the left edge moves so that the end of long text stays visible. In a box
    // from 0 to 150, text 200 wide starts at min(6, 150 - 6 - 200) = -56 and ends at 144; text 40
    // wide stays at 6.
    int left = centred ? box.x + (box.width - width) / 2 : box.x + kHorizontalPadding;
    // Text longer than the field is cut at its inner edges; while typing, the end of it shows.
    if (focused_) left = std::min(left, box.right() - kHorizontalPadding - width);
    const litehtml::position textBox(left, box.y + (box.height - metrics.height) / 2, width, metrics.height);
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    // The clip is wider than the text padding, which leaves room for the caret: in that example it
    // is drawn from 145 to 146, and the clip ends at 148.
    cairo_rectangle(cr, box.x + 2, box.y, box.width - 4, box.height);
    cairo_clip(cr);
    // Takes the page's text colour, inherited from the elements around the control, or black if
    // none is set.
    const litehtml::web_color colour = get_color("color", true, litehtml::web_color(0, 0, 0));
    if (!text.empty()) container->draw_text(hdc, text.c_str(), font, colour, textBox);
    if (focused_) {
        cairo_rectangle(cr, textBox.right() + 1, textBox.y, 1, textBox.height);
        cairo_set_source_rgb(cr, 0.2, 0.45, 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}
