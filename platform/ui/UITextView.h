#pragma once
// A scrolling, wrapping text of several lines; editable by default, in which case a tap makes it the
// first responder and the shell's typing goes in at the end, each change offered to the delegate first.
// While it is edited it scrolls to keep the end of the text in sight.
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextInput.h"

class UITextView;

// Every call is optional; the questions answer std::nullopt when not answered, which counts as yes.
class UITextViewDelegate : public UIScrollViewDelegate {
public:
    virtual std::optional<bool> textViewShouldBeginEditing(UITextView& textView) {
        (void)textView;
        return std::nullopt;
    }
    virtual void textViewDidBeginEditing(UITextView& textView) { (void)textView; }
    virtual std::optional<bool> textViewShouldEndEditing(UITextView& textView) {
        (void)textView;
        return std::nullopt;
    }
    virtual void textViewDidEndEditing(UITextView& textView) { (void)textView; }
    virtual std::optional<bool> shouldChangeTextInRange(UITextView& textView, NSRange range,
                                                        const std::string& replacementText) {
        (void)textView;
        (void)range;
        (void)replacementText;
        return std::nullopt;
    }
    // After every change the typing made; not after `setText`.
    virtual void textViewDidChange(UITextView& textView) { (void)textView; }
};

class UITextView : public UIScrollView {
public:
    // The room between the view's edges and its text.
    static constexpr double kTextInset = 8;

    explicit UITextView(const CGRect& frame = CGRectZero);

    std::string className() const override { return "UITextView"; }
    std::string visibleText() const override { return text_; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    UITextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(UITextAlignment alignment);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    UITextInputTraits& inputTraits() { return traits_; }
    void setAutocorrectionType(UITextAutocorrectionType type) { traits_.autocorrectionType = type; }
    void setKeyboardType(UIKeyboardType type) { traits_.keyboardType = type; }
    void setReturnKeyType(UIReturnKeyType type) { traits_.returnKeyType = type; }

    // Not held; also the scroll view's delegate.
    std::shared_ptr<UITextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UITextViewDelegate>& delegate);

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // A line break is a line break here: the delegate sees "\n" and may refuse it.
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

    void setFrame(const CGRect& frame) override;
    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;

private:
    void edit(const TextEdit& change);
    // The content grows with the text; while editing, the end of the text stays in sight.
    void fitContentToText();
    void scrollToEnd();

    std::string text_;
    UIFont font_ = UIFont::systemFontOfSize(12);
    UIColor textColor_ = UIColor::blackColor();
    UITextAlignment textAlignment_ = UITextAlignmentLeft;
    bool editable_ = true;
    UITextInputTraits traits_;
    std::weak_ptr<UITextViewDelegate> delegate_;
};
