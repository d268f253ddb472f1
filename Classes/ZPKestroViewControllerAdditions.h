#pragma once
// What every screen of the game shares: the loading overlay reached from any screen, closing a modal
// screen with the "close" sound, the black navigation bar with the game's logo at its right, and the
// hand-on of the navigation controller's delegate, so that each screen a navigation controller is about
// to show hears `willDisplayFromNavigation` first. The application installs it at start.
#include <string>

#include "KestroViewController.h"

class ZPCategory : public KestroViewControllerCategory {
public:
    // Installs one category for every screen of the run.
    static void install();

    // The screen becomes its navigation controller's delegate.
    void viewDidLoad(KestroViewController& screen) override;
    // The bar's look; the logo shows unless the screen has a button of its own at the right.
    void viewWillAppear(KestroViewController& screen, bool animated) override;
    // A screen of ours about to show hears it first, then takes over as the delegate.
    void willShowViewController(KestroViewController& screen, UINavigationController& navigationController,
                                UIViewController& viewController, bool animated) override;
    void showLoadingOverlayWithText(KestroViewController& screen, const std::string& text) override;
    void hideLoadingOverlay(KestroViewController& screen) override;
    void leftCloseButtonTapped(KestroViewController& screen) override;
};

// The tag of the logo among the navigation bar's subviews: the bar is shared by every screen that a
// navigation controller shows, so the logo is added once and then only shown or hidden.
inline constexpr int kNavigationLogoTag = 500;

void styleNavigationBar(KestroViewController& screen);
void showRightNavigationLogo(KestroViewController& screen, bool show);
bool isShowingLogo(KestroViewController& screen);
void dismissTopMostModalViewControllerWithAnimationAndSound(KestroViewController& screen);
