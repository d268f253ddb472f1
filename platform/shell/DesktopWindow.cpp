/*
 * Shows the application's key window in an SDL window and turns mouse and keyboard events into
 * touches and text. run alternates between one turn of the main loop, a redraw if one is needed,
 * and a wait for events that lasts no longer than the loop allows. The key window is rendered by
 * Cairo, copied to a texture and presented from there, so a shake or an uncovered window can reuse
 * the last picture. Parts holds the SDL handles and the state that run, shake and the event
 * handling share.
 */
#include "platform/shell/DesktopWindow.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 480;
// While something moves (an animation, the shake), frames follow at the display's usual pace.
constexpr double kFrameInterval = 1.0 / 60;
constexpr Uint32 kShakeMilliseconds = 300;
constexpr double kShakeAmplitude = 6;  // points

// SDL takes -1 as waiting without limit. Rounding up keeps the wait from ending just before the
// work is due, which would make the loop spin: 1/60 s is 16.67 ms and becomes 17. A negative time
// becomes 0.
int waitMilliseconds(double seconds) {
    if (seconds == RunLoop::kNever) return -1;
    return int(std::clamp(std::ceil(seconds * 1000), 0.0, double(INT_MAX)));
}

}  // namespace

// Owns the SDL handles. open fills them in one by one, so a handle may still be null when the
// struct is destroyed.
struct DesktopWindow::Parts {
    double scale = 1;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    Uint32 wakeEvent = 0;
    Uint32 shakeStart = 0;
    bool shaking = false;
    bool closed = false;
    bool exposed = true;  // the desktop asks for the picture again (first show, uncovered)
    bool fingerDown = false;

    // Undoes what open did, including an open that failed halfway, hence the null checks. The
    // texture belongs to the renderer and the renderer to the window, so they go in that order.
    ~Parts() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Turns window pixels into the screen's points: at scale 2, pixel (100, 300) is point (50,
    // 150).
    CGPoint pointAt(int x, int y) const { return CGPointMake(x / scale, y / scale); }

    // The picture's offset while shaking: a quick sideways tremble that dies away.
    int shakeOffset() {
        if (!shaking) return 0;
        // Unsigned subtraction stays right even when SDL's millisecond counter wraps around.
        const Uint32 elapsed = SDL_GetTicks() - shakeStart;
        if (elapsed >= kShakeMilliseconds) {
            shaking = false;
            return 0;
        }
        // The fade runs from 1 down to 0. At 150 ms and scale 1 it is 0.5 and sin(18) is about
        // -0.75, so the offset is -2.25, rounded to -2 pixels. One swing to both sides takes about
        // 52 ms.
        const double fade = 1.0 - double(elapsed) / kShakeMilliseconds;
        return int(std::lround(std::sin(elapsed * 0.12) * kShakeAmplitude * fade * scale));
    }

    bool updateTexture(UIWindow& screen) {
        const auto picture = screen.renderImage(scale);
        cairo_surface_t* surface = picture->cairoSurface();
        // Cairo may still hold pending drawing; flushing makes the pixels complete before they are
        // read directly.
        cairo_surface_flush(surface);
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        // The texture is kept from frame to frame and made anew only when the size changes or
        // there is none, so a failed creation is tried again on the next update.
        if (!texture || width != textureWidth || height != textureHeight) {
            if (texture) SDL_DestroyTexture(texture);
            // Cairo's ARGB32 is one native-endian 32-bit word per pixel, which is SDL's ARGB8888.
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        width, height);
            textureWidth = width;
            textureHeight = height;
        }
        if (!texture) return false;
        // The stride is passed along because Cairo's rows may be longer than width * 4 bytes.
        SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                          cairo_image_surface_get_stride(surface));
        return true;
    }

    void present() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        // Cleared to black first, since a shaken picture leaves a strip of the window uncovered at
        // one side.
        SDL_RenderClear(renderer);
        if (texture) {
            const SDL_Rect target{shakeOffset(), 0, textureWidth, textureHeight};
            SDL_RenderCopy(renderer, texture, nullptr, &target);
        }
        SDL_RenderPresent(renderer);
    }

    // The left button plays the finger. Moves and releases count only after a press that reached a
    // window, so hovering sends no touches. Closing only sets a flag, which run looks at.
    void handle(const SDL_Event& event, UIWindow* screen) {
        switch (event.type) {
            case SDL_QUIT:
                closed = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (screen && event.button.button == SDL_BUTTON_LEFT) {
                    screen->beginTouch(pointAt(event.button.x, event.button.y), event.button.clicks);
                    fingerDown = true;
                }
                break;
            case SDL_MOUSEMOTION:
                if (screen && fingerDown) screen->moveTouch(pointAt(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (screen && fingerDown && event.button.button == SDL_BUTTON_LEFT) {
                    screen->endTouch(pointAt(event.button.x, event.button.y));
                    fingerDown = false;
                }
                break;
            case SDL_TEXTINPUT:
                if (screen) screen->sendText(event.text.text);
                break;
            case SDL_KEYDOWN:
                handleKey(event.key.keysym.sym, screen);
                break;
            default:
                break;
        }
    }

    // Keys that type no text of their own: deleting, and Return as a line break.
    static void handleKey(SDL_Keycode key, UIWindow* screen) {
        if (!screen) return;
        if (key == SDLK_BACKSPACE) screen->sendDeleteBackward();
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) screen->sendText("\n");
    }
};

