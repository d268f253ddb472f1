#pragma once
// The "My Pet" tab. Until its play arrives it shows its title, so the tab bar is complete.
#include <memory>
#include <string>

#include "BasicTopLevelViewController.h"

class NewsfeedItem;

class HomeViewController : public BasicTopLevelViewController {
public:
    HomeViewController();

    std::string className() const override { return "HomeViewController"; }
    double loadViewAndRespondWithY() override;
    // Opening the tab clears its badge.
    void handleSelected() override;

    // What the pet brings from its polls: new news items for the feed, and how many to add to the
    // badge, which counts them until the player opens the tab.
    void addNewsFeedItemToTop(const std::shared_ptr<NewsfeedItem>& item);
    void increaseBadgeValue(int count);
};
