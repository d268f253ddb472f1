#pragma once
// The "Train" tab. Until its play arrives it shows its title, so the tab bar is complete.
#include <string>

#include "BasicTopLevelViewController.h"

class JobViewController : public BasicTopLevelViewController {
public:
    JobViewController();

    std::string className() const override { return "JobViewController"; }
    double loadViewAndRespondWithY() override;
};
