/*
 * Wraps the species list in a container that can be shown as a modal screen with its own
 * navigation bar. presentOver creates the pair, presents it and then starts the list's first load,
 * while loadView decides whether the user may cancel.
 */
#include "AnimalTypeSelectionContainerController.h"

#include "AnimalTypeSelectionController.h"
#include "UIViewController+KestroCategory.h"
#include "ZPSession.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIView.h"

std::shared_ptr<AnimalTypeSelectionContainerController> AnimalTypeSelectionContainerController::create() {
    auto container =
        std::make_shared<AnimalTypeSelectionContainerController>(AnimalTypeSelectionController::create());
    // Linked here and not in the constructor, because the list needs the finished container's
    // shared_ptr.
    container->containedRDC()->setContainerController(container);
    container->setTitle("Choose Type");
    return container;
}

void AnimalTypeSelectionContainerController::presentOver(UIViewController& screen) {
    auto chooser = create();
    // The navigation controller supplies the bar that holds the title and the Cancel button.
    screen.presentModalViewController(UINavigationController::create(chooser), true);
    chooser->containedRDC()->loadInitialData(true, true);
    chooser->setViewFrame(CGRectMake(0, 0, 320, 416));
}

AnimalTypeSelectionContainerController::AnimalTypeSelectionContainerController(
    std::shared_ptr<AnimalTypeSelectionController> controller)
    : RDCContainerController(std::move(controller)) {}

void AnimalTypeSelectionContainerController::loadView() {
    RDCContainerController::loadView();
    // Cancel is offered only when the session already has a protagonist animal; without one, this
    // screen adds no button for leaving.
    if (ZPSession::sharedManager().protagonistAnimal()) {
        navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(
            UIBarButtonSystemItem::cancel,
            UIBarButtonItemAction::make(
                std::static_pointer_cast<AnimalTypeSelectionContainerController>(shared_from_this()),
                [](AnimalTypeSelectionContainerController& container, UIBarButtonItem&) {
                    container.cancelButtonTapped();
                })));
    }
    view()->setFrame(CGRectMake(0, 0, 320, 416));
}

void AnimalTypeSelectionContainerController::cancelButtonTapped() {
    dismissTopMostModalViewControllerWithAnimation(*this);
}
