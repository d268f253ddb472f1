/*
 * Declares a paged list that is bound to one user id and supplies the base class with its request
 * and its element type.
 */
#pragma once
// The bulletins of one player.
#include "AbstractRemoteCollectionStore.h"
#include "RecordFields.h"

class BulletinRemoteCollection : public AbstractRemoteCollectionStore {
public:
    explicit BulletinRemoteCollection(Text userId);
    const Text& userId() const { return userId_; }

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;

private:
    // Constant, so later pages belong to the same player as earlier ones.
    const Text userId_;
};
