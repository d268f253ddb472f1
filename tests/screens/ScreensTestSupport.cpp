/*
 * Supplies screen tests with paged comments and reads back what a table shows. CommentList asks
 * the ListServer for the page at its current start; replies have the shape commentPage builds, and
 * packageObjectForSaving makes the Comment objects that showComment later casts back to. The last
 * two functions work from the screen side: rowTexts lays out a table and flattens its rows to
 * strings, while tapTextBeforeAnyAnswer touches the window directly.
 */
#include "ScreensTestSupport.h"

#include "platform/foundation/Json.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

CommentList::CommentList(ListServer& server, std::string kind, int pageSize)
    : AbstractRemoteCollectionStore("comments", pageSize), server_(server), kind_(std::move(kind)) {}

void CommentList::callRemoteCollectionLoadingMethodWithTarget(const FinishedAction& finished,
                                                              const FailedAction& failed) {
    server_.call("comments.getList",
                 {{"kind", kind_}, {"start", start()}, {"limit", numRequestedObjectsPerLoad()}}, finished,
                 failed);
}

RemoteObject CommentList::packageObjectForSaving(const Json& element) {
    return std::make_shared<Comment>(Comment{element.value("text", "")});
}

Json commentPage(int first, int count, int total) {
    static const char* const kSayings[] = {"Great battle today!", "Your pet looks fierce.",
                                           "Thanks for the help!", "Join my posse?", "Nice new armor."};
    Json comments = Json::array();
    // Names count from 1 while i counts from 0: with first 25 and count 2 the texts are "Pip 26:
    // Great battle today!" and "Pip 27: Your pet looks fierce."
    for (int i = first; i < first + count; ++i)
        comments.push_back({{"text", "Pip " + std::to_string(i + 1) + ": " + kSayings[i % 5]}});
    return {{"response", 1}, {"comments", comments}, {"total", total}};
}

void showComment(RemoteCollection& list, UITableViewCell& cell, int row) {
    // The cast is unchecked, so the list must hold Comment objects; a null entry clears the label,
    // which keeps a reused cell from showing an older row's text.
    auto comment = std::static_pointer_cast<Comment>(list.objectAtIndex(row));
    cell.textLabel()->setText(comment ? comment->text : "");
}

std::vector<std::string> rowTexts(UITableView& table) {
    table.layoutIfNeeded();
    std::vector<std::string> texts;
    for (const auto& cell : table.visibleCells()) {
        std::string text;
        std::vector<std::shared_ptr<UIView>> pending{cell};
        while (!pending.empty()) {
            auto view = pending.back();
            pending.pop_back();
            // Skipping before the subviews are pushed leaves out everything inside a hidden view
            // as well.
            if (view->isHidden()) continue;
            std::string shown;
            if (auto label = std::dynamic_pointer_cast<UILabel>(view)) shown = label->text();
            if (auto spinner = std::dynamic_pointer_cast<UIActivityIndicatorView>(view);
                spinner && spinner->isAnimating())
                shown = "(spinner)";
            if (!shown.empty()) text += (text.empty() ? "" : " | ") + shown;
            // The stack pops its last entry first, so pushing in reverse visits subviews in their
            // own order.
            for (auto it = view->subviews().rbegin(); it != view->subviews().rend(); ++it)
                pending.push_back(*it);
        }
        texts.push_back(text);
    }
    return texts;
}

void tapTextBeforeAnyAnswer(HeadlessDriver& driver, const std::string& text) {
    auto view = driver.findByText(text);
    if (!view) throw HeadlessDriverError("nothing shown reads \"" + text + "\"");
    const CGRect frame = view->convertRectToView(view->bounds(), nullptr);
    const CGPoint centre = CGPointMake(frame.midX(), frame.midY());
    driver.window()->beginTouch(centre);
    driver.window()->endTouch(centre);
}
