#pragma once
// A one-line text entry: a tap makes it the first responder, typing from the shell goes in at the end
// (the delegate may refuse each change), and the return key asks the delegate what to do. It shows its
// placeholder in grey while empty, its border in one of the platform's styles, and a caret while it
// takes the typing.
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UITextInput.h"

class UITextField;

enum class UITextBorderStyle { none, line, bezel, roundedRect };

// Every call is optional. The questions answer std::nullopt when not answered, which the field takes
// as yes.
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual std::optional<bool> textFieldShouldBeginEditing(UITextField& textField) {
        (void)textField;
        return std::nullopt;
    }
    virtual void textFieldDidBeginEditing(UITextField& textField) { (void)textField; }
    virtual std::optional<bool> textFieldShouldEndEditing(UITextField& textField) {
        (void)textField;
        return std::nullopt;
    }
    virtual void textFieldDidEndEditing(UITextField& textField) { (void)textField; }
    virtual std::optional<bool> shouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                              const std::string& replacementString) {
        (void)textField;
        (void)range;
        (void)replacementString;
        return std::nullopt;
    }
    virtual std::optional<bool> textFieldShouldReturn(UITextField& textField) {
        (void)textField;
        return std::nullopt;
    }
};

class UITextField : public UIControl {
public:
    explicit UITextField(const CGRect& frame = CGRectZero);

    std::string className() const override { return "UITextField"; }
    // The text, or the grey placeholder while there is none.
    std::string visibleText() const override { return text_.empty() ? placeholder_ : text_; }

    const std::string& text() const { return text_; }
    // Set by code: the delegate is not asked.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    UITextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(UITextBorderStyle style);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    UITextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(UITextAlignment alignment);
    UITextInputTraits& inputTraits() { return traits_; }
    const UITextInputTraits& inputTraits() const { return traits_; }
    void setKeyboardType(UIKeyboardType type) { traits_.keyboardType = type; }
    void setReturnKeyType(UIReturnKeyType type) { traits_.returnKeyType = type; }
    void setAutocorrectionType(UITextAutocorrectionType type) { traits_.autocorrectionType = type; }

    // Not held.
    std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UITextFieldDelegate>& delegate) { delegate_ = delegate; }
    bool isEditing() const { return isFirstResponder(); }

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // A line break is the return key.
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

    // Where the text goes inside the border.
    CGRect textRectForBounds(const CGRect& bounds) const;
    void drawRect(const CGRect& rect) override;

private:
    void pressReturn();
    void edit(const TextEdit& change);
    void drawBorder(const CGRect& rect);

    std::string text_;
    std::string placeholder_;
    UITextBorderStyle borderStyle_ = UITextBorderStyle::none;
    UIColor textColor_ = UIColor::blackColor();
    UIFont font_ = UIFont::systemFontOfSize(12);
    UITextAlignment textAlignment_ = UITextAlignmentLeft;
    UITextInputTraits traits_;
    std::weak_ptr<UITextFieldDelegate> delegate_;
};
