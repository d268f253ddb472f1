#pragma once
// What the owner of a scrolling tab bar hears: it may turn a selection down before it happens, and is
// told of every selection that happens. Both calls are optional.
#include <cstdint>
#include <optional>

class ScrollableTabBar;

class ScrollableTabBarDelegate {
public:
    virtual ~ScrollableTabBarDelegate() = default;
    // No to keep the tab selected now; std::nullopt when not answered, which lets the selection happen.
    virtual std::optional<bool> shouldSelectIndex(ScrollableTabBar& tabBar, int32_t index) {
        (void)tabBar;
        (void)index;
        return std::nullopt;
    }
    virtual void didSelectIndex(ScrollableTabBar& tabBar, int32_t index) {
        (void)tabBar;
        (void)index;
    }
};
