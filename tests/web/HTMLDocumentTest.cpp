// Pages laid out and drawn as a web view shows them: compared with reference pictures, hit tested for
// links and controls, and turned into the requests their forms send.
#include "platform/ui/HTMLDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/graphics/UIImage.h"
#include "support/ReferenceImage.h"

namespace {

// The folder comes from the build as a string literal. The address below is derived from it and
// must stay defined after it.
const std::string kFixtures = FW_WEB_FIXTURES;
// The closing slash matters: a relative name replaces everything after the last slash of its base,
// so without it "coin.png" would be looked for beside the folder instead of in it.
const std::string kFixturesURL = "file://" + kFixtures + "/";

// Reads the whole file into a string, whether it holds text or, for coin.png, picture bytes. A
// file that cannot be opened gives an empty string, so a wrong name shows up in the checks of the
// calling test.
std::string fixture(const std::string& name) {
    std::ifstream file(kFixtures + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The whole page at `width`, on `background`, as a view of its content height would show it.
cairo_surface_t* drawnPage(HTMLDocument& page, double width, double red, double green, double blue) {
    // Must come before the height is asked for, since the height follows from how the lines wrap
    // at this width.
    page.layout(width);
    const int height = static_cast<int>(page.contentHeight());
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, red, green, blue);
    // Painted before the page, so that the colour shows through wherever the page has no
    // background of its own.
    cairo_paint(cr);
    page.draw(cr, CGPointZero, CGSizeMake(width, height));
    // Only the context is released here. The surface passes to the caller, who has to destroy it
    // after comparing.
    cairo_destroy(cr);
    return surface;
}

TEST(HTMLDocumentDrawing, ServerPageLooksLikeItsReference) {
    HTMLDocument page(fixture("server-page.html"), kFixturesURL);
    cairo_surface_t* drawn = drawnPage(page, 320, 1, 1, 1);
    EXPECT_TRUE(matchesReferenceImage(drawn, "web/references/server-page.png"));
    cairo_surface_destroy(drawn);
}

// The toast's page: white centred text on a clear background, over the toast's dark box.
TEST(HTMLDocumentDrawing, ToastTextIsWhiteAndCentredOnAClearPage) {
    HTMLDocument page(
        "<html><body "
        "style=\"background-color:transparent;padding:0px;margin:15px;text-align:center;color:white;"
        "font-size:14px;font-family:helvetica\">You earned <b>$120</b> and 4 experience!</body></html>",
        "");
    // An almost black ground stands in for the toast's box: the white text stands out, and a page
    // that painted its own background would hide it.
    cairo_surface_t* drawn = drawnPage(page, 200, 0.05, 0.05, 0.05);
    EXPECT_TRUE(matchesReferenceImage(drawn, "web/references/toast.png"));
    cairo_surface_destroy(drawn);
}

// A field being typed into shows the end of its text and a caret; a password shows only dots.
TEST(HTMLDocumentDrawing, FieldsShowTypingAndHidePasswords) {
    HTMLDocument page(R"(<body style="margin:6px;font-size:13px">E-mail <input type="text" name="email"><br>
Password <input type="password" name="pw" value="hunter2"></body>)",
                      "");
    // Controls are numbered from 0 in page order, so the e-mail field is 0 and the password 1. The
    // value is set from outside, as typing would do it, while the password takes its value from
    // the markup.
    page.setControlValue(0, "a.very.long.address@example.com");
    page.setFocusedControl(0);
    cairo_surface_t* drawn = drawnPage(page, 240, 1, 1, 1);
    EXPECT_TRUE(matchesReferenceImage(drawn, "web/references/fields.png"));
    cairo_surface_destroy(drawn);
}

// Leaves alpha out. The defaulted comparison lets a test check a whole colour in one expectation.
struct Pixel {
    int red, green, blue;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The row is found in bytes through the stride, which may be wider than the pixels need. The pixel
// is then read as one 32-bit word, so the shifts hold on either byte order: 0xFFE69614 gives red
// 230, green 150 and blue 20. The place must lie inside the surface.
Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* data =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const uint32_t argb = reinterpret_cast<const uint32_t*>(data)[x];
    return {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)};
}

