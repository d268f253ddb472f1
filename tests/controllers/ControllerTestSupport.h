#pragma once
// What the controller suites share: a key window on the manual clock (from the controls' suites) and a
// screen that writes down every call it hears, in one log for the whole scenario.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ControlsTestSupport.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

using CallLog = std::vector<std::string>;

class LoggingScreen : public UIViewController {
public:
    LoggingScreen(std::string name, CallLog& log) : name_(std::move(name)), log_(log) { setTitle(name_); }

    void loadView() override;
    void viewDidLoad() override { note("viewDidLoad"); }
    void viewDidUnload() override { note("viewDidUnload"); }
    void viewWillAppear(bool animated) override { note("viewWillAppear", animated); }
    void viewDidAppear(bool animated) override { note("viewDidAppear", animated); }
    void viewWillDisappear(bool animated) override { note("viewWillDisappear", animated); }
    void viewDidDisappear(bool animated) override { note("viewDidDisappear", animated); }

    const std::string& name() const { return name_; }

private:
    void note(const std::string& call, std::optional<bool> animated = std::nullopt);

    std::string name_;
    CallLog& log_;
};

inline std::shared_ptr<LoggingScreen> screen(const std::string& name, CallLog& log) {
    return std::make_shared<LoggingScreen>(name, log);
}
