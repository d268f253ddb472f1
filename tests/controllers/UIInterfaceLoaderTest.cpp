// Interface files: views by class with their properties, outlets and actions bound on the owner, our
// own classes registered by name, and names the loader does not know refused with a clear error.
#include "platform/ui/UIInterfaceLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ControllerTestSupport.h"
#include "platform/foundation/Json.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWebView.h"

namespace {

// A screen of the game's kind: outlets for its label and button, an action for the button.
class AdoptScreen : public UIViewController {
public:
    using UIViewController::UIViewController;
    // This has to match the name given to registerOwnerClass below, under which the outlets and
    // the action are registered.
    std::string className() const override { return "AdoptScreen"; }
    void adoptPressed(UIControl&) { ++adoptions; }

    // Both outlets start null and are filled by the loader, so a null one after a load shows that
    // nothing was bound.
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UIButton> adoptButton;
    int adoptions = 0;
};

// A view class of ours, with a property of its own.
class PawPrint : public UIView {
public:
    // The same name stands in the document's "class" entry and in registerViewClass.
    std::string className() const override { return "PawPrint"; }
    // The default of 4 differs from the 5 in the document, so reading 5 proves that the property
    // was applied.
    int toes = 4;
};

// Registers the two classes above with the shared loader, then gives each test a new owner and a
// valid document that it can load as it is or spoil in one place.
class UIInterfaceLoaderTest : public WindowTest {
protected:
    // Runs once before the suite's first test. The registrations go into the shared loader, so
    // they hold for all the tests here and need no repeating.
    static void SetUpTestSuite() {
        auto& loader = UIInterfaceLoader::shared();
        // The entry gives the parent class, then the outlets, then the actions by name. The "view"
        // outlet used in the document is not listed here; it comes with the parent,
        // UIViewController.
        loader.registerOwnerClass(
            "AdoptScreen", {"UIViewController",
                            {{"nameLabel", UIInterfaceLoader::outlet(&AdoptScreen::nameLabel)},
                             {"adoptButton", UIInterfaceLoader::outlet(&AdoptScreen::adoptButton)}},
                            {{"adoptPressed", UIInterfaceLoader::action(&AdoptScreen::adoptPressed)}}});
        // A view class needs its parent's name, a function that makes an empty instance, and
        // setters for its own properties. Common ones such as "frame" and "hidden" are not
        // repeated for PawPrint. The setter's get<int> throws when the value is a string.
        loader.registerViewClass(
            "PawPrint",
            {"UIView",
             [] { return std::make_shared<PawPrint>(); },
             {{"toes", UIInterfaceLoader::property<PawPrint>(
                           [](PawPrint& paw, const Json& value) { paw.toes = value.get<int>(); })}}});
    }

    static Json adoptDocument() {
        return Json::parse(R"({"views": [{
            "class": "UIView", "outlet": "view", "frame": [0, 20, 320, 460], "backgroundColor": "#ffffff",
            "subviews": [
                {"class": "UILabel", "outlet": "nameLabel", "frame": [20, 40, 280, 30], "text": "Name your pet",
                 "font": {"name": "Helvetica-Bold", "size": 17}, "textAlignment": "center", "tag": 5},
                {"class": "UIButton", "outlet": "adoptButton", "frame": [110, 300, 100, 40],
                 "titles": {"normal": "Adopt", "highlighted": "Adopt!"}, "titleColors": {"normal": "#10408080"},
                 "actions": {"touchUpInside": "adoptPressed"}},
                {"class": "PawPrint", "frame": [0, 0, 10, 10], "toes": 5, "hidden": true, "contentMode": "center"}
            ]}]})");
    }
    // The document with one view's entry changed.
    static Json adoptDocumentWith(const std::string& pointer, const Json& value) {
        // Every call starts from a newly parsed document, so changes do not pile up. The pointer
        // walks keys and indices: "/views/0/subviews/0/tag" reaches the label's 5. Where the last
        // key does not exist, as with "glow", the assignment creates it.
        Json document = adoptDocument();
        document[Json::json_pointer(pointer)] = value;
        return document;
    }

    std::shared_ptr<AdoptScreen> owner = std::make_shared<AdoptScreen>();
};

