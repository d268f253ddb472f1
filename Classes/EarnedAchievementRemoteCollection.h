#pragma once
// The achievements one pet has earned; the pet's id goes with every page.
#include "AchievementRemoteCollection.h"
#include "RecordFields.h"

class EarnedAchievementRemoteCollection : public AchievementRemoteCollection {
public:
    explicit EarnedAchievementRemoteCollection(Text animalId);
    const Text& animalId() const { return animalId_; }

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;

private:
    const Text animalId_;
};
