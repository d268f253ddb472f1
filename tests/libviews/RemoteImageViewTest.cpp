// The remote picture view as the game's picture views use it: asked for a URL, fed by the picture store
// over loopback, taking only the answer for the URL it asked for last, with its spinner, its border and
// its placeholders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BorderView.h"
#include "PictureServerFixture.h"
#include "RemoteImageView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace {

// The loader the game's picture view has, over the store the test gives.
class StoreImageView : public RemoteImageView {
public:
    StoreImageView(const CGRect& frame, std::shared_ptr<ReusableRemoteImageStore> store)
        : RemoteImageView(frame), store_(std::move(store)) {}
    // Withdraws the action registered for this view, so the store keeps none for a view that is
    // gone. The store pointer is still valid here, as members are destroyed after this body.
    ~StoreImageView() override { store_->cancelDelayedActionOnTarget(this); }

    // The URL must be noted before the store is asked, because a picture already in memory is
    // delivered inside getObjectWithKey and is matched against the URL asked for last.
    void loadImageWithUrl(const std::string& url) {
        showLoadingIndicator();
        setRequestedImageUrl(url);
        // Works only for a view already owned by a shared_ptr, so this cannot be called from a
        // constructor.
        auto self = std::static_pointer_cast<StoreImageView>(shared_from_this());
        // The callback captures a weak pointer, so the closure itself does not keep the view alive
        // while a download is under way.
        std::weak_ptr<StoreImageView> weak = self;
        store_->getObjectWithKey(
            url, ReusableRemoteImageStore::ObjectAction::forTarget(
                     self, [weak](const std::shared_ptr<UIImage>& image, const std::string& url) {
                         // An answer that comes after the view has gone is dropped. The inner url
                         // is the one the answer belongs to, which lets setImage turn away a stale
                         // picture.
                         if (auto view = weak.lock()) view->setImage(image, url);
                     }));
    }

private:
    std::shared_ptr<ReusableRemoteImageStore> store_;
};

class RemoteImageViewTest : public PictureServerFixture {
protected:
    void SetUp() override {
        PictureServerFixture::SetUp();
        driver.window()->addSubview(view);
    }
    // Being attached, animating and unhidden are checked together, as a spinner failing any one of
    // them would not be seen spinning.
    bool spinnerShows() const {
        const auto& spinner = view->initialLoadingIndicator();
        return spinner->superview() == view && spinner->isAnimating() && !spinner->isHidden();
    }

    // The store is a member of the base fixture, so it already exists when this initializer runs.
    std::shared_ptr<StoreImageView> view =
        std::make_shared<StoreImageView>(CGRectMake(20, 40, 100, 100), store);
};

TEST_F(RemoteImageViewTest, ALatePictureForAnEarlierUrlIsIgnored) {
    // Has to come before the hold, which stops every answer, not just the one for the old picture.
    fetchIntoMemory(urlOf("/pets/new.png"));
    holdAnswerOf("/pets/old.png");
    view->loadImageWithUrl(urlOf("/pets/old.png"));
    // Makes sure the first download has reached the server before the second request replaces it.
    waitUntilAsked();

    // Answered from memory inside the request, while the earlier download is still under way.
    view->loadImageWithUrl(urlOf("/pets/new.png"));
    EXPECT_EQ(widthOf(view->image()), 50);
    server.releaseAnswers();
    waitForDownload(urlOf("/pets/old.png"));

    // The old picture is 100 wide, so a width of 50 shows that its late arrival was turned away.
    EXPECT_EQ(widthOf(view->image()), 50);
    EXPECT_TRUE(view->hasLoaded());
    EXPECT_FALSE(spinnerShows());
}

TEST_F(RemoteImageViewTest, SpinsInTheMiddleUntilThePictureComesThenShowsItAtTheTop) {
    view->loadImageWithUrl(urlOf("/pets/new.png"));
    EXPECT_FALSE(view->image());
    EXPECT_FALSE(view->hasLoaded());
    EXPECT_TRUE(spinnerShows());
    // A 30-point spinner centred in the 100-point view: (100 - 30) / 2 = 35 on both axes.
    EXPECT_EQ(view->initialLoadingIndicator()->frame(), CGRectMake(35, 35, 30, 30));
    EXPECT_EQ(view->initialLoadingIndicator()->activityIndicatorViewStyle(),
              UIActivityIndicatorViewStyle::gray);

    waitForDownload(urlOf("/pets/new.png"));
    EXPECT_EQ(widthOf(view->image()), 50);
    EXPECT_TRUE(view->hasLoaded());
    EXPECT_FALSE(spinnerShows());
    auto screen = driver.render();
    // The 50-point picture starts (100 - 50) / 2 = 25 points into the view, which itself is at 20,
    // 40. The extra 1 steps just inside the picture's corner.
    EXPECT_EQ(pixelAt(*screen, 20 + 25 + 1, 40 + 1), opaque(20, 120, 200)) << "centred across the top";
    // 55 points down is below the 50-point picture, so the white window shows through.
    EXPECT_EQ(pixelAt(*screen, 20 + 25 + 1, 40 + 55), opaque(255, 255, 255));

    // Asking again clears the picture and spins again.
    view->loadImageWithUrl(urlOf("/pets/old.png"));
    EXPECT_FALSE(view->image());
    EXPECT_TRUE(spinnerShows());
    waitForDownload(urlOf("/pets/old.png"));
}

