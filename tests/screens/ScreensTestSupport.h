#pragma once
// What the screen suites share: the fake game server behind paged lists of comments, and a screen of
// the library's table kind over them, shown the way the game shows one (modally, in its container).
#include <memory>
#include <string>

#include "AbstractRemoteCollectionStore.h"
#include "AbstractRemoteDataTableController.h"
#include "data/ListServer.h"
#include "platform/foundation/JsonFwd.h"
#include "platform/shell/HeadlessDriver.h"

struct Comment {
    std::string text;
};

// Comments of one kind ("comments.getList" with a "kind"), 25 a page.
class CommentList : public AbstractRemoteCollectionStore {
public:
    CommentList(ListServer& server, std::string kind, int pageSize = 25);

protected:
    void callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finished,
                                                     const FailedAction& failed) override;
    RemoteObject packageObjectForSaving(const Json& element) override;

private:
    ListServer& server_;
    std::string kind_;
};

// A page of comments numbered from `first`, with the server's total.
Json commentPage(int first, int count, int total);

// Each row shows its comment's text.
void showComment(RemoteCollection& list, UITableViewCell& cell, int row);

// The rows a table shows, top to bottom, as a person reads them: the texts of each row's labels, and
// "(spinner)" for a spinner turning.
std::vector<std::string> rowTexts(UITableView& table);

// A tap on the front-most view showing the text, with no pass of the main loop after it (the driver's
// taps run one), so that a page the tap asks for cannot arrive before the test looks at the screen.
void tapTextBeforeAnyAnswer(HeadlessDriver& driver, const std::string& text);
