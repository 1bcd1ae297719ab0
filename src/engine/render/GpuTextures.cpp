/*
 * Counts GL contexts, notes whether one is live, and uploads textures into the running one.
 * BeginContext raises the generation, which at once makes every id stamped with an earlier number
 * count as absent in Bind. A texture whose pixels changed within the same context keeps its id and
 * only has its contents replaced.
 */
#include "engine/render/GpuTextures.h"

#include "engine/render/GpuGeneration.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
std::uint64_t g_generation = 0;
bool g_live = false;
}  // namespace

std::uint64_t GpuGeneration() { return g_generation; }

void GpuTextures::BeginContext() {
    ++g_generation;
    g_live = true;
}

// The generation stays as it is; the flag alone stops Release from calling GL once the context is
// ending.
void GpuTextures::EndContext() { g_live = false; }

bool GpuTextures::contextLive() { return g_live; }

void GpuTextures::Bind(const Texture& texture, int unit) {
    // Binding acts on the active unit, so this comes before both paths, and the unit stays active
    // afterwards.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    const bool current = texture.gpuId_ != 0 && texture.gpuGeneration_ == g_generation;
    if (current && texture.gpuRevision_ == texture.revision_) {
        glBindTexture(GL_TEXTURE_2D, texture.gpuId_);
        return;
    }
    if (!current) {
        GLuint id = 0;
        glGenTextures(1, &id);
        texture.gpuId_ = id;
        texture.gpuGeneration_ = g_generation;
    }
    glBindTexture(GL_TEXTURE_2D, texture.gpuId_);
    // Rows are read without padding, whatever alignment an earlier upload left set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const bool point = texture.filter() == TextureFilter::Point;
    const bool repeat = texture.wrap() == TextureWrap::Repeat;
    // Repeating textures tile over large surfaces (terrain, walls), where mipmaps keep the
    // distance calm; screen and effect textures are drawn near their own size.
    if (repeat) glGenerateMipmap(GL_TEXTURE_2D);
    // The mipmap filter works only with the levels generated above. Clamped textures get none, and
    // GL would treat them as incomplete under that filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (repeat ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    texture.gpuRevision_ = texture.revision_;
}

void GpuTextures::Release(const Texture& texture) {
    if (texture.gpuId_ != 0 && g_live && texture.gpuGeneration_ == g_generation) {
        const GLuint id = texture.gpuId_;
        glDeleteTextures(1, &id);
    }
    texture.gpuId_ = 0;
}

}  // namespace engine
