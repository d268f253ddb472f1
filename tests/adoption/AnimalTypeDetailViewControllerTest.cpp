// The species page: the values a new pet of the species starts with, and the way on to naming one.
#include <gtest/gtest.h>

#include "AdoptionTestSupport.h"
#include "AnimalType.h"
#include "AnimalTypeDetailViewController.h"
#include "NewAnimalSetupViewController.h"
#include "platform/foundation/Json.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

namespace {

// The values differ from one another, so two fields swapped on the page would show. The energy is
// a plain number among strings, and both forms must be read alike.
const Json kOwl = Json::parse(R"({
    "id": "3", "name": "Owl", "base_hp": "100", "base_energy": 20, "base_mood": "75",
    "base_energy_refresh_seconds": "180", "base_money_refresh_seconds": "300",
    "base_hp_refresh_seconds": "120", "base_atk": "5", "base_def": "7"
})");

class AnimalTypeDetailViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        page_ = AnimalTypeDetailViewController::create(AnimalType::create(kOwl));
        navigation_ = UINavigationController::create(page_);
        driver_.window()->addSubview(navigation_->view());
        driver_.advance(0);
    }

    // The value beside a key: the label on the key's line to its right.
    std::string valueOf(const std::string& key) {
        // What is missing comes back as text and not as a failure here, so the comparison in the
        // test prints which key or value it was.
        auto keyLabel = driver_.findByText(key);
        if (!keyLabel) return "(no key " + key + ")";
        for (const auto& view : driver_.findAllByClass("UILabel")) {
            // A value belongs to a key when both labels have exactly the same top and the value
            // lies further right; the keys and values must share a parent view for that.
            if (view != keyLabel && view->frame().origin.y == keyLabel->frame().origin.y &&
                view->frame().origin.x > keyLabel->frame().origin.x)
                return view->visibleText();
        }
        return "(no value for " + key + ")";
    }

    HeadlessDriver driver_;
    // The form the page opens asks the game session about the account.
    GameSettingsScope settings_{"http://127.0.0.1:1"};
    // Declared after the settings, so these pointers are released before the game session is
    // reset.
    std::shared_ptr<AnimalTypeDetailViewController> page_;
    std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(AnimalTypeDetailViewControllerTest, ShowsWhatANewPetOfTheSpeciesStartsWith) {
    EXPECT_EQ(page_->navigationTitle(), "Owl");
    const std::pair<const char*, const char*> rows[] = {
        {"Health", "100/100"},
        {"Energy", "20/20"},
        {"Mood", "75/75"},
        {"Energy Refresh", "180 secs."},
        {"Money Refresh", "300 secs."},
        {"Health Refresh", "120 secs."},
        {"Attack", "5"},
        {"Defense", "7"},
    };
    // One step above the first row: the rows are expected at 170, 190 and so on to 310 for the
    // eighth, and the button below them at 350.
    double lastTop = 150;
    for (const auto& [key, value] : rows) {
        EXPECT_EQ(valueOf(key), value) << key;
        const double top = driver_.findByText(key)->frame().origin.y;
        EXPECT_EQ(top, lastTop + 20) << key;
        lastTop = top;
    }
    EXPECT_EQ(page_->acceptPetButton()->frame(), CGRectMake(20, 350, 280, 46));
    EXPECT_EQ(navigation_->navigationBar()->barStyle(), UIBarStyle::black);
}

TEST_F(AnimalTypeDetailViewControllerTest, TheAdoptButtonOpensTheFormForThisSpecies) {
    driver_.tapText("Adopt Owl");
    driver_.advance(UINavigationController::kTransitionDuration);
    auto form = std::dynamic_pointer_cast<NewAnimalSetupViewController>(navigation_->topViewController());
    ASSERT_TRUE(form);
    // The very same species object is passed on, not an equal copy.
    EXPECT_EQ(form->animalType(), page_->animalType());
}

}  // namespace
