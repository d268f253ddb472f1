#pragma once
// Anything that can take touches and text: views, the window and the application. A touch or a text
// that an object does not handle goes on to its next responder.
#include <memory>
#include <string>
#include <vector>

class UITouch;
class UIEvent;
using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

class UIResponder : public std::enable_shared_from_this<UIResponder> {
public:
    virtual ~UIResponder() = default;

    virtual std::shared_ptr<UIResponder> nextResponder() const { return nullptr; }

    // There is one first responder for the whole application: typed text goes to it.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<UIResponder> currentFirstResponder();
    static void resetFirstResponderForTests();

    // Unhandled touches go on to the next responder.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);

    // Text input, sent to the first responder; responders that take no text ignore it.
    virtual void insertText(const std::string& text) { (void)text; }
    virtual void deleteBackward() {}

    // The class's name, for readable dumps of the view tree and for finding views by kind.
    virtual std::string className() const { return "UIResponder"; }

protected:
    UIResponder() = default;
};
