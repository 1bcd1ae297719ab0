/*
 * Runs the renderer at the end of each frame and decides when its picture reaches the window. On a
 * GPU a frame is drawn and swapped at once; on a software rasteriser its view stays pending, with
 * its 2D layer kept in composing_, until the next frame has drawn its shadow map. The two pending
 * flags carry that over, so code that draws out of turn calls PresentPending first, or the waiting
 * frame would be overwritten.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/io/FileReplace.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <string_view>
#include <vector>

namespace engine {

RenderSystem::RenderSystem(World& world, Window& window) : world_(world), window_(window) {
    // A new context: GPU copies made for an earlier one are stale.
    GpuTextures::BeginContext();
    renderer_ = std::make_unique<Renderer>(window.gles());
    Draw2DList::SetTarget(&overlay_);
    overlay_.screenSize = window_.drawableSize();
}

RenderSystem::~RenderSystem() {
    // A target set by someone else since is left alone; our own must go, as overlay_ dies with
    // this object.
    if (Draw2DList::Target() == &overlay_) Draw2DList::SetTarget(nullptr);
    renderer_.reset();
}

void RenderSystem::Draw() { renderer_->Render(world_, window_.drawableSize(), overlay_); }

void RenderSystem::EndFrame() {
    // At or past the asked frame, so a request for a frame already gone is met by the next one.
    const bool shot = screenshot_ && world_.clock().frameCount >= screenshot_->second;
    // A screenshot reads the whole frame back, and the pass clock waits for every pass: both
    // draw the frame in one go.
    if (renderer_->software() && !shot && !renderer_->passClock().enabled()) {
        // The shadow map has a target of its own, so it can be drawn while the last view still
        // waits; DrawView would overwrite that view, so it comes after PresentPending.
        renderer_->DrawShadows(world_, window_.drawableSize());
        PresentPending();
        renderer_->DrawView(world_);
        glFlush();
        // The swap keeps this frame's 2D layer for the later Compose. The draw target stays
        // &overlay_, whose old contents are cleared below.
        std::swap(overlay_, composing_);
        composePending_ = presentPending_ = true;
    } else {
        PresentPending();
        Draw();
        if (shot) {
            // Read before the swap, after which the back buffer's contents are undefined.
            WriteBackBuffer(screenshot_->first);
            screenshot_.reset();
            screenshotDone_ = true;
        }
        if (renderer_->software()) {
            glFlush();
            presentPending_ = true;
        } else {
            window_.SwapBuffers();
        }
    }
    overlay_.Clear();
    overlay_.screenSize = window_.drawableSize();
}

void RenderSystem::PresentPending() {
    if (composePending_) {
        composePending_ = false;
        renderer_->Compose(composing_);
    }
    if (!presentPending_) return;
    presentPending_ = false;
    window_.SwapBuffers();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    PresentPending();
    Draw();
    return WriteBackBuffer(path);
}

// A second request replaces one still waiting.
void RenderSystem::RequestScreenshot(std::filesystem::path path, std::uint64_t frame) {
    screenshot_.emplace(std::move(path), frame);
    screenshotDone_ = false;
}

std::optional<io::Picture> RenderSystem::DrawPicture(const World& world, int width, int height,
                                                     const QualitySwitches& quality) {
    if (!renderer_->ok() || !renderer_->SceneReady()) return std::nullopt;
    // The view waiting to be put into the window is drawn over by the picture's.
    PresentPending();
    if (!pictureTarget_.Begin(width, height)) return std::nullopt;
    const Draw2DList nothing;
    renderer_->Render(world, Vector2(width, height), nothing, pictureTarget_.framebuffer(), &quality);
    return pictureTarget_.Read();
}

bool RenderSystem::WriteBackBuffer(const std::filesystem::path& path) {
    const Vector2 size = window_.drawableSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) {
        Log::Errorf("Screenshot {} not written: the window has no size", path.string());
        return false;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; PNG rows go top to bottom. Every pixel is made opaque.
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Row 0 of the PNG is GL's last: with h = 3, y = 0 copies row 2.
    for (int y = 0; y < h; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(h - 1 - y) * row], row,
                    &flipped[static_cast<std::size_t>(y) * row]);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::string error;
    const auto png = io::EncodePng({w, h, std::move(flipped)}, &error);
    if (!png) {
        Log::Errorf("Screenshot {} not written: {}", path.string(), error);
        return false;
    }
    if (!io::ReplaceFile(path, *png, &error)) {
        Log::Errorf("Screenshot {} not written: {}", path.string(), error);
        return false;
    }
    Log::Infof("Screenshot written to {}", path.string());
    return true;
}

}  // namespace engine
