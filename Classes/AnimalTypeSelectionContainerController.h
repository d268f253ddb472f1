#pragma once
// The species chooser as it is shown: the list of species inside its container, at the root of a
// navigation controller of its own. A player who already has a pet may cancel; a player without one
// has to choose.
#include <memory>

#include "RDCContainerController.h"

class AnimalTypeSelectionController;

class AnimalTypeSelectionContainerController : public RDCContainerController {
public:
    // Titled "Choose Type". The caller presents it and starts the list's first load.
    static std::shared_ptr<AnimalTypeSelectionContainerController> create();
    // Opens a new chooser over `screen` (the top-most one showing) and starts loading the species.
    static void presentOver(UIViewController& screen);
    explicit AnimalTypeSelectionContainerController(
        std::shared_ptr<AnimalTypeSelectionController> controller);

    std::string className() const override { return "AnimalTypeSelectionContainerController"; }

    void loadView() override;
    void cancelButtonTapped();
};
