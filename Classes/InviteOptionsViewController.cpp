/*
 * Shows a placeholder on the tab and the number of pending invitations in its badge.
 */
#include "InviteOptionsViewController.h"

#include "ZPPlaceholderTab.h"

InviteOptionsViewController::InviteOptionsViewController() {
    nameTabScreen(*this, {"Invite", "tab_bar_invite.png", 4, "World"});
}

void InviteOptionsViewController::loadView() {
    KestroViewController::loadView();
    addPlaceholderContent(*view(), 0, title());
}

void InviteOptionsViewController::updateInviteCount(int count) {
    // The count replaces the old one, and 0 or less removes the badge.
    tabBarItem()->setBadgeValue(count > 0 ? std::optional<std::string>(std::to_string(count)) : std::nullopt);
}
