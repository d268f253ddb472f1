// Text entry as a player does it: a tap, typing and the delete key through the window, the return key;
// and what the owner's delegate hears and decides on the way.
#include "platform/ui/UITextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "platform/foundation/Conversions.h"
#include "platform/ui/UITextView.h"

namespace {

// Written as location+length, so "2+0" is an insertion at 2 and "2+1" replaces one unit there.
std::string rangeText(NSRange range) {
    return std::to_string(range.location) + "+" + std::to_string(range.length);
}

// The sign-in screen's kind of delegate: at most `limit` characters, return closes the keyboard.
class FieldWatcher : public UITextFieldDelegate {
public:
    std::optional<bool> textFieldShouldBeginEditing(UITextField&) override {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(UITextField&) override { calls.push_back("didBegin"); }
    void textFieldDidEndEditing(UITextField&) override { calls.push_back("didEnd"); }
    std::optional<bool> shouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                      const std::string& replacement) override {
        calls.push_back("change " + rangeText(range) + " '" + replacement + "'");
        // NSRange counts UTF-16 units, so the lengths must too. With "ab" in the field and a limit
        // of 3, typing "cd" gives 2 - 0 + 2 = 4 and is refused.
        return utf16Length(field.text()) - range.length + utf16Length(replacement) <= limit;
    }
    std::optional<bool> textFieldShouldReturn(UITextField& field) override {
        calls.push_back("shouldReturn");
        // Gives up the focus from inside the callback, which is why "didEnd" follows
        // "shouldReturn" in the log.
        field.resignFirstResponder();
        return true;
    }
    std::vector<std::string> calls;
    bool allowBegin = true;
    size_t limit = 100;
};

class TextFieldTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        field->setBorderStyle(UITextBorderStyle::roundedRect);
        field->setDelegate(watcher);
        window->addSubview(field);
    }
    std::shared_ptr<UITextField> field = std::make_shared<UITextField>(CGRectMake(20, 100, 280, 31));
    std::shared_ptr<FieldWatcher> watcher = std::make_shared<FieldWatcher>();
};

TEST_F(TextFieldTest, ATapThenTypingThenReturnGoesThroughTheDelegateInOrder) {
    // The field covers x 20 to 300 and y 100 to 131, so this point lies on it.
    tap(CGPointMake(100, 115));
    EXPECT_TRUE(field->isFirstResponder());
    // The é takes two bytes in the string but one UTF-16 unit, so the next insertion is offered at
    // 2, not 3. A delete later removes it whole, as "1+1".
    window->sendText("Pé");
    window->sendText("t");
    window->sendDeleteBackward();
    window->sendDeleteBackward();
    // A newline sent alone is the return key: it asks shouldReturn and is not offered as a change.
    window->sendText("\n");
    EXPECT_EQ(field->text(), "P");
    EXPECT_FALSE(field->isFirstResponder());
    const std::vector<std::string> expected{
        "shouldBegin",   "didBegin",      "change 0+0 'Pé'", "change 2+0 't'",
        "change 2+1 ''", "change 1+1 ''", "shouldReturn",    "didEnd",
    };
    EXPECT_EQ(watcher->calls, expected);
}

TEST_F(TextFieldTest, TheDelegateMayRefuseAChangeOrTheFocus) {
    watcher->limit = 3;
    tap(CGPointMake(100, 115));
    window->sendText("ab");
    // A refused change is dropped whole, not cut down to the part that fits. The single "c" then
    // still has room, and "d" would be the fourth character.
    window->sendText("cd");
    window->sendText("c");
    window->sendText("d");
    EXPECT_EQ(field->text(), "abc");

    // The focus has to go first, so that the next tap asks the delegate again and meets the
    // refusal.
    field->resignFirstResponder();
    watcher->allowBegin = false;
    tap(CGPointMake(100, 115));
    EXPECT_FALSE(field->isFirstResponder());
    // With no field focused, typed text changes nothing.
    window->sendText("x");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(TextFieldTest, ADisabledFieldTakesNoTapAndTextSetByCodeAsksNoOne) {
    field->setEnabled(false);
    tap(CGPointMake(100, 115));
    EXPECT_FALSE(field->isFirstResponder());
    // Text set by code skips the delegate and works on a disabled field as well. The empty log
    // covers this and the tap before it.
    field->setText("set by code");
    EXPECT_EQ(field->text(), "set by code");
    EXPECT_TRUE(watcher->calls.empty());
}

TEST_F(TextFieldTest, ADelegateGoneAwayLeavesTheFieldWorking) {
    // The fixture lets go of its watcher before the tap, so editing must start and go on without
    // it.
    watcher.reset();
    tap(CGPointMake(100, 115));
    window->sendText("still here\n");
    // A newline inside a longer text is not the return key. The field holds one line, so it
    // becomes a space.
    EXPECT_EQ(field->text(), "still here ");
}

class ViewWatcher : public UITextViewDelegate {
public:
    // The feedback screen's rule: the return key closes the keyboard instead of starting a line.
    std::optional<bool> shouldChangeTextInRange(UITextView& view, NSRange range,
                                                const std::string& text) override {
        // Logged before the decision, so a refused change appears too.
        calls.push_back("change " + rangeText(range) + " '" + text + "'");
        if (text != "\n") return true;
        view.resignFirstResponder();
        // Refusing keeps the newline out of the text, and no didChange follows.
        return false;
    }
    void textViewDidChange(UITextView& view) override { calls.push_back("didChange " + view.text()); }
    std::vector<std::string> calls;
};

TEST_F(WindowTest, ATextViewOffersEachChangeAndReportsTheOnesItMade) {
    auto view = std::make_shared<UITextView>(CGRectMake(10, 50, 300, 60));
    auto watcher = std::make_shared<ViewWatcher>();
    view->setDelegate(watcher);
    window->addSubview(view);
    // Set by code, so it leaves no entry in the log. The caret stands after it, which puts the "!"
    // at 2.
    view->setText("Hi");
    tap(CGPointMake(100, 70));
    ASSERT_TRUE(view->isFirstResponder());
    window->sendText("!");
    window->sendText("\n");
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_EQ(view->text(), "Hi!");
    // The last entry is the refused newline with no didChange after it, though the view lost focus
    // during that call.
    EXPECT_EQ(watcher->calls,
              (std::vector<std::string>{"change 2+0 '!'", "didChange Hi!", "change 3+0 '\n'"}));
}

TEST_F(WindowTest, ATextViewBeingEditedKeepsTheEndOfALongTextInSight) {
    auto view = std::make_shared<UITextView>(CGRectMake(10, 50, 300, 60));
    window->addSubview(view);
    view->becomeFirstResponder();
    // No delegate is set here, so each newline goes in and starts a line.
    for (int line = 0; line < 10; ++line) window->sendText("another line\n");
    // Shows that the text really overflows the 60 point high view; otherwise the offset check
    // would prove little. The bottom of the content sits at its height less 60.
    EXPECT_GT(view->contentSize().height, 100);
    EXPECT_EQ(view->contentOffset().y, view->contentSize().height - 60);

    // Turning editing off must also give up the focus, so later typing no longer reaches the view.
    view->setEditable(false);
    EXPECT_FALSE(view->isFirstResponder());
    window->sendText("ignored");
    EXPECT_EQ(view->text().find("ignored"), std::string::npos);
}

}  // namespace
