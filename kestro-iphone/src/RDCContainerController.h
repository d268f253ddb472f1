#pragma once
// The screen that shows a remote-data screen: in the same place it shows exactly one of a loading
// screen (a grey spinner beside "Loading"), the contained screen's view, or a centred message such as a
// list's empty text. It holds the contained screen, which only points back to it, and passes on the
// navigation controller's hook, since the navigation controller announces the container.
#include <cstdint>
#include <memory>
#include <string>

#include "AbstractRemoteDataController.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"

class RDCContainerController : public KestroViewController {
public:
    // What `setContainedAndLoadingVisibility` shows.
    enum DisplayState : int32_t { kLoadingState = 0, kContentState = 1, kMessageState = 2 };

    // Takes the contained screen's title as it is now.
    static std::shared_ptr<RDCContainerController> create(
        const std::shared_ptr<AbstractRemoteDataController>& controller);
    explicit RDCContainerController(std::shared_ptr<AbstractRemoteDataController> controller);

    std::string className() const override { return "RDCContainerController"; }

    // Subclasses call it first, then add views of their own.
    void loadView() override;
    // The container keeps the full screen height below the origin; the contained view takes the size.
    void setViewFrame(const CGRect& frame);
    void showLoadingScreen();
    void showContainedViewController();
    void displayMessageOverlay(const std::string& message);
    void setContainedAndLoadingVisibility(int32_t state);

    void willDisplayFromNavigation() override;

    virtual double getLeftMargin() const { return 100.0; }
    virtual double getTopMargin() const { return 100.0; }
    virtual double getInitalLoadFontSize() const { return 20.0; }
    virtual std::string loadingText() const { return "Loading"; }

    const std::shared_ptr<AbstractRemoteDataController>& containedRDC() const { return containedRDC_; }
    void setContainedRDC(std::shared_ptr<AbstractRemoteDataController> controller) {
        containedRDC_ = std::move(controller);
    }
    const std::shared_ptr<UIActivityIndicatorView>& initialLoadingIndicator() const {
        return initialLoadingIndicator_;
    }
    void setInitialLoadingIndicator(std::shared_ptr<UIActivityIndicatorView> indicator) {
        initialLoadingIndicator_ = std::move(indicator);
    }
    const std::shared_ptr<UILabel>& initialLoadingLabel() const { return initialLoadingLabel_; }
    void setInitialLoadingLabel(std::shared_ptr<UILabel> label) { initialLoadingLabel_ = std::move(label); }
    // None until the first message.
    const std::shared_ptr<UILabel>& specialMessageLabel() const { return specialMessageLabel_; }
    void setSpecialMessageLabel(std::shared_ptr<UILabel> label) { specialMessageLabel_ = std::move(label); }

private:
    std::shared_ptr<AbstractRemoteDataController> containedRDC_;
    std::shared_ptr<UIActivityIndicatorView> initialLoadingIndicator_;
    std::shared_ptr<UILabel> initialLoadingLabel_;
    std::shared_ptr<UILabel> specialMessageLabel_;
};
