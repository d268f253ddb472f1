#pragma once
// The welcome after every adoption: one button takes the player home to the new pet.
#include <memory>
#include <string>

#include "KestroViewController.h"

class UIButton;

class PostNewAccountViewController : public KestroViewController {
public:
    static constexpr const char* kInterfaceName = "PostNewAccountView";

    // Loads "PostNewAccountView".
    PostNewAccountViewController();

    std::string className() const override { return "PostNewAccountViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void startPlayingButtonPressed();

    std::shared_ptr<UIButton> startPlayingButton;
};
