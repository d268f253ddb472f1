/*
 * Makes the one screen on first use; all callers share its scale.
 */
#include "platform/ui/UIScreen.h"

UIScreen& UIScreen::mainScreen() {
    static UIScreen screen;
    return screen;
}
