/*
 * Keeps a parsed page and answers what a web view needs of it: layout, drawing, hit testing, the
 * state of form controls and the request a form sends. Construction installs the picture callback,
 * parses the markup with litehtml and then lets the controls read their attributes. Drawing
 * records the view's height and passes through the layout check, which renders again when the
 * width, that height or the needsLayout flag calls for it. Pictures arrive later through the
 * loader, set that flag and call the change handler. Callers address controls by their index in
 * the container's vector.
 */
#include "HTMLDocument.h"

#include <cmath>

#include "HTMLAddress.h"
#include "HTMLContainer.h"
#include "HTMLFormControl.h"
#include "HTMLStyleSheet.h"

namespace {

// The default style sheet is parsed once and shared by every page.
litehtml::context& sharedContext() {
    // Built on first use. Documents are given the address of this context, so it has to stay in
    // place for as long as a page exists, which a function static provides.
    static litehtml::context context = [] {
        litehtml::context made;
        made.load_master_stylesheet(htmlDefaultStyleSheet());
        return made;
    }();
    return context;
}

// Compares without regard to case, and an element that reports no tag name matches nothing.
bool isTag(const litehtml::element::ptr& element, const char* tag) {
    const char* name = element->get_tagName();
    return name && litehtml::t_strcasecmp(name, tag) == 0;
}

}  // namespace

// Lives in a shared_ptr so that callbacks can hold weak references to it and find out whether the
// page still exists when they run.
class HTMLDocument::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(const std::string& baseURL, std::shared_ptr<HTMLResourceLoader> loader)
        : container(baseURL), loader(std::move(loader)) {}

    // Kept apart from the constructor because weak_from_this is empty until make_shared has
    // finished; callbacks made any earlier would never find their page.
    void start(const std::string& html) {
        // The container stores this function and is itself part of Impl, so a strong reference
        // here would be a cycle that keeps the page alive for good.
        container.setRemotePictureRequest([weak = weak_from_this()](const std::string& url) {
            if (auto self = weak.lock()) self->fetchPicture(url);
        });
        document = litehtml::document::createFromUTF8(html.c_str(), &container, &sharedContext());
        // Waits for the complete tree, because a select reads its options from its child elements.
        for (const auto& control : container.controls()) control->takeInitialState();
    }

    void fetchPicture(const std::string& url) {
        if (!loader) return;
        // The answer may come after the page is gone, or synchronously inside load. The address is
        // captured by value, since the reference passed in need not last that long.
        loader->load(url, [weak = weak_from_this(), url](std::optional<std::string> bytes) {
            auto self = weak.lock();
            // The checks run left to right: page still alive, bytes delivered, picture decoded. If
            // one fails, the present layout stays valid and nobody is notified.
            if (!self || !bytes || !self->container.receivePicture(url, *bytes)) return;
            // A picture changes the size of its box, so the page flows anew around it.
            self->needsLayout = true;
            if (self->changeHandler) self->changeHandler();
        });
    }

    void layout(double width) {
        // Rounding to whole points means that a change from 320.0 to 320.4 still gives 320 and
        // causes no new layout.
        const int points = static_cast<int>(std::lround(width));
        // The view's height counts too: the page's own background fills the whole view and places its
        // picture in it, however short the page is.
        if (!needsLayout && points == laidOutWidth && viewportHeight == laidOutViewportHeight) return;
        container.setViewportSize(points, viewportHeight);
        document->render(points);
        laidOutWidth = points;
        laidOutViewportHeight = viewportHeight;
        needsLayout = false;
    }

    // The bounds check of at() guards the index for the accessors below that go through here. A
    // negative index becomes a huge unsigned one, so -1 throws std::out_of_range just as an index
    // past the end does.
    HTMLFormControl& control(int index) const { return *container.controls().at(index); }

    int indexOf(const HTMLFormControl* control) const {
        const auto& controls = container.controls();
        for (size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].get() == control) return static_cast<int>(i);
        }
        return -1;
    }

    // The order matters: the document hands its fonts back to the container as it goes.
    HTMLContainer container;
    litehtml::document::ptr document;
    std::shared_ptr<HTMLResourceLoader> loader;
    std::function<void()> changeHandler;
    // A negative width means that the page was never laid out. It differs from any real width, so
    // the first layout always runs, and hitTest uses it as its test.
    int laidOutWidth = -1;
    int viewportHeight = 480;
    int laidOutViewportHeight = -1;
    bool needsLayout = true;
};

HTMLDocument::HTMLDocument(const std::string& html, const std::string& baseURL,
                           std::shared_ptr<HTMLResourceLoader> loader)
    : impl_(std::make_shared<Impl>(baseURL, std::move(loader))) {
    impl_->start(html);
}

HTMLDocument::~HTMLDocument() = default;

void HTMLDocument::layout(double width) {
    impl_->layout(width);
}

// Height and width come from the latest render, so call layout first to get figures that match the
// current width.
double HTMLDocument::contentHeight() const {
    return impl_->document->height();
}

double HTMLDocument::contentWidth() const {
    return impl_->document->width();
}

