/*
 * Keeps what the shell delivers to a view, so that a test can compare it afterwards. Touch
 * handlers feed one list in order of arrival, typing feeds both a list of keys and a running text,
 * and captions and typed text are read back through visibleText.
 */
#pragma once
// Small views for the shell's tests: one that records the touches it takes, one that shows a fixed text,
// and one that takes typing.
#include <string>
#include <vector>

#include "platform/ui/UIEvent.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

class TouchRecordingView : public UIView {
public:
    using UIView::UIView;
    std::string className() const override { return "TouchRecordingView"; }

    struct Touch {
        char phase;        // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled
        CGPoint location;  // in the view's own coordinates
    };
    std::vector<Touch> touches;

    // Joins the phases in order, so a press, two moves and a release read "bmme" and can be
    // compared as one string.
    std::string phases() const {
        std::string out;
        for (const Touch& touch : touches) out += touch.phase;
        return out;
    }

    void touchesBegan(const UITouchSet& set, UIEvent*) override { record('b', set); }
    void touchesMoved(const UITouchSet& set, UIEvent*) override { record('m', set); }
    void touchesEnded(const UITouchSet& set, UIEvent*) override { record('e', set); }
    void touchesCancelled(const UITouchSet& set, UIEvent*) override { record('c', set); }

private:
    void record(char phase, const UITouchSet& set) {
        // One entry is kept for each call, made from the set's first touch, so the set must hold
        // at least one. The location is worked out on arrival, not when the test reads it.
        touches.push_back({phase, set.front()->locationInView(this)});
    }
};

class CaptionView : public UIView {
public:
    CaptionView(const CGRect& frame, std::string text) : UIView(frame), text_(std::move(text)) {}
    std::string className() const override { return "CaptionView"; }
    std::string visibleText() const override { return text_; }

private:
    std::string text_;
};

class TypingView : public UIView {
public:
    using UIView::UIView;
    std::string className() const override { return "TypingView"; }
    std::string visibleText() const override { return text; }
    bool canBecomeFirstResponder() const override { return true; }
    // The keys record each call separately while the text accumulates: "a" then "b" gives two keys
    // and the text "ab".
    void insertText(const std::string& key) override { keys.push_back(key), text += key; }
    void deleteBackward() override {
        // pop_back on an empty string is undefined, hence the check. The keys stay untouched, so
        // typing "a" and "b" and deleting once leaves "a" in the text but both keys in the list.
        if (!text.empty()) text.pop_back();
    }

    std::string text;
    std::vector<std::string> keys;
};
