/*
 * Shows a placeholder on the home tab and counts news in the tab's badge. The badge text is itself
 * the counter: increaseBadgeValue() reads it back and adds to it, and handleSelected() removes it.
 */
#include "HomeViewController.h"

#include "SoundManager.h"
#include "ZPPlaceholderTab.h"
#include "platform/foundation/Conversions.h"

HomeViewController::HomeViewController() {
    nameTabScreen(*this, {"My Pet", "tab_bar_home.png", 0, "My Pet"});
}

double HomeViewController::loadViewAndRespondWithY() {
    const double top = BasicTopLevelViewController::loadViewAndRespondWithY();
    addPlaceholderContent(*view(), top, title());
    return top;
}

void HomeViewController::handleSelected() {
    tabBarItem()->setBadgeValue(std::nullopt);
}

// The feed itself comes with the home screen; until then the badge alone tells of the news.
void HomeViewController::addNewsFeedItemToTop(const std::shared_ptr<NewsfeedItem>&) {}

void HomeViewController::increaseBadgeValue(int count) {
    SoundManager::sharedManager().playSoundWithType("popup", true);
    const auto& badge = tabBarItem()->badgeValue();
    // No badge counts as 0; a badge of "3" with a count of 2 becomes "5".
    const int shown = badge ? intValue(*badge) : 0;
    tabBarItem()->setBadgeValue(std::to_string(shown + count));
}