TEST_F(UIInterfaceLoaderTest, ViewsGetTheirPropertiesAndTheOwnerItsOutletsAndActions) {
    auto views = UIInterfaceLoader::shared().loadDocument(adoptDocument(), *owner, "adopt");
    ASSERT_EQ(views.size(), 1u);
    // The owner's view is the very object from the document, so asking for it did not build a
    // default one.
    EXPECT_EQ(owner->view(), views[0]);
    EXPECT_EQ(views[0]->frame(), CGRectMake(0, 20, 320, 460));
    // Stops the test here if the outlet is null, before the next lines dereference it.
    ASSERT_TRUE(owner->nameLabel);
    EXPECT_EQ(owner->nameLabel->text(), "Name your pet");
    EXPECT_EQ(owner->nameLabel->font().fontName(), "Helvetica-Bold");
    EXPECT_EQ(owner->nameLabel->superview(), views[0]);
    EXPECT_EQ(views[0]->viewWithTag(5), owner->nameLabel);
    ASSERT_TRUE(owner->adoptButton);
    EXPECT_EQ(owner->adoptButton->titleForState(UIControlStateHighlighted),
              std::optional<std::string>("Adopt!"));
    // The paw is the last entry in the document, hence back(). The cast gives null if the loader
    // made a plain UIView instead of calling the registered function.
    auto paw = std::dynamic_pointer_cast<PawPrint>(views[0]->subviews().back());
    ASSERT_TRUE(paw);
    EXPECT_EQ(paw->toes, 5);
    EXPECT_TRUE(paw->isHidden());

    window->addSubview(owner->view());
    // The button starts at y 300 inside a view that starts at 20, so it covers 320 to 360 in the
    // window, and 110 to 210 across. The tap at (160, 340) is its centre.
    tap(CGPointMake(160, 340));
    EXPECT_EQ(owner->adoptions, 1);
}

// Screens lay out lists, pages, long texts and waiting wheels in their files as well.
TEST_F(UIInterfaceLoaderTest, ScrollingViewsPagesTextsAndWheelsTakeTheirProperties) {
    const Json document = Json::parse(R"({"views": [{"class": "UIView", "outlet": "view", "subviews": [
        {"class": "UIScrollView", "frame": [0, 0, 320, 100], "contentSize": [640, 100], "bounces": false,
         "showsHorizontalScrollIndicator": false},
        {"class": "UITableView", "frame": [0, 100, 320, 200], "rowHeight": 70, "scrollEnabled": false},
        {"class": "UITextView", "frame": [0, 300, 320, 60], "text": "Say hello", "editable": false,
         "font": {"name": "Helvetica", "size": 13}, "textAlignment": "center"},
        {"class": "UIWebView", "frame": [0, 360, 320, 60], "scalesPageToFit": true},
        {"class": "UIActivityIndicatorView", "frame": [150, 430, 20, 20], "activityIndicatorViewStyle": "gray",
         "hidesWhenStopped": false, "animating": true}
    ]}]})");
    auto views = UIInterfaceLoader::shared().loadDocument(document, *owner, "lists");
    const auto& subviews = views.at(0)->subviews();
    // The indices below follow the order of the document, and operator[] does not check its range,
    // so the count has to be right before going on.
    ASSERT_EQ(subviews.size(), 5u);

    // For each view the cast checks the class that was made, before its properties are read.
    auto scroll = std::dynamic_pointer_cast<UIScrollView>(subviews[0]);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->contentSize(), CGSizeMake(640, 100));
    EXPECT_FALSE(scroll->bounces());
    EXPECT_FALSE(scroll->showsHorizontalScrollIndicator());
    auto table = std::dynamic_pointer_cast<UITableView>(subviews[1]);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowHeight(), 70);
    EXPECT_FALSE(table->isScrollEnabled());
    auto text = std::dynamic_pointer_cast<UITextView>(subviews[2]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Say hello");
    EXPECT_FALSE(text->isEditable());
    EXPECT_EQ(text->textAlignment(), UITextAlignmentCenter);
    auto page = std::dynamic_pointer_cast<UIWebView>(subviews[3]);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->scalesPageToFit());
    auto wheel = std::dynamic_pointer_cast<UIActivityIndicatorView>(subviews[4]);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->activityIndicatorViewStyle(), UIActivityIndicatorViewStyle::gray);
    EXPECT_FALSE(wheel->hidesWhenStopped());
    EXPECT_TRUE(wheel->isAnimating());

    // The class and the property are both known here; only the value lies outside the accepted
    // styles.
    const Json badStyle = Json::parse(R"({"views": [{"class": "UIActivityIndicatorView",
        "activityIndicatorViewStyle": "pink"}]})");
    EXPECT_THROW(UIInterfaceLoader::shared().loadDocument(badStyle, *owner, "wheel"), NamedException);
}

