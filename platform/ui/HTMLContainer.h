/*
 * Serves litehtml as its document container: the engine calls these overrides while it parses,
 * lays out and draws a page, and passes the page back nothing but opaque handles.
 * HTMLDocument::Impl owns one container and gives its address to the litehtml document, so the
 * container has to outlive that document. The picture request is installed before parsing, because
 * parsing can already ask for pictures, and the viewport size is set before a layout. Form
 * controls collect in one vector whose order numbers them for HTMLDocument. In the drawing calls
 * the hdc is the cairo_t that HTMLDocument::draw casts to an integer.
 */
#pragma once
// What the layout engine asks of its surroundings: fonts through Pango (with the same family names as
// the rest of the interface, mapped by our fontconfig file), text measured and drawn, pictures, boxes
// and borders drawn on Cairo. Points are pixels at scale 1.
#include <cairo.h>
#include <litehtml/litehtml.h>
#include <pango/pangocairo.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HTMLFormControl;
class UIImage;

class HTMLContainer : public litehtml::document_container {
public:
    explicit HTMLContainer(std::string baseURL);
    ~HTMLContainer();
    // The litehtml document keeps the plain address of its container, and pango_ is a raw pointer
    // that a copy would share.
    HTMLContainer(const HTMLContainer&) = delete;
    HTMLContainer& operator=(const HTMLContainer&) = delete;

    // Pictures that are no file of ours are asked for through this, once per address.
    void setRemotePictureRequest(std::function<void(const std::string& url)> request);
    // A picture that arrived for `url` (PNG, JPEG or GIF); undecodable bytes leave the picture out.
    bool receivePicture(const std::string& url, const std::string& bytes);
    // Must run before the render it is meant for: litehtml asks for the client rectangle by
    // callback and is not handed the height as an argument.
    void setViewportSize(int width, int height);
    const std::string& baseURL() const { return baseURL_; }
    const std::string& caption() const { return caption_; }
    // A position in this vector is the control index used throughout HTMLDocument, so reordering
    // or removing entries after parsing would redirect the caller's indices to other controls.
    const std::vector<std::shared_ptr<HTMLFormControl>>& controls() const { return controls_; }

    // The returned handle means nothing to litehtml, which passes it back to text_width and
    // draw_text and finally to delete_font when the document is destroyed.
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    // No drawing handle comes with a clip, so it cannot be put on a Cairo context at this point.
    // It has to be remembered until something is drawn. litehtml ends a clip with del_clip, and
    // nested boxes nest their clips.
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font;
    struct Picture {
        std::shared_ptr<UIImage> image;
        // Tells a picture that is still on its way from one not yet asked for; a null image looks
        // the same in both cases.
        bool requested = false;
    };

    Picture& pictureFor(const std::string& src, const char* baseurl);
    std::string absoluteAddress(const std::string& src, const char* baseurl) const;
    void applyClips(cairo_t* cr) const;
    void drawPicture(cairo_t* cr, const UIImage& image, const litehtml::background_paint& bg) const;

    std::string baseURL_;
    std::string caption_;
    // These sizes hold while the page is parsed, since HTMLDocument sets the real ones with the
    // first layout.
    int viewportWidth_ = 320;
    int viewportHeight_ = 480;
    PangoContext* pango_ = nullptr;
    std::map<std::string, Picture> pictures_;
    std::function<void(const std::string&)> requestRemotePicture_;
    std::vector<litehtml::position> clips_;
    std::vector<std::shared_ptr<HTMLFormControl>> controls_;
};
