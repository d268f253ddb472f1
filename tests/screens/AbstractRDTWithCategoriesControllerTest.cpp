// A table of a list loaded whole with an array per category: a section per category under its display
// name, and the empty text in place of the table when every category is empty.
#include "AbstractRDTWithCategoriesController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RDCContainerController.h"
#include "ScreensTestSupport.h"
#include "UIViewController+KestroCategory.h"
#include "platform/foundation/Json.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIWindow.h"

namespace {

using ::testing::ElementsAre;

// The shop's items by category, from "item.getShop".
class ShopList : public AbstractRemoteCollectionWithCategories {
public:
    // Keeps a reference, so the server must outlive the list.
    explicit ShopList(ListServer& server) : server_(server) {}
    // Maps the keys used in the server's answer to the names shown. A std::map is sorted by key,
    // which puts "armor" before "weapon" whatever order they are written in here.
    std::map<std::string, std::string> getKeyMap() const override {
        return {{"weapon", "Weapons"}, {"armor", "Armor"}};
    }

protected:
    void callRemoteLoadingMethodWithTarget(const ResponseAction& finished,
                                           const FailedAction& failed) override {
        server_.call("item.getShop", Json::object(), finished, failed);
    }
    // The category goes into the text so that a row shows which array it came from: "Stick" under
    // "weapon" reads "Stick (weapon)". An element without a name gives an empty one.
    RemoteObject packageDictionaryObject(const Json& element, const std::string& category) override {
        return std::make_shared<Comment>(Comment{element.value("name", "") + " (" + category + ")"});
    }

private:
    ListServer& server_;
};

class ShopScreen : public AbstractRDTWithCategoriesController {
public:
    using AbstractRDTWithCategoriesController::AbstractRDTWithCategoriesController;

    // The section number picks the category key, and the row counts within that category, not
    // through the whole table. The cast to Comment holds because packageDictionaryObject creates
    // nothing else.
    void configureCell(const std::shared_ptr<UITableViewCell>& cell, const NSIndexPath& indexPath) override {
        const auto key = dataSource()->getCategoryKeys().at(indexPath.section);
        auto item =
            std::static_pointer_cast<Comment>(dataSource()->getObjectWithCategory(key, indexPath.row));
        cell->textLabel()->setText(item->text);
    }
    double getDefaultRowHeight() override { return 44; }
    std::string noneAvailableString() override { return "The shop is sold out."; }
};

class AbstractRDTWithCategoriesControllerTest : public ::testing::Test {
protected:
    void SetUp() override { driver.window()->addSubview(home->view()); }
    // Goes from scripted answer to filled table. The answer must be scripted before the load asks
    // for it, and the last advance lets the main loop deliver it to the screen.
    void open(const Json& answer) {
        server.script(answer);
        presentModalRDTController(*home, screen);
        driver.advance(0.3);
        screen->loadInitialData(false, true);
        server.answerCalls();
        driver.advance(0);
    }
    // items({"Stick", "Claw"}) gives [{"name": "Stick"}, {"name": "Claw"}], the form of one
    // category in the answer.
    static Json items(std::initializer_list<const char*> names) {
        Json list = Json::array();
        for (const char* name : names) list.push_back({{"name", name}});
        return list;
    }

    HeadlessDriver driver;
    // Declared before the list that refers to it, so it is destroyed after it.
    ListServer server;
    std::shared_ptr<UIViewController> home = std::make_shared<UIViewController>();
    std::shared_ptr<ShopList> shop = std::make_shared<ShopList>(server);
    std::shared_ptr<ShopScreen> screen = std::make_shared<ShopScreen>(shop);
};

// The answer names weapons first, yet Armor is section 0, since the order comes from the sorted
// key map.
TEST_F(AbstractRDTWithCategoriesControllerTest, EachCategoryIsASectionUnderItsName) {
    open({{"response", 1}, {"weapon", items({"Stick", "Claw"})}, {"armor", items({"Bark Vest"})}});
    UITableView& table = *screen->myTableView();

    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(screen->titleForHeaderInSection(table, 0), "Armor");
    EXPECT_EQ(screen->titleForHeaderInSection(table, 1), "Weapons");
    // The title is drawn with two spaces in front, which titleForHeaderInSection does not return.
    EXPECT_TRUE(driver.findByText("  Weapons")) << "the table draws the section title";
    EXPECT_THAT(rowTexts(table), ElementsAre("Bark Vest (armor)", "Stick (weapon)", "Claw (weapon)"));
    EXPECT_FALSE(screen->isInitialLoadRequired());

    screen->loadInitialData(false, true);
    EXPECT_EQ(server.calls().size(), 1u) << "a loaded list is not asked for again";
}

// Both categories are present but hold nothing, so it is the total of zero that brings up the
// text.
TEST_F(AbstractRDTWithCategoriesControllerTest, AnEmptyListShowsItsTextInsteadOfTheTable) {
    open({{"response", 1}, {"weapon", Json::array()}, {"armor", Json::array()}});
    EXPECT_TRUE(driver.findByText("The shop is sold out."));
    EXPECT_FALSE(driver.isShown(*screen->myTableView()));
}

// Spells out the steps of open() because the cancel has to fall between the request and its
// answer. Cancelling stops only the news to the screen: the list still stores the one item, while
// the loading label stays up.
TEST_F(AbstractRDTWithCategoriesControllerTest, AScreenThatGoesNoLongerWaitsForTheList) {
    server.script({{"response", 1}, {"weapon", items({"Stick"})}, {"armor", Json::array()}});
    presentModalRDTController(*home, screen);
    driver.advance(0.3);
    screen->loadInitialData(false, true);
    screen->cancelLoads();
    server.answerCalls();
    driver.advance(0);
    EXPECT_TRUE(driver.isShown(*screen->containerController()->initialLoadingLabel()))
        << "the withdrawn screen was not told";
    EXPECT_EQ(shop->getTotalObjects(), 1);
}

}  // namespace
