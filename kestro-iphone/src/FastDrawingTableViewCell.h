#pragma once
// The base of every hand-drawn list row: the row draws its whole content (texts, pictures, picture
// buttons) in one drawing call on one surface, instead of holding a subview per part, which keeps
// scrolling a long list cheap.
//
// The surface lies directly in the cell, above the selection colour and below the accessory and the
// delete control, and covers the cell less its bottom point, where the separator line shows. A row that
// wants the selection colour to show fills its background with the clear colour while it is selected.
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class FastDrawingTableViewCell : public UITableViewCell {
public:
    // The rows' factory methods pass a zero rectangle: the table gives the row its frame.
    FastDrawingTableViewCell(const CGRect& frame, const std::string& reuseIdentifier);
    ~FastDrawingTableViewCell() override;

    std::string className() const override { return "FastDrawingTableViewCell"; }

    // Draws the row into the current context, in the row's own coordinates; called whenever the surface
    // draws. Rows read `isSelected` and `isEditing` here. A row derived from another calls its base's
    // version first and then adds to it.
    virtual void drawContentView(const CGRect& rect);

    // Marks the row and its surface for drawing again: rows call it whenever their data, a picture or
    // the editing mode changes, and selection, highlighting and editing call it too.
    void setNeedsDisplay() override;
    void setFrame(const CGRect& frame) override;
    void layoutSubviews() override;

    // The one view the row draws on.
    const std::shared_ptr<UIView>& drawingSurface() const { return surface_; }

private:
    // A view cannot take subviews while it is being made, so the surface joins the cell when the cell is
    // first placed or laid out.
    void placeDrawingSurface();

    std::shared_ptr<UIView> surface_;
};