TEST_F(RemoteImageViewTest, TheBorderFollowsEachPictureInOneBorderView) {
    // Set before the load, so the frame is drawn when the picture arrives.
    view->setHasBorder(true);
    view->loadImageWithUrl(urlOf("/pets/new.png"));
    waitForDownload(urlOf("/pets/new.png"));

    const auto border = view->border();
    ASSERT_TRUE(border);
    EXPECT_TRUE(view->hasDrawnBorder());
    EXPECT_EQ(border->superview(), view);
    EXPECT_EQ(border->frame(), CGRectMake(25, 0, 50, 50));
    auto screen = driver.render();
    // The middle of the picture's top edge. The picture has a blue of 200 and the window 255, so a
    // value under 100 can come only from the border.
    const Pixel edge = pixelAt(*screen, 20 + 50, 40);
    EXPECT_LT(edge.blue, 100) << "a dark line over the picture's top edge";

    view->loadImageWithUrl(urlOf("/items/small.png"));
    waitForDownload(urlOf("/items/small.png"));
    // The same object as before: a new picture moves and resizes the border view instead of adding
    // a second one.
    EXPECT_EQ(view->border(), border);
    // The 30 by 20 picture is centred across the view, (100 - 30) / 2 = 35, and sits at the top.
    EXPECT_EQ(border->frame(), CGRectMake(35, 0, 30, 20));
    EXPECT_FALSE(border->isHidden());
}

TEST_F(RemoteImageViewTest, NoBorderIsEverMadeWhenNoneIsWanted) {
    view->loadImageWithUrl(urlOf("/pets/new.png"));
    waitForDownload(urlOf("/pets/new.png"));
    // Even a direct call makes no border view while the border is switched off.
    view->drawBorder();

    EXPECT_FALSE(view->border());
    EXPECT_FALSE(view->hasDrawnBorder());
}

TEST_F(RemoteImageViewTest, APlaceholderShowsItsPictureAndTurnsAwayTheAnswerOnItsWay) {
    struct Case {
        // A member function pointer, so one loop can run all three placeholder setters.
        void (RemoteImageView::*show)();
        const char* picture;
    };
    const Case cases[] = {
        {&RemoteImageView::setImageToPending35x35, "pending_35x35.png"},
        {&RemoteImageView::setImageToDeleted35x35, "x_35.png"},
        {&RemoteImageView::setImageToDefaultBlank, "default_square.png"},
    };
    view->setHasBorder(true);
    view->loadImageWithUrl(urlOf("/pets/new.png"));
    // A real picture with a border comes first, so that border() is not null in the loop and there
    // is a frame to hide.
    waitForDownload(urlOf("/pets/new.png"));
    const auto storePicture = view->image();
    for (const Case& c : cases) {
        // The previous round's placeholder cleared the requested URL, so it is set again to have a
        // request pending each time.
        view->setRequestedImageUrl(urlOf("/pets/new.png"));
        (view.get()->*c.show)();

        ASSERT_TRUE(view->image()) << c.picture;
        // Compares pointers, so it relies on imageNamed giving the same object for the same name.
        EXPECT_EQ(view->image(), UIImage::imageNamed(c.picture)) << c.picture;
        EXPECT_TRUE(view->isDefaultImage()) << c.picture;
        EXPECT_EQ(view->requestedImageUrl(), "") << c.picture;
        EXPECT_TRUE(view->border()->isHidden()) << c.picture;
        view->drawBorder();
        EXPECT_TRUE(view->border()->isHidden()) << "a placeholder is never framed: " << c.picture;

        // Plays a late answer. The requested URL is empty by now, so this one no longer matches
        // and the placeholder stays.
        view->setImage(storePicture, urlOf("/pets/new.png"));
        EXPECT_EQ(view->image(), UIImage::imageNamed(c.picture)) << c.picture;
    }
}

TEST_F(RemoteImageViewTest, FadesInFromTransparentOverHalfASecond) {
    view->fadeIn();
    // The view's own alpha is at its final value at once; the fade is visible only in the
    // presentation layer.
    EXPECT_EQ(view->alpha(), 1);
    EXPECT_NEAR(view->layer()->presentationLayer().opacity, 0, 0.01);
    driver.advance(0.25);
    // Halfway through the half second. The wide bounds of 0.2 and 0.8 leave room for an easing
    // curve.
    EXPECT_GT(view->layer()->presentationLayer().opacity, 0.2);
    EXPECT_LT(view->layer()->presentationLayer().opacity, 0.8);
    // Brings the total to 0.55 seconds, past the end of the fade.
    driver.advance(0.3);
    EXPECT_EQ(view->layer()->presentationLayer().opacity, 1);
}

class InterfaceOwner : public UIViewController {
public:
    std::string className() const override { return "UIViewController"; }
};

TEST(RemoteImageViewInterfaceFile, AFileThatNamesTheClassMakesOneThatShowsItsPictureAtTheTop) {
    HeadlessDriver driver;
    auto owner = std::make_shared<InterfaceOwner>();
    const Json document =
        Json::parse(R"({"views": [{"class": "RemoteImageView", "frame": [0, 0, 75, 75]}]})");
    const auto views = UIInterfaceLoader::shared().loadDocument(document, *owner, "picture");

    // Stops on a wrong count before views[0] is read below.
    ASSERT_EQ(views.size(), 1u);
    auto view = std::dynamic_pointer_cast<RemoteImageView>(views[0]);
    ASSERT_TRUE(view);
    // The loaded view must show pictures at the top just as one made in code does.
    EXPECT_EQ(view->contentMode(), UIViewContentMode::top);
    EXPECT_EQ(view->frame(), CGRectMake(0, 0, 75, 75));
    EXPECT_FALSE(view->hasBorder());
    EXPECT_FALSE(view->isDefaultImage());
}

}  // namespace
