#pragma once
// A font as the views name it: a PostScript-style name ("Helvetica", "Helvetica-Bold",
// "Helvetica-Oblique") and a size in points. Fonts are plain values; the text drawing turns them into
// the desktop's fonts (Helvetica is drawn with Liberation Sans, which has its metrics).
#include <string>
#include <string_view>

class UIFont {
public:
    static UIFont systemFontOfSize(double size) { return fontWithName("Helvetica", size); }
    static UIFont boldSystemFontOfSize(double size) { return fontWithName("Helvetica-Bold", size); }
    static UIFont fontWithName(std::string_view name, double size) { return UIFont(std::string(name), size); }

    const std::string& fontName() const { return fontName_; }
    double pointSize() const { return pointSize_; }
    UIFont fontWithSize(double size) const { return UIFont(fontName_, size); }
    // The height of one line of text in this font, as the text drawing stacks lines.
    double lineHeight() const;

    // The family before the dash, then the weight and slant the part after it asks for.
    std::string familyName() const;
    bool isBold() const;
    bool isItalic() const;

    friend bool operator==(const UIFont&, const UIFont&) = default;

    // Points fontconfig at our fonts file (resources/fonts/fonts.conf, which maps Helvetica to Liberation
    // Sans) unless FONTCONFIG_FILE is set already. It must run before anything starts fontconfig; the text
    // drawing calls it itself, and other users of Pango call it before making their first font map.
    static void useApplicationFontConfiguration();

private:
    UIFont(std::string name, double size) : fontName_(std::move(name)), pointSize_(size) {}

    std::string fontName_;
    double pointSize_;
};
