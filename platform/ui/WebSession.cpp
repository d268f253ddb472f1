/*
 * Every way of opening a page becomes an Entry handed to start, which asks the owner, ends the
 * load that still runs and passes the new one to fetch; from there it ends in commit or in fail.
 * The document, the history and the position in it are replaced only in commit, so a refused,
 * failed or cancelled load leaves the page that shows where it was. running_ names the one load
 * that still counts, and late answers are measured against it. Taps and typing work on the
 * document, and a followed link or form comes back to start through follow.
 */
#include "WebSession.h"

#include "HTMLAddress.h"

namespace {

const char kBlankPage[] = "about:blank";

// Going back to, or reloading, the answer to a form that was posted sends the form again.
UIWebViewNavigationType revisitType(const URLRequest& request, UIWebViewNavigationType plain) {
    // Only the method decides, so a POST that the program made through loadRequest is reported as
    // a resubmitted form as well.
    return request.HTTPMethod() == "POST" ? UIWebViewNavigationType::FormResubmitted : plain;
}

// The request for an address a page or the program gave; none when the address is no absolute URL, as
// a link's address may be on a page without a base.
std::optional<URLRequest> requestFor(const std::string& address) {
    auto url = URL::URLWithString(address);
    if (!url) return std::nullopt;
    return URLRequest(std::move(*url));
}

std::optional<URLRequest> requestFor(const HTMLFormSubmission& form) {
    auto request = requestFor(form.url);
    if (!request) return std::nullopt;
    request->setHTTPMethod(form.method);
    // Without a content type the form's body is not attached at all; the method is set either way.
    if (!form.contentType.empty()) {
        request->setHTTPBody(form.body);
        request->setValue(form.contentType, "Content-Type");
    }
    return request;
}

const std::string& addressOf(const URLRequest& request) {
    return request.url().absoluteString();
}

}  // namespace

// One load from its start to its end. It outlives nothing: once it is no longer the running load, an
// answer that still arrives for it is dropped.
struct WebSession::Load {
    Entry entry;
    Step step;
    // An index into history_ that only Step::MoveTo reads; the other steps carry -1.
    int target;
    // Set once a network fetch has been handed to the loader. Given pages and files never have
    // one, so it is tested before each call.
    WebPageLoader::Cancel cancel;
};

WebSession::WebSession(Owner& owner, std::shared_ptr<WebPageLoader> pages,
                       std::shared_ptr<HTMLResourceLoader> pictures)
    : owner_(owner), pages_(std::move(pages)), pictures_(std::move(pictures)) {}

WebSession::~WebSession() {
    // Cancelled directly and not through cancelRunning, so the owner gets no didFailLoad out of a
    // destructor.
    if (running_ && running_->cancel) running_->cancel();
}

void WebSession::loadHTMLString(const std::string& html, const std::string& baseURL) {
    // The page's request names its base, or no page at all when it has none.
    auto request = requestFor(baseURL);
    // The page keeps baseURL as it was given even when the request falls back. The dereference in
    // the next line relies on the blank address parsing as a URL.
    if (!request) request = requestFor(kBlankPage);
    start(Entry{std::move(*request), WebPage{html, baseURL}}, UIWebViewNavigationType::Other, Step::Push);
}

void WebSession::loadRequest(const URLRequest& request) {
    start(Entry{request, std::nullopt}, UIWebViewNavigationType::Other, Step::Push);
}

void WebSession::stopLoading() {
    cancelRunning();
}

void WebSession::reload() {
    if (current_ < 0) return;
    const Entry& entry = history_[current_];
    // The entry is copied, so HTML the program gave is shown again from its text without a fetch,
    // and the pages ahead in the history stay.
    start(entry, revisitType(entry.request, UIWebViewNavigationType::Reload), Step::Stay);
}

void WebSession::goBack() {
    if (canGoBack()) goTo(current_ - 1);
}

void WebSession::goForward() {
    if (canGoForward()) goTo(current_ + 1);
}

bool WebSession::canGoBack() const {
    return current_ > 0;
}

bool WebSession::canGoForward() const {
    return current_ >= 0 && current_ + 1 < static_cast<int>(history_.size());
}

const URLRequest* WebSession::request() const {
    return current_ < 0 ? nullptr : &history_[current_].request;
}

// The index must lie inside the history, which goBack and goForward check. current_ moves only in
// commit: from page 2, two quick calls of goBack while the first still loads both aim at page 1.
void WebSession::goTo(int index) {
    const Entry& entry = history_[index];
    start(entry, revisitType(entry.request, UIWebViewNavigationType::BackForward), Step::MoveTo, index);
}

void WebSession::start(Entry entry, UIWebViewNavigationType navigationType, Step step, int target) {
    // Asked before anything is touched, so a refusal also leaves a load that already runs going.
    if (!owner_.shouldStartLoad(entry.request, navigationType)) return;
    // A new load replaces the one that runs, which ends as stopped, so that every start has its end.
    cancelRunning();
    auto load = std::make_shared<Load>(Load{std::move(entry), step, target, nullptr});
    running_ = load;
    owner_.didStartLoad();
    // The owner may have stopped this load or begun another from within didStartLoad; then it is
    // no longer the running one and must not be fetched.
    if (running_ == load) fetch(load);
}

