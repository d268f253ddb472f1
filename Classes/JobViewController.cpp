/*
 * Names the tab screen on construction and puts placeholder content under what the base class has
 * laid out.
 */
#include "JobViewController.h"

#include "ZPPlaceholderTab.h"

JobViewController::JobViewController() {
    nameTabScreen(*this, {"Train", "tab_bar_jobs.png", 1, "Train"});
}

double JobViewController::loadViewAndRespondWithY() {
    const double top = BasicTopLevelViewController::loadViewAndRespondWithY();
    addPlaceholderContent(*view(), top, title());
    return top;
}
