#pragma once
// A form control inside a page: laid out like a picture of a fixed size (so a value typed into it never
// moves the page), drawn plainly, and holding the state that the form submits.
// The engine's element headers need its main header first.
#include <litehtml/litehtml.h>
// clang-format off
#include <litehtml/el_image.h>
// clang-format on

#include <optional>
#include <string>
#include <vector>

#include "HTMLDocument.h"

class HTMLFormControl : public litehtml::el_image {
public:
    struct Option {
        std::string title;
        std::string value;
    };

    // The kind a tag and its "type" give, or nothing for elements that are no control of ours.
    static std::optional<HTMLControlKind> kindOf(const std::string& tag,
                                                 const litehtml::string_map& attributes);
    // The picture address under which the layout asks for a control's size.
    static std::string placeholderSource(int index);
    static std::optional<int> indexOfPlaceholder(const std::string& source);

    HTMLFormControl(const std::shared_ptr<litehtml::document>& doc, HTMLControlKind kind, int index);

    void parse_attributes() override;
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;

    // Reads the options and the initial state once the page's tree is complete.
    void takeInitialState();
    litehtml::size preferredSize();

    HTMLControlKind kind() const { return kind_; }
    std::string name() const;
    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }
    bool checked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }
    const std::vector<Option>& options() const { return options_; }
    int selected() const { return selected_; }
    void select(int option);
    bool focused() const { return focused_; }
    void setFocused(bool focused);
    // The form this control belongs to: the nearest enclosing "form" element.
    litehtml::element::ptr form() const;
    // The name and value this control adds to a submission, if it adds one.
    std::optional<std::pair<std::string, std::string>> field(const HTMLFormControl* pressed) const;

private:
    std::string displayedText() const;
    void drawFrame(cairo_t* cr, const litehtml::position& box) const;
    void drawCheckMark(cairo_t* cr, const litehtml::position& box) const;
    void drawDisclosureArrow(cairo_t* cr, const litehtml::position& box) const;
    void drawLabel(litehtml::uint_ptr hdc, const litehtml::position& box, bool centred);

    HTMLControlKind kind_;
    int index_;
    std::string value_;
    bool checked_ = false;
    bool focused_ = false;
    std::vector<Option> options_;
    int selected_ = -1;
};
