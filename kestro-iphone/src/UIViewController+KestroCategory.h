#pragma once
// What every screen can do, whatever its class: present another screen modally inside a navigation bar
// with a "Close" button, present a remote-data screen in its container, close the screen it presents,
// and show an alert in one call. The receiver comes first, as the screen the call is made on.
#include <memory>
#include <optional>
#include <string>

class AbstractRemoteDataController;
class RDCContainerController;
class UIAlertViewDelegate;
class UIViewController;

// The remote-data screen goes inside a new container, which is presented.
void presentModalRDTController(UIViewController& self,
                               const std::shared_ptr<AbstractRemoteDataController>& controller);
// Presented under a navigation bar, then sized to the space below the bar.
void presentModalRDCContainerController(UIViewController& self,
                                        const std::shared_ptr<RDCContainerController>& container);
// Presented with animation as the root of a navigation controller of its own; a screen that brings no
// left bar button of its own gets "Close".
void presentModalViewControllerWithNavigationBar(UIViewController& self,
                                                 const std::shared_ptr<UIViewController>& controller);
void addLeftCloseButton(UIViewController& self);
// The "Close" button's action. A `KestroViewController` answers it in its own way (the application
// adds a sound); any other screen closes.
void leftCloseButtonTapped(UIViewController& self);
void dismissTopMostModalViewControllerWithAnimation(UIViewController& self);

// An alert with an "Ok" button.
void alertWithTitle(UIViewController& self, const std::string& title, const std::string& message,
                    const std::shared_ptr<UIAlertViewDelegate>& delegate = nullptr);
// At most one button beside the cancel button.
void alertWithTitle(UIViewController& self, const std::string& title, const std::string& message,
                    const std::shared_ptr<UIAlertViewDelegate>& delegate,
                    const std::string& cancelButtonTitle, const std::optional<std::string>& otherButtonTitle);