// The jobs list's header: an empty black page whose picture sits at the bottom centre of the header's
// 60 points, not of the page's few points of padding.
TEST(HTMLDocumentDrawing, ThePageBackgroundFillsTheViewAndPlacesItsPictureInIt) {
    HTMLDocument page(
        "<html>        <body style=\"padding:5px;background-color:#000000;margin:0px;text-align:center;"
        "font-family:helvetica;background-image:url(coin.png);background-repeat:no-repeat;"
        "background-position:bottom center\">        </body>        </html>",
        kFixturesURL);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 60);
    cairo_t* cr = cairo_create(surface);
    // No layout call comes first. The size handed to draw is that of the view, 320 by 60, and it
    // is this size, not the page's own height, that the picture is placed in.
    page.draw(cr, CGPointZero, CGSizeMake(320, 60));
    cairo_destroy(cr);
    const Pixel black{0, 0, 0}, coin{230, 150, 20};
    // On the centre line, 12 points above the bottom edge. The next two points share its column
    // near the top and its band at the far left, so a picture that was placed elsewhere or
    // repeated would show up there.
    EXPECT_EQ(pixelAt(surface, 160, 48), coin);
    EXPECT_EQ(pixelAt(surface, 160, 5), black);
    EXPECT_EQ(pixelAt(surface, 10, 55), black);
    cairo_surface_destroy(surface);
}

// The toast empties itself with a page of no HTML at all: it must draw nothing over the box behind it.
TEST(HTMLDocumentDrawing, AnEmptyPageLeavesWhatIsBehindIt) {
    HTMLDocument page("", "");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    page.draw(cr, CGPointZero, CGSizeMake(40, 40));
    cairo_destroy(cr);
    // Red is what was painted beforehand; any background of the page's own, even white, would have
    // replaced it.
    EXPECT_EQ(pixelAt(surface, 20, 20), (Pixel{255, 0, 0}));
    cairo_surface_destroy(surface);
}

TEST(HTMLDocumentLayout, FlowsAnewOnlyWhenTheWidthChanges) {
    // At 320 points the paragraph needs fewer lines than at 120, so its height tells which width
    // the page was last laid out for.
    HTMLDocument page("<p>" + std::string(40, 'w') + " " + std::string(40, 'w') + " words that wrap</p>", "");
    page.layout(320);
    const double wide = page.contentHeight();
    page.layout(120);
    EXPECT_GT(page.contentHeight(), wide);
    page.layout(320);
    // Exactly equal, not merely close: the layout for a width must not depend on the widths that
    // came before it.
    EXPECT_EQ(page.contentHeight(), wide);
}

TEST(HTMLDocumentLayout, ScriptsAreNeitherRunNorShown) {
    HTMLDocument plain("<p>Hello</p>", "");
    // The first script would add a heading and a paragraph if it ran, and its source would take up
    // lines if it were shown as text. The second names an outside file. Either effect would make
    // this page taller than the plain one, so equal heights rule out both.
    HTMLDocument scripted(
        "<script>document.write('<h1>Injected</h1><p>more</p>')</script><p>Hello</p>"
        "<script src=\"http://127.0.0.1:1/x.js\"></script>",
        "");
    plain.layout(320);
    scripted.layout(320);
    EXPECT_EQ(scripted.contentHeight(), plain.contentHeight());
}

TEST(HTMLDocumentLayout, TitleComesFromTheHead) {
    HTMLDocument page("<html><head><title>Game Updates</title></head><body>x</body></html>", "");
    EXPECT_EQ(page.title(), "Game Updates");
}

// A page whose parts sit at known places: a link block at the top, a text field and a submit button
// below it, then plain text.
const char kHitPage[] = R"(<body style="margin:0;font-size:14px">
<a href="next.html?from=top" style="display:block;height:40px">Next</a>
<form action="save" method="get" style="margin:0"><input type="text" name="name" style="width:100px;height:30px"
><input type="submit" value="Go" style="width:60px;height:30px"></form>
<div style="height:40px">Plain text</div></body>)";

