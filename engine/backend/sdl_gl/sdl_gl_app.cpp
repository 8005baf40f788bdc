/*
 * Runs the game in a window from start-up to exit code. RunWindowed brings up SDL, the GL context
 * and audio, hands control to FrameLoop, then takes them down in reverse order. A pass of the loop
 * turns SDL events into Input and Runtime calls, steps the runtime, swaps if a frame was drawn,
 * and waits for the next start. g_window lets the event pump and SaveScreenshot reach the window
 * and renderer, while PointMapper keeps Screen's size equal to the drawable, which input mapping
 * and screenshots both rely on.
 */
#include "engine/backend/sdl_gl/sdl_gl_app.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <map>
#include <thread>

#include "engine/application.h"
#include "engine/audio/audio_device.h"
#include "engine/backend/sdl_gl/gl_api.h"
#include "engine/backend/sdl_gl/gl_renderer.h"
#include "engine/backend/sdl_gl/sdl_mixer_device.h"
#include "engine/frame_pacer.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_pipeline.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace engine {
namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlRenderer* renderer = nullptr;
    // Path of a screenshot asked for but not yet taken; empty means none. Pump sets it and the
    // frame loop clears it.
    std::string pendingScreenshot;
};

// Points at RunWindowed's local Window, so the exits after it is set must put it back to null.
Window* g_window = nullptr;

// An empty variable counts as unset. This runs before SDL_Init, so a machine without a display
// gets the hint at once.
bool HasDisplay(std::string& why) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland)) return true;
    why = "DISPLAY is not set";
    return false;
}

void NoDisplay(const WindowOptions& options, const std::string& why) {
    std::fprintf(stderr, "%s: no display found (%s). Run it under a virtual display: xvfb-run -a %s\n",
                 options.title.c_str(), why.c_str(), options.program.c_str());
}

