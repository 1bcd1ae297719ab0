#pragma once

// The renderer in the frame loop: at the end of every frame it draws the world's cameras and
// the 2D layer into the window, writes a requested screenshot and presents. A software
// rasteriser draws on its own threads behind the calls, and a view is ready only once they are
// done: there, a frame's view is put into the window, under its 2D layer, and presented when
// the next frame is drawn, after that one's shadow map, so that the next frame's update runs
// while the view is rasterised. Created by the
// app after the Window when not headless; add it after the systems that draw 2D (the UI),
// so their drawing of a frame lands in the same frame.

#include "engine/core/World.h"
#include "engine/io/Picture.h"
#include "engine/render/Draw2DList.h"
#include "engine/render/PictureTarget.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

class Window;

class RenderSystem final : public EngineSystem {
public:
    RenderSystem(World& world, Window& window);
    ~RenderSystem() override;

    void EndFrame() override;

    // Draws the world as it stands and writes the picture to a PNG file; false (with the
    // reason in the log) when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path);
    // Writes the screenshot of frame number `frame` (the world's frame count) once it is drawn.
    void RequestScreenshot(std::filesystem::path path, std::uint64_t frame);
    // The requested screenshot has been written (or failed).
    bool screenshotDone() const { return screenshotDone_; }

    // Draws another world (one built for a picture) as its cameras see it, into a framebuffer
    // of its own of width x height pixels, away from the window; the background keeps the
    // alpha of the first camera's clear colour. None when no such framebuffer can be made.
    std::optional<io::Picture> DrawPicture(const World& world, int width, int height, const QualitySwitches& quality);

    const RenderStats& stats() const { return renderer_->stats(); }
    PassClock& passClock() { return renderer_->passClock(); }
    bool ok() const { return renderer_->ok(); }
    bool software() const { return renderer_->software(); }

private:
    bool WriteBackBuffer(const std::filesystem::path& path);
    void Draw();
    // Shows the frame drawn last when its presenting was put off, putting its view into the
    // window first if that was put off too.
    void PresentPending();

    World& world_;
    Window& window_;
    std::unique_ptr<Renderer> renderer_;
    Draw2DList overlay_;
    // The 2D layer of the frame whose view waits to be put into the window.
    Draw2DList composing_;
    PictureTarget pictureTarget_;
    std::optional<std::pair<std::filesystem::path, std::uint64_t>> screenshot_;
    bool screenshotDone_ = false;
    bool presentPending_ = false;
    bool composePending_ = false;
};

}  // namespace engine
