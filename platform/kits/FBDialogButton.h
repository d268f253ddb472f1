#pragma once
// A button in the kit's look: its rounded two-tone shape drawn beneath the title, deeper while pressed.
#include <memory>
#include <string>

#include "platform/kits/FBLook.h"
#include "platform/ui/UIButton.h"

class FBDialogButton : public UIButton {
public:
    explicit FBDialogButton(FBButtonLook look = FBButtonLook::confirm, const CGRect& frame = CGRectZero);
    static std::shared_ptr<FBDialogButton> create(const std::string& title, FBButtonLook look,
                                                  const CGRect& frame);

    std::string className() const override { return "FBDialogButton"; }
    FBButtonLook look() const { return look_; }
    void setLook(FBButtonLook look);

    void drawRect(const CGRect& rect) override;

private:
    void useTitleColoursOfLook();

    FBButtonLook look_;
};