// SDL applies these attributes when it creates a window, so they must be set first. Both sample
// values are written on each call because SDL keeps attributes between calls: the plain window
// must not inherit 4 samples.
SDL_Window* OpenWindow(const WindowOptions& options, bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// Window points to drawable pixels, y flipped: the engine's screen origin is bottom-left.
struct PointMapper {
    // Drawable pixels per window point. A 540x960 window with a 1080x1920 drawable gives 2 and 2.
    float sx = 1.f, sy = 1.f;
    int height = 1;
    void Update(SDL_Window* window) {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        sx = static_cast<float>(dw) / std::max(ww, 1);
        sy = static_cast<float>(dh) / std::max(wh, 1);
        height = dh;
        Screen::SetSize(dw, dh);
    }
    // With that scale and height 1920, window point (100, 200) becomes (200, 1520).
    Vector2 FromWindow(float x, float y) const { return {x * sx, height - y * sy}; }
    // SDL gives finger positions as fractions of the window, so the point scale plays no part:
    // (0.5, 0.25) on a 1080x1920 screen becomes (540, 1440).
    Vector2 FromTouch(float nx, float ny) const {
        return {nx * Screen::width(), static_cast<float>(Screen::height()) - ny * Screen::height()};
    }
};

// Needs a current context. A driver that gives no name counts as software, which keeps the plain
// window.
bool IsSoftwareRenderer() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return true;
    std::string name = renderer;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SWR", "Software"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// Maps to the engine's numbering, where right is 1 and middle is 2, the reverse of SDL's order.
// Other buttons give -1, which Pump drops.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

using Clock = std::chrono::steady_clock;

// The first frame's delay and the frame rate, one line each, for whoever measures: the rate at
// exit, and on SIGUSR1 since the previous report (kill -USR1 <pid>), which also starts anew.
struct FrameStats {
    // `since` starts the current measuring period; `previous` is the time of the last drawn frame.
    // At first `since` holds the moment RunWindowed was entered, which is what makes the
    // first-frame delay cover start-up.
    Clock::time_point since, previous;
    int64_t drawn = 0, steps = 0;
    bool firstSeen = false, previousDrew = false;
    double slowest = 0.0; // seconds between two drawn frames in a row, after the first second

    void Step(const std::string& title, bool drew) {
        auto now = Clock::now();
        ++steps;
        if (!drew) {
            // A step without drawing breaks the run, so the idle gap before the next drawn frame
            // is not taken for a slow frame.
            previousDrew = false;
            return;
        }
        if (!firstSeen) {
            firstSeen = true;
            Log::Info(fmt::format("{}: first frame drawn {:.0f} ms after start-up", title,
                                  std::chrono::duration<double, std::milli>(now - since).count()));
            // Start-up time must not count towards the frame rate, so the period begins again at
            // the first drawn frame.
            Restart(now);
        } else if (previousDrew && now - since > std::chrono::seconds(1)) {
            slowest = std::max(slowest, std::chrono::duration<double>(now - previous).count());
        }
        ++drawn;
        previous = now;
        previousDrew = true;
    }
    // Logs nothing until a frame has been drawn. 300 frames in 5 seconds reads as 60.0 fps; steps
    // that drew nothing show only in the step count.
    void Report(const std::string& title) {
        auto now = Clock::now();
        double seconds = std::chrono::duration<double>(now - since).count();
        if (firstSeen && seconds > 0.0)
            Log::Info(
                fmt::format("{}: {} frames drawn in {:.1f} s ({:.1f} fps), slowest {:.1f} ms; {} frame-loop steps",
                            title, drawn, seconds, drawn / seconds, slowest * 1000.0, steps));
        Restart(now);
    }
    void Restart(Clock::time_point now) {
        since = now;
        drawn = steps = 0;
        slowest = 0.0;
        previousDrew = false;
    }
};

// The type a signal handler may write. Formatting and logging are not allowed in a handler, so it
// only raises this flag and the frame loop makes the report.
volatile std::sig_atomic_t g_reportStats = 0;

void AskForStats(int) {
    g_reportStats = 1;
}

std::string ScreenshotPath() {
    std::filesystem::path dir = Paths::DataDir() / "screenshots";
    std::error_code error;
    // The error_code form does not throw. If the folder cannot be made, the failure shows up when
    // the PNG is written.
    std::filesystem::create_directories(dir, error);
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return (dir / fmt::format("hexstack-{}.png", stamp)).string();
}

// Drains the whole event queue. Both the frame loop and the hidden wait call it, so `fingers` must
// outlive a single call.
void Pump(Runtime& runtime, PointMapper& mapper, std::map<SDL_FingerID, int>& fingers) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            runtime.Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                runtime.SetFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                runtime.SetFocus(false);
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                mapper.Update(g_window->window);
            // The window system may have thrown our pixels away: the next frame draws whole.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                g_window->renderer->ForceNextDraw();
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break; // touches arrive as finger events
            Input::FeedPointerMove(mapper.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int button = MouseButton(e.button.button);
            if (button < 0) break;
            // The position goes in before the button, so the press or release lands where it
            // happened even if no motion event came first.
            Input::FeedPointerMove(mapper.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::FeedButtonDown(button);
            else
                Input::FeedButtonUp(button);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers.find(e.tfinger.fingerId);
            if (it == fingers.end()) {
                // A move or lift from a finger whose touch-down was never seen is ignored.
                if (e.type != SDL_FINGERDOWN) break;
                // Takes the smallest free id, since SDL's finger ids can be any number. With 0 and
                // 1 down, lifting 0 makes the next finger 0 again.
                int id = 0;
                while (std::any_of(fingers.begin(), fingers.end(), [id](auto& f) { return f.second == id; }))
                    ++id;
                it = fingers.emplace(e.tfinger.fingerId, id).first;
            }
            Vector2 at = mapper.FromTouch(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN)
                Input::FeedTouchBegin(it->second, at);
            else if (e.type == SDL_FINGERMOTION)
                Input::FeedTouchMove(it->second, at);
            else {
                Input::FeedTouchEnd(it->second, at);
                // Erased only after the end is fed, because the call above still reads the id
                // through the iterator.
                fingers.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Only the path is noted here. The picture has to wait until a frame is drawn and not
            // yet swapped; holding the key down does not ask again.
            if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) g_window->pendingScreenshot = ScreenshotPath();
            break;
        default:
            break;
        }
    }
}

} // namespace

