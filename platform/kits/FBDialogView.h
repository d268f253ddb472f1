#pragma once
// What the kit's dialogs share: they cover the whole client in the key window over a dimmed backdrop,
// in Facebook's frame (a grey ring, the blue title bar with the dialog's title, a white page), and stay
// there, held by the window, until they are dismissed. A dialog shown where there is no window does
// nothing.
#include <memory>
#include <string>

#include "platform/kits/FacebookKit.h"
#include "platform/ui/UIView.h"

class UILabel;

class FBDialogView : public UIView, public FBDialog {
public:
    static constexpr double kTitleBarHeight = 30;
    static constexpr double kRing = 10;
    static constexpr double kPanelWidth = 300;

    std::string className() const override { return "FBDialogView"; }
    const std::string& title() const { return title_; }

    void show() override;
    void dismiss();
    bool isShowing() const { return superview() != nullptr; }

    void drawRect(const CGRect& rect) override;

protected:
    // `pageHeight`: the white page below the title bar, in points.
    FBDialogView(std::string title, double pageHeight);

    // Where the dialog's own content goes, in the dialog's coordinates, and room at the title bar's
    // right end for a button.
    CGRect pageRect() const;
    CGRect titleBarButtonRect(double width) const;
    // Once, when the dialog first takes its place on screen.
    virtual void layOutPage() = 0;

private:
    CGRect panelRect() const;

    std::string title_;
    double pageHeight_;
    std::shared_ptr<UILabel> titleLabel_;
    bool laidOut_ = false;
};
