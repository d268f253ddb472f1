#pragma once
// The thin dark frame a picture view draws around its loaded picture. It lies over the picture at the
// picture's own size; half of its line falls outside its edge.
#include "platform/ui/UIView.h"

class BorderView : public UIView {
public:
    explicit BorderView(const CGRect& frame);

    std::string className() const override { return "BorderView"; }

    void drawRect(const CGRect& rect) override;
};