// The renderer pointer is set only while the frame loop runs, so a call outside that time returns
// false.
bool SaveScreenshot(const std::string& path) {
    if (!g_window || !g_window->renderer) return false;
    std::vector<uint8_t> pixels = g_window->renderer->ReadPixels(Screen::width(), Screen::height());
    if (!WritePng(path, Screen::width(), Screen::height(), pixels)) {
        Log::Error(fmt::format("cannot write the screenshot {}", path));
        return false;
    }
    Log::Info(fmt::format("screenshot saved: {}", path));
    return true;
}

namespace {

bool IsHidden(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

// The window's frame loop: input, one runtime frame, and the swap when the frame drew; then the
// wait for the next start under the cap. Hidden, nothing is drawn and the loop steps 10 times a
// second, waking early only when the window comes back.
struct FrameLoop {
    static constexpr int HiddenFrameRate = 10;

    Window& window;
    PointMapper& mapper;
    bool vsync;
    std::map<SDL_FingerID, int> fingers;
    // Starts false to match the backend RunWindowed has already installed; from then on ShowOrHide
    // changes both together.
    bool hidden = false;

    void Run(const std::string& title, Clock::time_point entered) {
        // Local to Run, so the runtime is destroyed while the renderer and the GL context still
        // exist.
        Runtime runtime(RuntimeOptions{.realtimeFollowsSteps = false});
        runtime.LoadFirstScene();
        FramePacer pacer(Clock::now()); // after the load, so the first frame's step is not the load time
        FrameStats stats{entered, entered};
        while (true) {
            Pump(runtime, mapper, fingers);
            // Checked before the step, so a closed window does not run one more frame. The second
            // check below catches a quit made during the step and skips the wait.
            if (runtime.IsStopped()) break;
            ShowOrHide(IsHidden(window.window));
            // An unchanged frame is not drawn, so without this a screenshot of a still screen
            // would wait for the next change. While hidden the request stays pending.
            if (!window.pendingScreenshot.empty() && !hidden) window.renderer->ForceNextDraw();
            runtime.Step(static_cast<float>(pacer.Begin(Clock::now())));
            // While hidden the renderer is not the backend, so its flag may be left over from an
            // earlier frame.
            bool drew = !hidden && window.renderer->drewLastFrame();
            // Comes before the swap, after which the back buffer's contents are undefined.
            if (drew && !window.pendingScreenshot.empty()) {
                SaveScreenshot(window.pendingScreenshot);
                window.pendingScreenshot.clear();
            }
            if (drew) SDL_GL_SwapWindow(window.window);
            stats.Step(title, drew);
            if (g_reportStats) {
                // Cleared before reporting, so a signal that arrives during the report is kept for
                // the next pass.
                g_reportStats = 0;
                stats.Report(title);
            }
            if (runtime.IsStopped()) break;
            WaitUntil(pacer.Next(Clock::now(), Period(drew)), runtime);
        }
        stats.Report(title);
    }

    // Time between frame starts: 100 ms when hidden, 33.3 ms for a target of 30, and 16.7 ms when
    // no target is set. Zero is allowed only after a vsynced swap; a pass that drew nothing did
    // not block, and the loop would spin.
    Clock::duration Period(bool drew) const {
        using Seconds = std::chrono::duration<double>;
        if (hidden) return std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / HiddenFrameRate));
        int target = Application::targetFrameRate();
        if (target <= 0 && vsync && drew) return Clock::duration::zero(); // the swap waited for the display
        if (target <= 0) target = 60;
        return std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / target));
    }

    // Acts only on a change, so the backend is not reinstalled on each pass.
    void ShowOrHide(bool nowHidden) {
        if (nowHidden == hidden) return;
        hidden = nowHidden;
        // No backend: the render pass still moves effects and lays out the UI, but builds nothing.
        RenderPipeline::SetBackend(hidden ? nullptr : window.renderer);
        if (!hidden) window.renderer->ForceNextDraw();
    }

    void WaitUntil(Clock::time_point start, Runtime& runtime) {
        if (!hidden) {
            std::this_thread::sleep_until(start);
            return;
        }
        for (auto now = Clock::now(); now < start; now = Clock::now()) {
            // Rounded up, because a remaining 0.4 ms cut to 0 would make the wait return at once
            // and the loop spin.
            auto ms = std::chrono::ceil<std::chrono::milliseconds>(start - now).count();
            // A null event leaves the event in the queue, where Pump then finds it. If the window
            // is still hidden after that, the wait goes on for the time left.
            if (SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 0) continue;
            Pump(runtime, mapper, fingers);
            if (runtime.IsStopped() || !IsHidden(window.window)) return;
        }
    }
};

} // namespace

