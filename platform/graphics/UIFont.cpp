/*
 * Derives family, weight and slant from the font name through one suffix table, and leaves
 * measuring to the text drawing. It also chooses the fontconfig file through the process
 * environment.
 */
#include "platform/graphics/UIFont.h"

#include <cstdlib>

#include "platform/foundation/Resources.h"
#include "platform/graphics/UIStringDrawing.h"

namespace {

struct StyleSuffix {
    std::string_view suffix;
    bool bold;
    bool italic;
};

// What the part of a font name after the dash says about its weight and slant.
constexpr StyleSuffix kStyleSuffixes[] = {
    {"Bold", true, false},       {"Oblique", false, true},   {"Italic", false, true},
    {"BoldOblique", true, true}, {"BoldItalic", true, true}, {"Roman", false, false},
    {"Regular", false, false},   {"Medium", false, false},
};

// Matching is exact and case-sensitive on the text after the last dash. The result points into the
// static table, or is nullptr when there is no dash or the suffix is unknown.
const StyleSuffix* styleOf(std::string_view fontName) {
    const size_t dash = fontName.rfind('-');
    if (dash == std::string_view::npos) return nullptr;
    const std::string_view suffix = fontName.substr(dash + 1);
    for (const auto& style : kStyleSuffixes)
        if (style.suffix == suffix) return &style;
    return nullptr;
}

}  // namespace

std::string UIFont::familyName() const {
    // An unrecognised suffix stays part of the family: "Helvetica-Bold" gives "Helvetica", but
    // "Helvetica-Foo" stays whole.
    if (!styleOf(fontName_)) return fontName_;
    return fontName_.substr(0, fontName_.rfind('-'));
}

bool UIFont::isBold() const {
    const StyleSuffix* style = styleOf(fontName_);
    return style && style->bold;
}

bool UIFont::isItalic() const {
    const StyleSuffix* style = styleOf(fontName_);
    return style && style->italic;
}

double UIFont::lineHeight() const {
    return sizeWithFont("", *this).height;
}

void UIFont::useApplicationFontConfiguration() {
    if (std::getenv("FONTCONFIG_FILE")) return;
    const std::string file = resourcesDirectory() + "/fonts/fonts.conf";
    setenv("FONTCONFIG_FILE", file.c_str(), 0);
}
