#pragma once
// The browsing behind a web view: it loads pages (HTML given by the program, files, pages over the
// network), keeps the back and forward history, follows links and submits forms that its owner allows,
// and types into the page's text fields. The owner (the view) draws the page and hears of every load.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/URLRequest.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/HTMLDocument.h"
#include "platform/ui/UIWebViewDelegate.h"
#include "platform/ui/WebPageLoader.h"

class WebSession {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        // Asked before every load starts; a refused load changes nothing.
        virtual bool shouldStartLoad(const URLRequest& request, UIWebViewNavigationType navigationType) = 0;
        virtual void didStartLoad() = 0;
        virtual void didFinishLoad() = 0;
        virtual void didFailLoad(const WebLoadError& error) = 0;
        // The page looks different: a new page, a picture that arrived, a control that changed.
        virtual void pageDidChange() = 0;
    };

    // `pages` fetches http and https pages and `pictures` their pictures; either may be none, and then
    // only HTML strings and files load.
    WebSession(Owner& owner, std::shared_ptr<WebPageLoader> pages,
               std::shared_ptr<HTMLResourceLoader> pictures);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // `baseURL` empty, a file URL of a folder, or a page's address.
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void loadRequest(const URLRequest& request);
    // Stops the running load; it ends as a failure with the "cancelled" code.
    void stopLoading();
    void reload();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const { return running_ != nullptr; }
    // The request of the page that shows; none before the first page.
    const URLRequest* request() const;
    HTMLDocument* document() const { return document_.get(); }
    // Where the page that shows came from; none before the first page.
    const WebPageSource* pageSource() const { return document_ ? &source_ : nullptr; }

    // A tap at a point of the page (a view point plus the scroll offset): follows a link, submits a
    // form, ticks a checkbox, steps a choice list, or puts typing into a text field.
    void tap(CGPoint pagePoint);
    // The text field that typing goes to, or -1.
    int focusedControl() const { return document_ ? document_->focusedControl() : -1; }
    void insertText(const std::string& text);
    void deleteBackward();

private:
    struct Entry {
        URLRequest request;
        std::optional<WebPage> given;  // a page the program handed over, not fetched
        // A link or form of a page that is no file of ours may not lead to one of our files.
        bool mayReadFiles = true;
    };
    enum class Step { Push, Stay, MoveTo };
    struct Load;

    void start(Entry entry, UIWebViewNavigationType navigationType, Step step, int target = -1);
    void fetch(const std::shared_ptr<Load>& load);
    void commit(const std::shared_ptr<Load>& load, WebPage page);
    void fail(const std::shared_ptr<Load>& load, WebLoadError error);
    void cancelRunning();
    void goTo(int index);
    // Does nothing for an address that is no URL.
    void follow(std::optional<URLRequest> request, UIWebViewNavigationType navigationType);
    void activateControl(int control);

    Owner& owner_;
    std::shared_ptr<WebPageLoader> pages_;
    std::shared_ptr<HTMLResourceLoader> pictures_;
    std::unique_ptr<HTMLDocument> document_;
    WebPageSource source_;
    std::vector<Entry> history_;
    int current_ = -1;
    std::shared_ptr<Load> running_;
};