void HTMLDocument::draw(cairo_t* cr, CGPoint scrollOffset, CGSize viewSize) {
    // Stored before the layout call, which compares it with the height of the last render; the
    // public layout call alone keeps using the previous view height.
    impl_->viewportHeight = static_cast<int>(std::lround(viewSize.height));
    impl_->layout(viewSize.width);
    // The rectangle is widened to whole pixels so that partly visible rows and columns are drawn.
    // With a scroll of 10.6 and a height of 100 it starts at 10 and is 101 high, ending at 111;
    // without the extra one it would end at 110 and miss the strip up to 110.6.
    const litehtml::position visible(
        static_cast<int>(std::floor(scrollOffset.x)), static_cast<int>(std::floor(scrollOffset.y)),
        static_cast<int>(std::ceil(viewSize.width)) + 1, static_cast<int>(std::ceil(viewSize.height)) + 1);
    cairo_save(cr);
    // The clip is set before the translation and is therefore in view coordinates; after it, the
    // clip would move with the scrolled page.
    cairo_rectangle(cr, 0, 0, viewSize.width, viewSize.height);
    cairo_clip(cr);
    cairo_translate(cr, -scrollOffset.x, -scrollOffset.y);
    impl_->document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &visible);
    cairo_restore(cr);
}

HTMLHit HTMLDocument::hitTest(CGPoint point) const {
    // Before the first layout the boxes have no positions to test against.
    if (impl_->laidOutWidth < 0) return {};
    const int x = static_cast<int>(std::floor(point.x)), y = static_cast<int>(std::floor(point.y));
    // The innermost element is often text or markup inside a link, so the search climbs to its
    // ancestors. The nearest match wins: a control inside a link counts as the control. A point
    // that hits no element skips the loop.
    for (auto element = impl_->document->root()->get_element_by_point(x, y, x, y); element;
         element = element->parent()) {
        if (const auto* control = dynamic_cast<const HTMLFormControl*>(element.get())) {
            return {HTMLHit::Kind::Control, {}, impl_->indexOf(control)};
        }
        // An anchor without an href does not end the search, but one with an empty href counts as
        // a link.
        const char* href = element->get_attr("href");
        if (isTag(element, "a") && href) {
            return {HTMLHit::Kind::Link, resolveHTMLAddress(impl_->container.baseURL(), href), -1};
        }
    }
    return {};
}

std::string HTMLDocument::title() const {
    return impl_->container.caption();
}

const std::string& HTMLDocument::baseURL() const {
    return impl_->container.baseURL();
}

void HTMLDocument::setChangeHandler(std::function<void()> handler) {
    impl_->changeHandler = std::move(handler);
}

int HTMLDocument::controlCount() const {
    return static_cast<int>(impl_->container.controls().size());
}

HTMLControlKind HTMLDocument::controlKind(int control) const {
    return impl_->control(control).kind();
}

std::string HTMLDocument::controlName(int control) const {
    return impl_->control(control).name();
}

std::string HTMLDocument::controlValue(int control) const {
    return impl_->control(control).value();
}

// Neither marks the layout as stale nor calls the change handler, so a caller that wants the new
// value shown has to redraw by itself.
void HTMLDocument::setControlValue(int control, const std::string& value) {
    impl_->control(control).setValue(value);
}

bool HTMLDocument::isChecked(int control) const {
    return impl_->control(control).checked();
}

void HTMLDocument::setChecked(int control, bool checked) {
    impl_->control(control).setChecked(checked);
}

std::vector<std::string> HTMLDocument::optionTitles(int control) const {
    std::vector<std::string> titles;
    for (const auto& option : impl_->control(control).options()) titles.push_back(option.title);
    return titles;
}

int HTMLDocument::selectedOption(int control) const {
    return impl_->control(control).selected();
}

void HTMLDocument::selectOption(int control, int option) {
    impl_->control(control).select(option);
}

int HTMLDocument::focusedControl() const {
    const auto& controls = impl_->container.controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->focused()) return static_cast<int>(i);
    }
    return -1;
}

// Sets the flag on all controls, so at most one has the focus afterwards. An index that matches
// none, such as -1, clears it everywhere.
void HTMLDocument::setFocusedControl(int control) {
    const auto& controls = impl_->container.controls();
    for (size_t i = 0; i < controls.size(); ++i) controls[i]->setFocused(static_cast<int>(i) == control);
}

std::optional<HTMLFormSubmission> HTMLDocument::submission(int control) const {
    const HTMLFormControl& pressed = impl_->control(control);
    const auto form = pressed.form();
    if (pressed.kind() != HTMLControlKind::Submit || !form) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& candidate : impl_->container.controls()) {
        // Controls belong together when their nearest form is the same element. The fields keep
        // page order.
        if (candidate->form() != form) continue;
        // The pressed button is passed along so that other submit buttons of the form stay out of
        // the request.
        if (auto field = candidate->field(&pressed)) fields.push_back(std::move(*field));
    }
    HTMLFormSubmission request;
    const std::string action = resolveHTMLAddress(impl_->container.baseURL(), form->get_attr("action", ""));
    const char* method = form->get_attr("method", "get");
    const std::string encoded = formURLEncoded(fields);
    // Any method other than post, in whatever case, is sent as GET, including a missing one. The
    // fields then travel in the address, while body and contentType stay empty.
    if (litehtml::t_strcasecmp(method, "post") == 0) {
        request.method = "POST";
        request.url = action;
        request.body = encoded;
        request.contentType = "application/x-www-form-urlencoded";
    } else {
        request.method = "GET";
        request.url = addressWithQuery(action, encoded);
    }
    return request;
}
