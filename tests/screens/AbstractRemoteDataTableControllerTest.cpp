// A paged list in a table: the load-more row below what is loaded, with its count text, a touch on it
// that brings the next page from the server, and the empty text in place of the table.
#include "AbstractRemoteDataTableController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RDCContainerController.h"
#include "ScreensTestSupport.h"
#include "UIViewController+KestroCategory.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NamedException.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIWindow.h"
#include "support/ReferenceImage.h"

namespace {

using ::testing::ElementsAre;

// The smallest screen a paged list needs: how a row looks and the texts for the load-more row and
// the empty list.
class CommentsScreen : public AbstractRemoteDataTableController {
public:
    using AbstractRemoteDataTableController::AbstractRemoteDataTableController;

    void configureCell(const std::shared_ptr<UITableViewCell>& cell, const NSIndexPath& indexPath) override {
        showComment(*dataSource(), *cell, indexPath.row);
    }
    std::string getLoadMoreString() override { return "Load More Comments"; }
    std::string itemTypeString() override { return "Comments"; }
    std::string noneAvailableString() override { return "No one has written to you yet."; }
    void didSelectNormalRowAtIndexPath(const NSIndexPath& indexPath) override {
        touched.push_back(indexPath.row);
    }

    // The rows touched, in order. A touch on the load-more row must not show up here.
    std::vector<int> touched;
};

// A screen that forgot to say how its rows look.
class UnfinishedScreen : public AbstractRemoteDataTableController {
public:
    using AbstractRemoteDataTableController::AbstractRemoteDataTableController;
};

class AbstractRemoteDataTableControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.window()->addSubview(home->view());
        // Set before show() puts the screen in its container, which takes the title once, when it
        // is made.
        screen->setTitle("Comments");
    }
    // Shown as the game shows a list: presented in its container, then the first page asked for. The
    // answer waits for the next pass of the main loop.
    void show(const std::shared_ptr<AbstractRemoteDataTableController>& table) {
        presentModalRDTController(*home, table);
        driver.advance(0.3);
        table->loadInitialData(false, true);
    }
    // Hands over the waiting answers and then runs one pass of the main loop, in which the screen
    // takes them in. A test that checks the loading state does so before this call.
    void answer() {
        server.answerCalls();
        driver.advance(0);
    }
    UITableView& table() { return *screen->myTableView(); }
    // Counts the load-more row too, so 25 loaded comments of 60 give 26.
    int rows() { return table().numberOfRowsInSection(0); }
    // Brings a row into view, as the tests do before they read the last drawn row with
    // rowTexts().back().
    void scrollToRow(int row) {
        table().scrollToRowAtIndexPath({0, row}, UITableViewScrollPosition::bottom, false);
    }
    // The "start" of each comments.getList call in order, which shows both how many pages were
    // asked for and which ones.
    std::vector<int> starts() { return server.intParams("comments.getList", "start"); }

    HeadlessDriver driver;
    ListServer server;
    std::shared_ptr<UIViewController> home = std::make_shared<UIViewController>();
    std::shared_ptr<CommentList> comments = std::make_shared<CommentList>(server, "wall");
    std::shared_ptr<CommentsScreen> screen = std::make_shared<CommentsScreen>(comments);
};

// Follows 60 comments through pages of 25: 25 loaded plus the load-more row make 26 rows, 50 plus
// one make 51, and the last 10 make 60 with no extra row. The next page starts at the number
// already loaded, hence 0, 25 and 50.
TEST_F(AbstractRemoteDataTableControllerTest, TheLoadMoreRowBringsTheNextPagesUntilTheListIsComplete) {
    server.script(commentPage(0, 25, 60));
    show(screen);
    auto container = screen->containerController();
    EXPECT_TRUE(driver.isShown(*container->initialLoadingLabel()));
    EXPECT_FALSE(driver.isShown(table()));
    EXPECT_EQ(rows(), 0) << "nothing before the first page";

    answer();
    EXPECT_FALSE(driver.findByText("Loading"));
    EXPECT_EQ(rows(), 26);
    scrollToRow(25);
    EXPECT_EQ(rowTexts(table()).back(), "Load More Comments | Viewing 25 of 60 Comments");
    EXPECT_TRUE(
        matchesReferenceImage(driver.render()->cairoSurface(), "screens/references/comments_load_more.png"));

    server.script(commentPage(25, 25, 60));
    // The helper holds the answer back, so the spinner that replaces the row's text can be seen.
    // The row count stays at 26 until the page is in.
    tapTextBeforeAnyAnswer(driver, "Load More Comments");
    EXPECT_EQ(rowTexts(table()).back(), "(spinner)") << "only the spinner until the page is in";
    EXPECT_EQ(rows(), 26);
    answer();
    EXPECT_EQ(rows(), 51);
    scrollToRow(50);
    EXPECT_EQ(rowTexts(table()).back(), "Load More Comments | Viewing 50 of 60 Comments");
    EXPECT_FALSE(table().indexPathForSelectedRow()) << "the touched row lets go of its selection";

    server.script(commentPage(50, 10, 60));
    driver.tapText("Load More Comments");
    answer();
    EXPECT_EQ(rows(), 60) << "a complete list has no load-more row";
    scrollToRow(59);
    EXPECT_EQ(rowTexts(table()).back(), "Pip 60: Nice new armor.");
    EXPECT_EQ(starts(), (std::vector<int>{0, 25, 50}));
    // The two touches on the load-more row went to loading and not to
    // didSelectNormalRowAtIndexPath.
    EXPECT_TRUE(screen->touched.empty());

    // The comments are numbered from 1 and the rows from 0, so Pip 59 is row 58.
    driver.tapText("Pip 59: Join my posse?");
    EXPECT_THAT(screen->touched, ElementsAre(58));
}