TEST_F(UIInterfaceLoaderTest, UnknownNamesAndBadValuesAreRefusedAndNothingReachesTheOwner) {
    const struct {
        const char* pointer;
        // Braces build different kinds of Json: a list of pairs that each begin with a string
        // becomes an object, as for "actions", while {1, 2} becomes an array, here a frame with
        // two numbers too few.
        Json value;
        const char* said;
    } cases[] = {
        {"/views/0/subviews/0/class", "UIFancyLabel", "unknown class \"UIFancyLabel\""},
        {"/views/0/subviews/0/glow", true, "has no property \"glow\""},
        {"/views/0/subviews/0/outlet", "petName", "no outlet \"petName\""},
        {"/views/0/subviews/1/actions", {{"touchUpInside", "feedPressed"}}, "no action \"feedPressed\""},
        {"/views/0/subviews/1/actions", {{"shake", "adoptPressed"}}, "unknown control event \"shake\""},
        {"/views/0/subviews/0/actions", {{"touchUpInside", "adoptPressed"}}, "is not a control"},
        {"/views/0/backgroundColor", "white", "a colour is"},
        {"/views/0/frame", {1, 2}, "a frame is"},
        {"/views/0/subviews/0/tag", "five", "wrong kind"},
    };
    for (const auto& bad : cases) {
        // All cases share the same checks, so the pointer is added to a failure message to tell
        // which one went wrong.
        SCOPED_TRACE(bad.pointer);
        try {
            UIInterfaceLoader::shared().loadDocument(adoptDocumentWith(bad.pointer, bad.value), *owner,
                                                     "adopt");
            // Reached only if the load did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const NamedException& error) {
            EXPECT_EQ(error.name(), kInterfaceFileException);
            // The message must name the document as well as the fault, so that someone with many
            // interface files knows which to open.
            EXPECT_NE(error.reason().find("\"adopt\""), std::string::npos) << error.reason();
            EXPECT_NE(error.reason().find(bad.said), std::string::npos) << error.reason();
        }
        // In the "feedPressed" case the label in front of the button is valid, yet its outlet must
        // stay null: nothing is bound until the whole document has proved good. isViewLoaded() is
        // asked because view() would itself load a view. The owner is shared by all cases, so a
        // leftover from one would show in the next.
        EXPECT_FALSE(owner->isViewLoaded());
        EXPECT_FALSE(owner->nameLabel);
    }
}

// The screen's own view, from the file of its name under resources/interfaces/.
TEST_F(UIInterfaceLoaderTest, AScreenWithAnInterfaceNameLoadsItsViewFromTheFile) {
    const auto folder = std::filesystem::temp_directory_path() / "controllers-interfaces";
    std::filesystem::create_directories(folder / "interfaces");
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before the screen reads it.
    std::ofstream(folder / "interfaces" / "AdoptView.json") << adoptDocument().dump();
    const char* before = std::getenv("FERNWHISTLE_RESOURCES_DIR");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer only tells whether the variable was set at all.
    const std::string kept = before ? before : "";
    setenv("FERNWHISTLE_RESOURCES_DIR", folder.c_str(), 1);

    auto screen = std::make_shared<AdoptScreen>("AdoptView");
    // The first call to view() is what reads the file, and it binds the outlets too, so the label
    // is asked for only after it.
    EXPECT_EQ(screen->view()->frame(), CGRectMake(0, 20, 320, 460));
    EXPECT_EQ(screen->nameLabel->text(), "Name your pet");
    // Making a screen with an unknown interface name succeeds; the error comes when its view is
    // first needed.
    auto missing = std::make_shared<AdoptScreen>("NoSuchView");
    EXPECT_THROW(missing->view(), NamedException);
    EXPECT_THROW(UIInterfaceLoader::shared().loadInterface("../AdoptView", *screen), NamedException);

    // An unset variable is removed again rather than left empty, since the two are different
    // states for later tests in the same process.
    if (before)
        setenv("FERNWHISTLE_RESOURCES_DIR", kept.c_str(), 1);
    else
        unsetenv("FERNWHISTLE_RESOURCES_DIR");
    std::filesystem::remove_all(folder);
}

}  // namespace