TEST(HTMLDocumentHitTest, FindsLinksControlsAndNothing) {
    // The link's relative address replaces the last part of this one: "next.html" takes the place
    // of "invite" and stays under /iphone/.
    HTMLDocument page(kHitPage, "http://127.0.0.1:8080/iphone/invite");
    page.layout(320);
    struct Case {
        CGPoint point;
        HTMLHit::Kind kind;
        std::string url;
        int control;
    };
    // Down the page, the link fills y from 0 to 40, the controls 40 to 70 and the plain text 70 to
    // 110. The point (200, 20) lies far to the right of the word "Next" and still hits, because a
    // block link takes the full width. The url stays empty for anything but a link, and the
    // control is -1 for anything but a control.
    const Case cases[] = {
        {{5, 5}, HTMLHit::Kind::Link, "http://127.0.0.1:8080/iphone/next.html?from=top", -1},
        {{200, 20}, HTMLHit::Kind::Link, "http://127.0.0.1:8080/iphone/next.html?from=top", -1},
        {{50, 55}, HTMLHit::Kind::Control, "", 0},
        {{130, 55}, HTMLHit::Kind::Control, "", 1},
        {{300, 55}, HTMLHit::Kind::None, "", -1},
        {{20, 85}, HTMLHit::Kind::None, "", -1},
        {{20, 400}, HTMLHit::Kind::None, "", -1},
    };
    for (const auto& c : cases) {
        const HTMLHit hit = page.hitTest(c.point);
        EXPECT_EQ(hit.kind, c.kind) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit.url, c.url) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit.control, c.control) << c.point.x << "," << c.point.y;
    }
}

TEST(HTMLDocumentHitTest, LocalLinksKeepTheirAddressAsWritten) {
    // The address has a scheme of its own, so it is not resolved against the page. The markup's
    // &amp; is read as a plain &, while the capitals in showSR must come through unchanged.
    HTMLDocument page(
        R"(<a href="local://showSR?mode=1&amp;offersPerPage=30" style="display:block;height:40px">Offers</a>)",
        "http://127.0.0.1:8080/rewards/iphoneRewards");
    page.layout(320);
    EXPECT_EQ(page.hitTest({20, 20}).url, "local://showSR?mode=1&offersPerPage=30");
}

// Each control stands for one rule of form submission: a value with reserved characters, boxes
// ticked and not ticked, a box without a value, an option without a value, a field without a name,
// two submit buttons of which one is pressed, and a button after the form's end. The action has a
// query of its own, which GET and POST treat differently.
const char kSettingsForm[] = R"(<form action="/iphone/settings?old=1" method="%METHOD%">
<input type="hidden" name="token" value="a b&c=d/é">
<input type="text" name="email" value="pet@example.com">
<input type="password" name="secret" value="pw">
<input type="checkbox" name="sound" value="1" checked>
<input type="checkbox" name="vibrate" value="1">
<input type="checkbox" name="news" checked>
<select name="region"><option value="na">North America</option><option selected>Europe</option></select>
<input type="text" value="no name">
<input type="submit" name="save" value="Save">
<input type="submit" name="cancel" value="Cancel">
</form><input type="submit" name="stray" value="Outside">)";

std::string settingsForm(const std::string& method) {
    std::string page = kSettingsForm;
    // 8 is the length of the placeholder %METHOD%. The replacement works on a copy, so the
    // constant serves every test.
    page.replace(page.find("%METHOD%"), 8, method);
    return page;
}

// Looks a control up by name, so the tests need not count the fields of the form. Hidden fields
// take numbers too: token is 0 and email is 1. The first match in page order wins, and -1 means
// there is none.
int controlNamed(const HTMLDocument& page, const std::string& name) {
    for (int i = 0; i < page.controlCount(); ++i) {
        if (page.controlName(i) == name) return i;
    }
    return -1;
}

// The token shows the encoding: a space becomes +, then & is %26, = is %3D, / is %2F, and é is
// written as its two UTF-8 bytes, %C3%A9. A ticked box without a value sends "on", and an option
// without one sends its title. The unticked box, the unnamed field and the button that was not
// pressed are absent.
const char kSettingsFields[] =
    "token=a+b%26c%3Dd%2F%C3%A9&email=pet%40example.com&secret=pw&sound=1&news=on"
    "&region=Europe&save=Save";

TEST(HTMLDocumentForms, SubmitSendsTheFieldsOfItsFormInPageOrder) {
    struct Case {
        const char* method;
        HTMLFormSubmission expected;
    };
    // With GET the fields replace the action's own query, so old=1 disappears and there is no body
    // or content type. With POST the address keeps old=1 and the fields travel in the body. The
    // method is reported in capitals even where the page writes "get".
    const Case cases[] = {
        {"get", {"GET", std::string("http://127.0.0.1:8080/iphone/settings?") + kSettingsFields, "", ""}},
        {"POST",
         {"POST", "http://127.0.0.1:8080/iphone/settings?old=1", kSettingsFields,
          "application/x-www-form-urlencoded"}},
    };
    for (const auto& c : cases) {
        HTMLDocument page(settingsForm(c.method), "http://127.0.0.1:8080/iphone/settings");
        const auto request = page.submission(controlNamed(page, "save"));
        // Fatal, because the lines below read through the optional.
        ASSERT_TRUE(request) << c.method;
        EXPECT_EQ(request->method, c.expected.method);
        EXPECT_EQ(request->url, c.expected.url);
        EXPECT_EQ(request->body, c.expected.body);
        EXPECT_EQ(request->contentType, c.expected.contentType);
    }
}

