#pragma once
// What a tab screen whose play comes in a later version shows meanwhile: it names itself to the tab
// bar and the navigation bar as the finished screen will, and shows its title on the game's backdrop,
// so the application runs with all five tabs in place.
#include <string>

class UIView;
class UIViewController;

struct ZPTabIdentity {
    const char* tabTitle;
    const char* tabPicture;
    int tag;
    const char* screenTitle;
};

// The screen's title and its tab item.
void nameTabScreen(UIViewController& screen, const ZPTabIdentity& identity);
// The backdrop and the title, in the view below `top`.
void addPlaceholderContent(UIView& view, double top, const std::string& title);