int RunWindowed(const WindowOptions& options) {
    const auto entered = std::chrono::steady_clock::now();
    std::string why;
    if (!HasDisplay(why)) {
        NoDisplay(options, why);
        return 1;
    }
    // Set before the window is created, when SDL reads it: with "0" SDL does not ask the window
    // manager to switch its compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        NoDisplay(options, SDL_GetError());
        return 1;
    }
    Window window;
    g_window = &window;
    // A plain framebuffer first: a software renderer pays four times the fill and memory for
    // multisampling, so only a GPU gets the 4x multisampled window.
    bool multisample = false;
    window.window = OpenWindow(options, false);
    if (window.window) window.context = SDL_GL_CreateContext(window.window);
    // The renderer's name is known only once a context exists, hence a first window just to ask.
    // It stays open as the fallback until the second has its own context.
    if (window.context && !IsSoftwareRenderer()) {
        SDL_Window* better = OpenWindow(options, true);
        SDL_GLContext betterContext = better ? SDL_GL_CreateContext(better) : nullptr;
        if (betterContext) {
            SDL_GL_DeleteContext(window.context);
            SDL_DestroyWindow(window.window);
            window.window = better;
            window.context = betterContext;
            multisample = true;
        } else if (better) {
            SDL_DestroyWindow(better);
            // Opening the second window may have disturbed the current context, so the first is
            // bound again before GL is used.
            SDL_GL_MakeCurrent(window.window, window.context);
        }
    }
    // Also covers a window that failed to open, since no context is tried without one.
    if (!window.context) {
        std::fprintf(stderr, "%s: cannot open an OpenGL 3.3 window: %s\n", options.title.c_str(), SDL_GetError());
        if (window.window) SDL_DestroyWindow(window.window);
        SDL_Quit();
        g_window = nullptr;
        return 1;
    }
    const char* missing = nullptr;
    // Runs after the choice of window, as GL functions are looked up for the current context.
    if (!LoadGl(&missing)) {
        std::fprintf(stderr, "%s: the OpenGL driver lacks %s\n", options.title.c_str(), missing);
        SDL_GL_DeleteContext(window.context);
        SDL_DestroyWindow(window.window);
        SDL_Quit();
        g_window = nullptr;
        return 1;
    }
    // Tries adaptive vsync (-1), which lets a late frame through at once, then plain vsync. If
    // both are refused, Period paces drawn frames too.
    bool vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (multisample) glEnable(GL_MULTISAMPLE);
    PointMapper mapper;
    // Gives Screen its size before the renderer and the first scene exist; later changes come
    // through Pump.
    mapper.Update(window.window);
    float dpi = 0.f;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);

    std::string audioWhy;
    if (auto device = SdlMixerDevice::Open(&audioWhy))
        AudioDevice::Install(std::move(device));
    else
        Log::Info(fmt::format("{}: no audio device ({}); the game runs silent", options.title, audioWhy));

    {
        // The block ends the renderer's life before the context is deleted below. The backend is
        // unset first, so the pipeline holds no pointer to a destroyed renderer.
        GlRenderer renderer;
        window.renderer = &renderer;
        RenderPipeline::SetBackend(&renderer);
        struct sigaction stats = {};
        stats.sa_handler = AskForStats;
        stats.sa_flags = SA_RESTART; // a report asked for must not fail a read or a wait elsewhere
        sigaction(SIGUSR1, &stats, nullptr);
        FrameLoop loop{window, mapper, vsync};
        loop.Run(options.title, entered);
        RenderPipeline::SetBackend(nullptr);
        window.renderer = nullptr;
    }
    AudioDevice::Install(nullptr);
    SDL_GL_DeleteContext(window.context);
    SDL_DestroyWindow(window.window);
    SDL_Quit();
    g_window = nullptr;
    return 0;
}

} // namespace engine
