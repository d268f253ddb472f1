/*
 * Decides whether a screen's first load starts, and shows or hides the loading screen through its
 * container.
 */
#include "AbstractRemoteDataController.h"

#include "RDCContainerController.h"

void AbstractRemoteDataController::hideLoadingOverlay() {
    if (auto container = containerController()) container->showContainedViewController();
}

void AbstractRemoteDataController::showLoadingOverlay() {
    if (auto container = containerController()) container->showLoadingScreen();
}

void AbstractRemoteDataController::loadInitialData(bool force, bool showLoadingOverlay) {
    if (!containerController()) return;
    if (!isInitialLoadRequired() && !force) return;
    // `this->` is needed because the parameter hides the method of the same name.
    if (showLoadingOverlay) this->showLoadingOverlay();
    performInitialLoadRemoteDataCall();
}
