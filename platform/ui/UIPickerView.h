#pragma once
// The phone's spinning wheels: one wheel per component, its rows from the data source, their titles
// and widths from the delegate, the chosen row of each wheel under a band across the middle. A finger
// turns a wheel (it settles on the nearest row) or taps a row to bring it under the band; either way
// the delegate hears of a new choice. Choosing by code tells no one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIPickerView;

class UIPickerViewDataSource {
public:
    virtual ~UIPickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(UIPickerView& pickerView) = 0;
    virtual int numberOfRowsInComponent(UIPickerView& pickerView, int component) = 0;
};

// Every call is optional; the questions answer std::nullopt when not answered.
class UIPickerViewDelegate {
public:
    virtual ~UIPickerViewDelegate() = default;
    virtual std::optional<std::string> titleForRow(UIPickerView& pickerView, int row, int component) {
        (void)pickerView;
        (void)row;
        (void)component;
        return std::nullopt;
    }
    virtual std::optional<double> widthForComponent(UIPickerView& pickerView, int component) {
        (void)pickerView;
        (void)component;
        return std::nullopt;
    }
    virtual void didSelectRow(UIPickerView& pickerView, int row, int component) {
        (void)pickerView;
        (void)row;
        (void)component;
    }
};

class UIPickerView : public UIView {
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kStandardHeight = 216;

    explicit UIPickerView(const CGRect& frame = CGRectMake(0, 0, 320, kStandardHeight));

    std::string className() const override { return "UIPickerView"; }

    // Neither is held.
    std::shared_ptr<UIPickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<UIPickerViewDataSource>& source);
    std::shared_ptr<UIPickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIPickerViewDelegate>& delegate);
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows);

    int numberOfComponents();
    int numberOfRowsInComponent(int component);
    // Asks the data source again; a chosen row past the new last row becomes the last row.
    void reloadAllComponents();
    void reloadComponent(int component);
    // Rows outside the wheel are held at its ends.
    void selectRow(int row, int component, bool animated);
    // -1 for a component with no rows or none at all.
    int selectedRowInComponent(int component) const;

    // Where a component's wheel lies across the picker.
    CGRect rectForComponent(int component);
    // Where a row lies now, in the picker's coordinates (it may be outside the picker).
    CGRect rectForRow(int row, int component);

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void drawRect(const CGRect& rect) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = -1;
    };
    const std::vector<Wheel>& wheels();
    void refreshWheel(size_t component);
    std::vector<double> componentWidths();
    int componentAt(CGPoint point);
    // Chooses a row as a finger does: held at the ends, told to the delegate when it changed.
    void chooseByTouch(int component, int row);
    double bandTop() const;
    std::string titleOf(int row, int component);
    void drawWheel(int component);

    std::weak_ptr<UIPickerViewDataSource> dataSource_;
    std::weak_ptr<UIPickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    std::vector<Wheel> wheels_;
    bool loaded_ = false;

    int touchedComponent_ = -1;
    double touchStartY_ = 0;
    double dragOffset_ = 0;
    bool dragging_ = false;
};