void WebSession::fetch(const std::shared_ptr<Load>& load) {
    const URLRequest& request = load->entry.request;
    const std::string& address = addressOf(request);
    // A given page comes first, whatever its address: its request may name a file or a blank page
    // that must not be read in its place. Given pages and files end before start returns.
    if (load->entry.given) {
        commit(load, *load->entry.given);
    } else if (filePathOfURL(address) && !load->entry.mayReadFiles) {
        fail(load, {WebErrorCode::NoPermissionsToReadFile,
                    "Only the application's own pages may open its files.", address});
    } else if (filePathOfURL(address)) {
        if (auto html = contentsOfFileURL(address)) {
            commit(load, WebPage{std::move(*html), address});
        } else {
            fail(load, {WebErrorCode::FileDoesNotExist, "The requested file does not exist.", address});
        }
    } else if (isNetworkAddress(address) && pages_) {
        // The callback holds the load weakly, so a loader that keeps the callback does not keep
        // the load alive. Once the session has let go of it, the lock fails before `this` is
        // touched.
        std::weak_ptr<Load> weak = load;
        load->cancel = pages_->load(request, [this, weak](WebPageLoader::Result result) {
            const auto answered = weak.lock();
            if (!answered || answered != running_) return;
            if (result.succeeded) {
                commit(answered, std::move(result.page));
            } else {
                fail(answered, std::move(result.error));
            }
        });
    } else {
        fail(load, {WebErrorCode::UnsupportedURL, "unsupported URL", address});
    }
}

void WebSession::commit(const std::shared_ptr<Load>& load, WebPage page) {
    // Cleared first, so isLoading is already false when the owner is called. The load survives
    // this because the caller holds a pointer of its own.
    running_.reset();
    source_ = {load->entry.given.has_value(), page.url};
    document_ = std::make_unique<HTMLDocument>(page.html, page.url, pictures_);
    document_->setChangeHandler([this] { owner_.pageDidChange(); });
    switch (load->step) {
        case Step::Push:
            // A new page cuts off everything ahead of the current one: with four entries and
            // current_ at 1, entries 2 and 3 go and the new page becomes entry 2. For the first
            // page current_ is -1 and nothing is erased.
            history_.erase(history_.begin() + (current_ + 1), history_.end());
            history_.push_back(std::move(load->entry));
            current_ = static_cast<int>(history_.size()) - 1;
            break;
        case Step::MoveTo:
            current_ = load->target;
            break;
        case Step::Stay:
            break;
    }
    owner_.pageDidChange();
    owner_.didFinishLoad();
}

void WebSession::fail(const std::shared_ptr<Load>& load, WebLoadError error) {
    if (running_ == load) running_.reset();
    owner_.didFailLoad(error);
}

void WebSession::cancelRunning() {
    if (!running_) return;
    // fail resets running_ while it still uses the load it was given by reference, so it needs
    // this separate pointer.
    const auto load = running_;
    if (load->cancel) load->cancel();
    fail(load, {WebErrorCode::Cancelled, "cancelled", addressOf(load->entry.request)});
}

void WebSession::follow(std::optional<URLRequest> request, UIWebViewNavigationType navigationType) {
    if (!request) return;
    const bool fromOurFiles = filePathOfURL(document_->baseURL()).has_value();
    start(Entry{std::move(*request), std::nullopt, fromOurFiles}, navigationType, Step::Push);
}

void WebSession::tap(CGPoint pagePoint) {
    if (!document_) return;
    const HTMLHit hit = document_->hitTest(pagePoint);
    // Any tap takes the focus away first; a tap on the field that had it gets it back in
    // activateControl.
    if (focusedControl() >= 0) {
        document_->setFocusedControl(-1);
        owner_.pageDidChange();
    }
    switch (hit.kind) {
        case HTMLHit::Kind::Link:
            follow(requestFor(hit.url), UIWebViewNavigationType::LinkClicked);
            break;
        case HTMLHit::Kind::Control:
            activateControl(hit.control);
            break;
        case HTMLHit::Kind::None:
            break;
    }
}

void WebSession::activateControl(int control) {
    switch (document_->controlKind(control)) {
        case HTMLControlKind::Text:
        case HTMLControlKind::Password:
            document_->setFocusedControl(control);
            owner_.pageDidChange();
            break;
        case HTMLControlKind::Checkbox:
            document_->setChecked(control, !document_->isChecked(control));
            owner_.pageDidChange();
            break;
        case HTMLControlKind::Select: {
            // There is no picker wheel here: each tap steps to the next choice, round to the first.
            const int count = static_cast<int>(document_->optionTitles(control).size());
            // Leaves before the remainder below would divide by zero. With three choices and the
            // last one selected, (2 + 1) % 3 gives 0, the first.
            if (count == 0) break;
            document_->selectOption(control, (document_->selectedOption(control) + 1) % count);
            owner_.pageDidChange();
            break;
        }
        case HTMLControlKind::Submit:
            if (const auto form = document_->submission(control)) {
                follow(requestFor(*form), UIWebViewNavigationType::FormSubmitted);
            }
            break;
        case HTMLControlKind::Hidden:
            break;
    }
}

void WebSession::insertText(const std::string& text) {
    const int focused = focusedControl();
    if (focused < 0) return;
    document_->setControlValue(focused, document_->controlValue(focused) + text);
    owner_.pageDidChange();
}

void WebSession::deleteBackward() {
    const int focused = focusedControl();
    if (focused < 0) return;
    std::string value = document_->controlValue(focused);
    // Also keeps size() - 1 below from wrapping round.
    if (value.empty()) return;
    // Whole characters go, not the last byte of one.
    size_t end = value.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    // For "café" the five bytes end in C3 A9: A9 is a continuation byte, so end steps from 4 to 3
    // and "caf" remains. A letter followed by a separate combining accent takes two calls.
    value.erase(end);
    document_->setControlValue(focused, value);
    owner_.pageDidChange();
}
