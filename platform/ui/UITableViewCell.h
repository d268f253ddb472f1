#pragma once
// One row of a table. What the row shows lives in `contentView` (a text label is made there on first
// use); behind it the selection colour shows while the row is selected or highlighted (and fades out when
// an animated deselection takes it away). The cell also shows the separator line along its bottom edge,
// the accessory at its right end and, while its table is editing, the delete control at its left end.
// Every change of state redraws.
//
// Cells are made by the table's data source and kept by the table: a cell whose row scrolls away waits
// under its reuse identifier until the data source asks for one again, then hears `prepareForReuse`.
#include <memory>
#include <string>

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

class UITableView;

enum class UITableViewCellStyle { defaultStyle };

enum class UITableViewCellAccessoryType { none, disclosureIndicator, detailDisclosureButton, checkmark };

enum class UITableViewCellSelectionStyle { none, blue, gray };

enum class UITableViewCellEditingStyle { none, deleteStyle };

class UITableViewCell : public UIView {
public:
    // The height of a row when nothing says otherwise.
    static constexpr double kDefaultRowHeight = 44;
    // How much of the right end an accessory takes from the content view.
    static constexpr double kAccessoryWidth = 30;
    // How long the selection takes to fade and the content to move when animated.
    static constexpr double kStateAnimationDuration = 0.3;
    // How far the content moves right while the table is editing, to make room for the delete control.
    static constexpr double kEditingIndent = 32;
    static constexpr double kDeleteButtonWidth = 64;
    static constexpr double kDeleteButtonHeight = 30;

    UITableViewCell(const CGRect& frame, const std::string& reuseIdentifier);
    UITableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~UITableViewCell() override;

    std::string className() const override { return "UITableViewCell"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<UIView>& contentView();
    // Made, inside the content view, by the first call.
    const std::shared_ptr<UILabel>& textLabel();

    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated);
    bool isEditing() const { return editing_; }
    void setEditing(bool editing) { setEditing(editing, false); }
    virtual void setEditing(bool editing, bool animated);
    // What the table's editing mode offers for this row; set by the table.
    UITableViewCellEditingStyle editingStyle() const { return editingStyle_; }
    // The red "Delete" button that a swipe or the delete control brings out.
    bool showingDeleteConfirmation() const { return deleteButton_ && !deleteButton_->isHidden(); }

    // Before the data source gets the cell again for another row: the cell forgets its row's states.
    virtual void prepareForReuse();

    // Marks the cell and its content for drawing again.
    void setNeedsDisplay() override;
    void setFrame(const CGRect& frame) override;
    void layoutSubviews() override;

private:
    friend class UITableView;
    friend class UITableViewCellMarks;

    void setEditingStyle(UITableViewCellEditingStyle style);
    void setShowingDeleteConfirmation(bool showing);
    void setTableView(const std::shared_ptr<UITableView>& table) { tableView_ = table; }
    // A view cannot take subviews while it is being made, so the cell's parts join it when first needed.
    void attachParts();
    bool shadesSelection() const;
    void updateSelectionShade(bool animated);
    // Where the content view goes in the cell's state.
    CGRect contentRect() const;
    void updateDetailButton();
    void deleteTapped(UIControl& sender);
    void detailTapped(UIControl& sender);
    // The accessory and the delete control, drawn over the selection colour.
    void drawMarks(CGContext& context) const;
    void drawAccessory(CGContext& context) const;
    void drawDeleteControl(CGContext& context) const;

    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    // Made on the first selection.
    std::shared_ptr<UIView> selectionShade_;
    std::shared_ptr<UIView> marks_;
    // The line along the bottom edge that parts this row from the next.
    std::shared_ptr<UIView> separator_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UIButton> detailButton_;
    std::shared_ptr<UIButton> deleteButton_;
    std::weak_ptr<UITableView> tableView_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::none;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::blue;
    UITableViewCellEditingStyle editingStyle_ = UITableViewCellEditingStyle::none;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool partsAttached_ = false;
};