TEST(HTMLDocumentForms, ChangedValuesAreWhatIsSent) {
    HTMLDocument page(settingsForm("post"), "http://127.0.0.1:8080/iphone/settings");
    page.setControlValue(controlNamed(page, "email"), "new@example.com");
    page.setChecked(controlNamed(page, "sound"), false);
    // The box then appears in its place on the page, between secret and news, not at the end as
    // the latest change.
    page.setChecked(controlNamed(page, "vibrate"), true);
    // The first option has a value, so "na" is sent rather than its title, North America.
    page.selectOption(controlNamed(page, "region"), 0);
    page.selectOption(controlNamed(page, "region"), 7);  // no such option: the choice stays
    // Submitting through the other button puts cancel=Cancel in the body and leaves save out.
    const auto request = page.submission(controlNamed(page, "cancel"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body,
              "token=a+b%26c%3Dd%2F%C3%A9&email=new%40example.com&secret=pw&vibrate=1&news=on&region=na&"
              "cancel=Cancel");
}

TEST(HTMLDocumentForms, ControlsReadTheirInitialState) {
    HTMLDocument page(settingsForm("post"), "");
    const int region = controlNamed(page, "region");
    EXPECT_EQ(page.controlKind(region), HTMLControlKind::Select);
    EXPECT_EQ(page.optionTitles(region), (std::vector<std::string>{"North America", "Europe"}));
    // The second option is marked as selected in the markup; counting starts at 0.
    EXPECT_EQ(page.selectedOption(region), 1);
    EXPECT_EQ(page.controlKind(controlNamed(page, "secret")), HTMLControlKind::Password);
    EXPECT_EQ(page.controlKind(controlNamed(page, "token")), HTMLControlKind::Hidden);
    EXPECT_TRUE(page.isChecked(controlNamed(page, "sound")));
    EXPECT_FALSE(page.isChecked(controlNamed(page, "vibrate")));
}

TEST(HTMLDocumentForms, OnlyASubmitButtonInsideAFormSubmits) {
    HTMLDocument page(settingsForm("post"), "");
    // A submit button, but after the form's closing tag. The email field below is the opposite
    // case: inside the form, but no button.
    EXPECT_FALSE(page.submission(controlNamed(page, "stray")));
    EXPECT_FALSE(page.submission(controlNamed(page, "email")));
}

TEST(HTMLDocumentForms, AFormWithoutActionGoesBackToItsPage) {
    // The first input has no type and so is a text field; the button has no name and adds nothing
    // to the request. Without a method the form uses GET, so its q=1 takes the place of the q=0 in
    // the page's address.
    HTMLDocument page(R"(<form><input name="q" value="1"><input type="submit"></form>)",
                      "http://127.0.0.1:8080/iphone/search?q=0");
    const auto request = page.submission(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url, "http://127.0.0.1:8080/iphone/search?q=1");
}

// A loader that answers when the test says so, as the network would.
class HeldLoader : public HTMLResourceLoader {
public:
    // Answers nothing itself; it only stores the callback. The two lists grow together, so
    // answers[i] belongs to requests[i], and a test chooses when, in what order and with what each
    // request is answered.
    void load(const std::string& url, std::function<void(std::optional<std::string>)> done) override {
        requests.push_back(url);
        answers.push_back(std::move(done));
    }
    std::vector<std::string> requests;
    std::vector<std::function<void(std::optional<std::string>)>> answers;
};

std::string coinBytes() {
    return fixture("coin.png");
}

TEST(HTMLDocumentPictures, ARemotePictureReflowsThePageWhenItArrives) {
    auto loader = std::make_shared<HeldLoader>();
    HTMLDocument page(R"(<img src="/images/coin.png"><img src="/images/coin.png"><img src="broken.png">)",
                      "http://127.0.0.1:8080/iphone/page", loader);
    int changes = 0;
    page.setChangeHandler([&] { ++changes; });
    page.layout(320);
    const double before = page.contentHeight();
    // Three pictures but two requests: the two with the same address share one. The rooted address
    // starts from the host, while "broken.png" is looked for beside the page under /iphone/.
    ASSERT_EQ(loader->requests, (std::vector<std::string>{"http://127.0.0.1:8080/images/coin.png",
                                                          "http://127.0.0.1:8080/iphone/broken.png"}));
    // Bytes that are no picture, then no bytes at all. Neither gives the page anything new to
    // show, so its owner must not be told of a change.
    loader->answers[1]("not a picture");
    loader->answers[1](std::nullopt);
    EXPECT_EQ(changes, 0);
    loader->answers[0](coinBytes());
    EXPECT_EQ(changes, 1);
    // The width is the same as before, so the arrival itself must have made the old layout
    // invalid; otherwise the height would not grow.
    page.layout(320);
    EXPECT_GT(page.contentHeight(), before);
}

TEST(HTMLDocumentPictures, AnAnswerAfterThePageHasGoneIsDropped) {
    auto loader = std::make_shared<HeldLoader>();
    auto page = std::make_unique<HTMLDocument>(R"(<img src="http://127.0.0.1:8080/a.png">)", "", loader);
    page->layout(320);
    ASSERT_EQ(loader->answers.size(), 1u);
    // The loader is held by the test and outlives the page, along with the callback it was given.
    // The call below has no expectation after it: the test passes if the callback leaves the
    // destroyed page alone.
    page.reset();
    loader->answers[0](coinBytes());
}

TEST(HTMLDocumentPictures, PicturesOfFilesNeedNoLoader) {
    // The margin is 0, so the height comes from the picture. A height of 24 separates the two
    // outcomes: the page reaches it with the picture and stays below it without.
    HTMLDocument withPicture(R"(<body style="margin:0"><img src="coin.png"></body>)", kFixturesURL);
    HTMLDocument missing(R"(<body style="margin:0"><img src="no-such.png"></body>)", kFixturesURL);
    withPicture.layout(320);
    missing.layout(320);
    EXPECT_GE(withPicture.contentHeight(), 24);
    EXPECT_LT(missing.contentHeight(), 24);
}

// A server's page must not make the program read whatever file it names (a device that never ends, a
// secret); only pages of our own folders show our files.
TEST(HTMLDocumentPictures, OnlyOurOwnPagesShowOurFiles) {
    // The picture is named by its full file address, so it resolves to the same file for every
    // page below. Only the page's own address can make the difference.
    const std::string picture =
        R"(<body style="margin:0"><img src=")" + kFixturesURL + R"(coin.png"></body>)";
    struct Case {
        const char* base;
        bool shown;
    };
    const Case cases[] = {{"http://127.0.0.1:8080/iphone/page", false}, {"", false}, {"about:blank", false}};
    for (const auto& c : cases) {
        HTMLDocument page(picture, c.base);
        page.layout(320);
        EXPECT_EQ(page.contentHeight() >= 24, c.shown) << c.base;
    }
    // The counterpart to the cases above: the same markup does show the picture here, so its
    // absence there is due to the base and not to a wrong path.
    HTMLDocument ours(picture, kFixturesURL);
    ours.layout(320);
    EXPECT_GE(ours.contentHeight(), 24);
}

// Pages whose base is the resources folder name the pictures of the images folder by their bare names.
TEST(HTMLDocumentPictures, TheResourcesFolderServesItsPicturesByName) {
    const auto resources = std::filesystem::temp_directory_path() / "web-resources-test";
    std::filesystem::create_directories(resources / "images");
    // The coin goes into the images folder only, while the page's "coin.png" resolves to a file
    // directly in the resources folder, which does not exist. Overwriting lets the test run again
    // when an earlier run left its folder behind.
    std::filesystem::copy_file(kFixtures + "/coin.png", resources / "images" / "coin.png",
                               std::filesystem::copy_options::overwrite_existing);
    // Set before the named images are reset and the page is built, so that pictures looked up from
    // here on come from the new folder.
    setenv("FERNWHISTLE_RESOURCES_DIR", resources.c_str(), 1);
    UIImage::resetNamedImagesForTests();
    HTMLDocument page(R"(<body style="margin:0"><img src="coin.png"></body>)",
                      "file://" + resources.string() + "/");
    page.layout(320);
    // Not a fatal check, so the clean-up below runs even when it fails. The variable, the named
    // images and the folder would otherwise carry over into later tests of the same run.
    EXPECT_GE(page.contentHeight(), 24);
    unsetenv("FERNWHISTLE_RESOURCES_DIR");
    UIImage::resetNamedImagesForTests();
    std::filesystem::remove_all(resources);
}

}  // namespace
