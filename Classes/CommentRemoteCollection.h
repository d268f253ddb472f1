#pragma once
// The comments one player has received. A comment taken out of the list is removed on the server.
#include "AbstractRemoteCollectionStore.h"
#include "RecordFields.h"

class CommentRemoteCollection : public AbstractRemoteCollectionStore {
public:
    explicit CommentRemoteCollection(Text userId);
    const Text& userId() const { return userId_; }

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finishedSelector,
                                                     const FailedAction& failedSelector) override;
    RemoteObject packageObjectForSaving(const Json& element) override;
    void callRemoteCollectionRemoveAtIndex(const RemoteObject& object, const FinishedAction& finishedSelector,
                                           const FailedAction& failedSelector) override;

private:
    const Text userId_;
};