std::unique_ptr<DesktopWindow> DesktopWindow::open(double scale, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto parts = std::make_unique<Parts>();
    parts->scale = scale;
    const int width = int(std::lround(kScreenWidth * scale));
    const int height = int(std::lround(kScreenHeight * scale));
    parts->window =
        SDL_CreateWindow("Fernwhistle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (parts->window) parts->renderer = SDL_CreateRenderer(parts->window, -1, 0);
    // A machine without a graphics driver (a virtual display) still has SDL's own software renderer.
    if (parts->window && !parts->renderer)
        parts->renderer = SDL_CreateRenderer(parts->window, -1, SDL_RENDERER_SOFTWARE);
    // The error is copied before the return destroys parts, whose destructor makes further SDL
    // calls.
    if (!parts->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    // An event type of its own, which handle ignores: its arrival is enough to end the wait in
    // run.
    parts->wakeEvent = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(parts)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

DesktopWindow::~DesktopWindow() = default;

// Only notes the start; run draws the frames. Shaking again during a shake starts the full 300 ms
// over.
void DesktopWindow::shake() {
    parts_->shaking = true;
    parts_->shakeStart = SDL_GetTicks();
}

void DesktopWindow::run(RunLoop& loop, const std::function<std::shared_ptr<UIWindow>()>& screen,
                        const std::function<bool()>& quitRequested) {
    Parts& parts = *parts_;
    // Work posted from another thread (a finished download) must not wait for the next mouse move.
    const Uint32 wakeEvent = parts.wakeEvent;
    // May be called from another thread, so it does nothing but push an event, which SDL allows
    // from any thread. The event type is captured by value, leaving Parts untouched.
    loop.setWakeHandler([wakeEvent] {
        SDL_Event wake{};
        wake.type = wakeEvent;
        SDL_PushEvent(&wake);
    });
    while (!parts.closed && !quitRequested()) {
        double wait = loop.runOnce();
        // Work done in this turn of the loop may have asked to quit, so this is checked again
        // before drawing and waiting.
        if (parts.closed || quitRequested()) break;
        const std::shared_ptr<UIWindow> shown = screen();
        const bool changed = shown && shown->needsDisplay();
        if (changed) parts.updateTexture(*shown);
        if (changed || parts.exposed || parts.shaking) parts.present();
        parts.exposed = false;
        // A window that wants drawing again right after it was drawn is animating. The wait is
        // then capped at one frame, even if the loop has nothing due.
        if ((shown && shown->needsDisplay()) || parts.shaking) wait = std::min(wait, kFrameInterval);

        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitMilliseconds(wait))) {
            // Everything already queued is handled before the next redraw, so a burst of mouse
            // moves costs one frame. The key window is asked for anew each time, as an event may
            // have changed it.
            do {
                parts.handle(event, screen().get());
            } while (SDL_PollEvent(&event));
        }
    }
    // The loop outlives this call, and work posted to it later must not push events into an SDL
    // that is being shut down.
    loop.setWakeHandler(nullptr);
}
