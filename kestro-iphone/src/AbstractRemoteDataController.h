#pragma once
// The base of every screen whose content first has to come from the server. It decides whether a load
// is due, starts it through `performInitialLoadRemoteDataCall`, and shows or hides a loading screen
// through the container that shows it (an `RDCContainerController`): inside such a screen,
// `hideLoadingOverlay` brings the screen's own content into view instead of hiding the application's
// overlay.
#include <memory>

#include "KestroViewController.h"

class RDCContainerController;

class AbstractRemoteDataController : public KestroViewController {
public:
    using KestroViewController::KestroViewController;

    std::string className() const override { return "AbstractRemoteDataController"; }

    virtual bool isInitialLoadRequired() { return false; }
    bool hasInitialLoadBeenAttempted() const { return hasInitialLoadAttemptOccured_; }
    // Subclasses call this first, then start their own server call.
    virtual void performInitialLoadRemoteDataCall() { hasInitialLoadAttemptOccured_ = true; }
    virtual void cancelLoads() {}

    // Not held: the container holds this screen.
    std::shared_ptr<RDCContainerController> containerController() const {
        return containerController_.lock();
    }
    void setContainerController(const std::shared_ptr<RDCContainerController>& container) {
        containerController_ = container;
    }

    void hideLoadingOverlay() override;
    virtual void showLoadingOverlay();

    // Loads when a load is due or when forced, showing the loading screen first if asked; a screen
    // outside a container does nothing.
    void loadInitialData(bool force, bool showLoadingOverlay);

private:
    std::weak_ptr<RDCContainerController> containerController_;
    bool hasInitialLoadAttemptOccured_ = false;
};
