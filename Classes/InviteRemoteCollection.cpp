/*
 * Loads invitations page by page: the inherited start position and page size go with each request,
 * and each element of the answer is packaged as an Invite.
 */
#include "InviteRemoteCollection.h"

#include "Invite.h"
#include "ZPRestClient.h"

InviteRemoteCollection::InviteRemoteCollection() : AbstractRemoteCollectionStore("invites", 10) {}

void InviteRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().posse_getInvites(start(), numRequestedObjectsPerLoad(), finishedSelector,
                                                   failedSelector);
}

RemoteObject InviteRemoteCollection::packageObjectForSaving(const Json& element) {
    return Invite::create(element);
}
