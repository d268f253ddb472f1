/*
 * Sends a system cancel item's action once while enabled and once while disabled, then reads the
 * owner's log to see that just the first send arrived.
 */
#include "platform/ui/UIBarButtonItem.h"

#include <gtest/gtest.h>

namespace {

struct Owner {
    // Logs the title of the item passed in, so the log also shows which sender arrived.
    void cancel(UIBarButtonItem& item) { taps.push_back(item.title()); }
    std::vector<std::string> taps;
};

TEST(UIBarButtonItem, TheSystemCancelItemReadsCancelAndSendsOnlyWhileEnabled) {
    auto owner = std::make_shared<Owner>();
    auto item = std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::cancel,
                                                  UIBarButtonItemAction::make(owner, &Owner::cancel));
    EXPECT_EQ(item->title(), "Cancel");
    EXPECT_EQ(item->style(), UIBarButtonItemStyle::bordered);
    item->sendAction();
    item->setEnabled(false);
    item->sendAction();
    EXPECT_EQ(owner->taps, std::vector<std::string>{"Cancel"});
    EXPECT_TRUE(item->action().isTarget(owner.get()));
}

}  // namespace
