/*
 * Appends each call to the shared log as "name call", adding " animated" only for true.
 */
#include "ControllerTestSupport.h"

void LoggingScreen::loadView() {
    note("loadView");
    UIViewController::loadView();
}

void LoggingScreen::note(const std::string& call, std::optional<bool> animated) {
    std::string line = name_ + " " + call;
    if (animated) line += *animated ? " animated" : "";
    log_.push_back(line);
}
