/*
 * Runs the flash as a chain of delayed calls on the main run loop: a step sets its colour and
 * schedules the next, until step 5 puts the kept colour back. A colour is kept only while a flash
 * runs, so a restart midway does not mistake a flash colour for the label's own.
 */
#include "BlinkingUILabel.h"

#include <array>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIInterfaceLoader.h"

namespace {

constexpr double kStepSeconds = 0.1;
constexpr int kLastStep = 5;
// The flash's colours, one per step from step 1.
const std::array<UIColor, 4> kFlashColors = {UIColor::whiteColor(), UIColor::blueColor(),
                                             UIColor::greenColor(), UIColor::redColor()};
constexpr const char* kStepMessage = "blinkWithCallNumber";

// Interface files name the label by its class (the heads-up display's value labels are such labels).
const bool kRegistered = [] {
    UIInterfaceLoader::ViewClass viewClass;
    viewClass.base = "UILabel";
    viewClass.make = [] { return std::make_shared<BlinkingUILabel>(); };
    UIInterfaceLoader::shared().registerViewClass("BlinkingUILabel", std::move(viewClass));
    // The value exists only so that the registration runs during static initialisation.
    return true;
}();

}  // namespace

BlinkingUILabel::BlinkingUILabel(const CGRect& frame) : UILabel(frame) {}

BlinkingUILabel::~BlinkingUILabel() = default;

void BlinkingUILabel::setTextAndBlink(const std::string& text) {
    setText(text);
    blinkWithCallNumber(1);
}

void BlinkingUILabel::blinkWithCallNumber(int callNumber) {
    if (!initialColor_) initialColor_ = textColor();
    blinkWithCallNumberHelper(callNumber);
}

void BlinkingUILabel::blinkWithCallNumberHelper(int callNumber) {
    RunLoop& loop = RunLoop::main();
    // A flash still under way gives way to this step.
    loop.cancelPerforms(this);
    if (callNumber >= kLastStep) {
        if (initialColor_) {
            setTextColor(*initialColor_);
            // Cleared so that the next flash keeps the colour the label has by then.
            initialColor_.reset();
        }
        return;
    }
    // Step 1 takes entry 0, white, and step 4 entry 3, red; a step below 1 changes no colour but
    // still schedules the next.
    if (callNumber >= 1) setTextColor(kFlashColors[static_cast<size_t>(callNumber - 1)]);
    auto self = std::static_pointer_cast<BlinkingUILabel>(shared_from_this());
    // The closure holds the label weakly, and a step whose label has gone does nothing.
    std::weak_ptr<BlinkingUILabel> weak = self;
    loop.performAfterDelay(self, kStepMessage, kStepSeconds, [weak, callNumber] {
        if (auto label = weak.lock()) label->blinkWithCallNumber(callNumber + 1);
    });
}
