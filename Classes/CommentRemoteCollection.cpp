/*
 * Loads the comments of one player page by page and removes single ones on the server. The base
 * class drives both: it asks for a page, has each element packaged as a Post, and later hands such
 * an object back for removal.
 */
#include "CommentRemoteCollection.h"

#include "Post.h"
#include "ZPRestClient.h"

CommentRemoteCollection::CommentRemoteCollection(Text userId)
    : AbstractRemoteCollectionStore("comments", 30), userId_(std::move(userId)) {}

void CommentRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(
    const FinishedAction& finishedSelector, const FailedAction& failedSelector) {
    ZPRestClient::sharedManager().comment_getComments(userId_, start(), numRequestedObjectsPerLoad(),
                                                      finishedSelector, failedSelector);
}

RemoteObject CommentRemoteCollection::packageObjectForSaving(const Json& element) {
    return Post::create(element);
}

void CommentRemoteCollection::callRemoteCollectionRemoveAtIndex(const RemoteObject& object,
                                                                const FinishedAction& finishedSelector,
                                                                const FailedAction& failedSelector) {
    // The unchecked cast holds because packageObjectForSaving makes only Post objects; the server
    // is told the comment's id, not its place in the list.
    ZPRestClient::sharedManager().comment_removeComment(std::static_pointer_cast<Post>(object)->commentId,
                                                        finishedSelector, failedSelector);
}