TEST_F(AbstractRemoteDataTableControllerTest, AnEmptyListShowsItsTextInThePlaceOfTheTable) {
    server.script(commentPage(0, 0, 0));
    show(screen);
    answer();

    auto message = driver.findByText("No one has written to you yet.");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->frame().origin.y, 100);
    EXPECT_FALSE(driver.isShown(table()));
    EXPECT_EQ(rows(), 0);
}

// The refusal carries no page. The loading screen must still go away, and as the list holds
// nothing, its empty text takes over.
TEST_F(AbstractRemoteDataTableControllerTest, ARefusedFirstPageShowsWhatTheListHolds) {
    server.script({{"response", 2}});
    show(screen);
    answer();
    EXPECT_TRUE(driver.findByText("No one has written to you yet."));
    EXPECT_FALSE(driver.findByText("Loading"));
}

TEST_F(AbstractRemoteDataTableControllerTest, ALoadIsDueOnlyWhileNothingIsLoadedUnlessForced) {
    server.script(commentPage(0, 25, 60));
    show(screen);
    answer();

    screen->loadInitialData(false, true);
    EXPECT_EQ(starts().size(), 1u) << "a list that holds comments is not loaded again";
    EXPECT_FALSE(driver.findByText("Loading"));

    // A total of 61 instead of 60 tells the second answer from the first. The text then reads 25
    // of 61 and not 50, because a forced load replaces the comments and does not add to them.
    server.script(commentPage(0, 25, 61));
    screen->loadInitialData(true, true);
    EXPECT_TRUE(driver.isShown(*screen->containerController()->initialLoadingLabel()));
    answer();
    EXPECT_EQ(starts(), (std::vector<int>{0, 0})) << "a forced load starts from the first page again";
    scrollToRow(25);
    EXPECT_EQ(rowTexts(table()).back(), "Load More Comments | Viewing 25 of 61 Comments");
}

TEST_F(AbstractRemoteDataTableControllerTest, AQuietLoadBeforeTheScreenIsShownFillsItsTableWhenItIs) {
    // Made by hand because a load runs only in a container, and here it has to run before anything
    // is presented.
    auto container = RDCContainerController::create(screen);
    server.script(commentPage(0, 25, 60));
    screen->loadInitialData(false, false);
    EXPECT_FALSE(screen->isViewLoaded());
    // The page arrives while the screen has no view. It waits in the list, and the table reads it
    // from there when it is first shown.
    server.answerCalls();

    presentModalRDCContainerController(*home, container);
    driver.advance(0.3);
    EXPECT_EQ(rows(), 26);
    EXPECT_TRUE(driver.findByText("Pip 1: Great battle today!"));
}

// Removing a comment from the list does not touch the table by itself. After the flagged redraw,
// 24 comments and the load-more row make 25 rows, and the flag is cleared so that the next showing
// does not redraw again.
TEST_F(AbstractRemoteDataTableControllerTest, AFlaggedScreenRedrawsOnceWhenNextShownFromNavigation) {
    server.script(commentPage(0, 25, 60));
    show(screen);
    answer();
    comments->removeObjectAtIndex(0);

    screen->willDisplayFromNavigation();
    EXPECT_EQ(rows(), 26) << "unflagged, the table keeps what it drew";

    screen->setRequiresSoftReload(true);
    // Goes through the container this time, which passes the call on to its screen.
    screen->containerController()->willDisplayFromNavigation();
    EXPECT_EQ(rows(), 25);
    EXPECT_FALSE(screen->requiresSoftReload());
}

TEST_F(AbstractRemoteDataTableControllerTest, AScreenThatDoesNotSayHowItsRowsLookStopsAtTheFirstRow) {
    auto unfinished = std::make_shared<UnfinishedScreen>(comments);
    server.script(commentPage(0, 3, 3));
    show(unfinished);
    // Filling the first row raises the exception, and that can happen in whichever of these steps
    // first lays out the table, so all of them are inside the try.
    try {
        server.answerCalls();
        driver.advance(0);
        unfinished->myTableView()->layoutIfNeeded();
        FAIL() << "a row was drawn without being filled";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), "Method Not Defined Exception");
        EXPECT_EQ(e.reason(), "Error, attempting to call an undefined method.");
    }
}

TEST_F(AbstractRemoteDataTableControllerTest, AScreenThatGoesForgetsItsWaitOnTheList) {
    server.script(commentPage(0, 25, 60));
    show(screen);
    home->dismissModalViewControllerAnimated(false);
    std::weak_ptr<CommentsScreen> gone = screen;
    // With the screen dismissed and the test's own pointer given up, the weak pointer shows
    // whether the pending load still holds the screen. It must not, or the screen would live until
    // the answer came.
    screen.reset();
    driver.advance(0);
    EXPECT_TRUE(gone.expired());
    // The answer arrives after the screen is destroyed, so nothing may call back into it; the list
    // alone takes the page.
    server.answerCalls();
    EXPECT_EQ(comments->getNumObjectsLoaded(), 25) << "the page is stored for whoever shows the list next";
}

}  // namespace
