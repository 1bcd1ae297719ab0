/*
 * Keeps a cache of GL array textures, one entry per ordered set of four layer textures, and binds
 * the one a terrain asks for. Bind drives it all: it drops entries that lost a texture, finds or
 * adds the entry for the set, and calls Fill when the stored revisions or the context generation
 * no longer match. Entries hold weak pointers, so the cache does not keep a texture alive.
 */
#include "engine/render/TerrainLayerArrays.h"

#include "engine/io/Picture.h"
#include "engine/render/GpuGeneration.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

TerrainLayerArrays::~TerrainLayerArrays() {
    if (!GpuTextures::contextLive()) return;
    for (Entry& e : entries_) Release(e);
}

void TerrainLayerArrays::Release(Entry& entry) {
    // An id from an earlier context means nothing in the present one and might name another
    // texture there, so it is forgotten without being deleted.
    if (entry.id && entry.generation == GpuGeneration()) glDeleteTextures(1, &entry.id);
    entry.id = 0;
}

// Order counts: the same textures in other layers make another entry. An expired pointer locks to
// null and would pass for an empty layer, which is why Bind removes such entries before it
// searches.
bool TerrainLayerArrays::Holds(const Entry& entry, const std::array<std::shared_ptr<Texture>, kLayers>& layers) {
    for (std::size_t i = 0; i < kLayers; ++i)
        if (entry.textures[i].lock() != layers[i]) return false;
    return true;
}

bool TerrainLayerArrays::Gone(const Entry& entry) {
    // A texture's revisions start at one: a layer that held one and lost it.
    for (std::size_t i = 0; i < kLayers; ++i)
        if (entry.revisions[i] != 0 && entry.textures[i].expired()) return true;
    return false;
}

void TerrainLayerArrays::Fill(Entry& entry, const std::array<std::shared_ptr<Texture>, kLayers>& layers) {
    // The first layer with pixels sets the size: if layer 0 is missing and layer 1 is 512x512, the
    // array is 512x512. With no usable layer it stays 1x1.
    int w = 1, h = 1;
    if (auto first = std::find_if(layers.begin(), layers.end(), [](const auto& t) { return t && t->width() > 0; });
        first != layers.end()) {
        w = (*first)->width();
        h = (*first)->height();
    }
    if (entry.id == 0 || entry.generation != GpuGeneration()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        entry.id = id;
        entry.generation = GpuGeneration();
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, w, h, static_cast<GLsizei>(kLayers), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    for (std::size_t i = 0; i < kLayers; ++i) {
        const Texture* t = layers[i].get();
        // Left empty when the texture already has the array's size, so that its own pixels are
        // uploaded without a copy here. White stands in for a missing texture or a failed resize.
        std::vector<std::uint8_t> pixels;
        if (!t || t->width() <= 0) {
            pixels.assign(static_cast<std::size_t>(w) * h * 4, 255);
        } else if (t->width() != w || t->height() != h) {
            const io::Picture source{t->width(), t->height(), t->pixels()};
            auto scaled = io::ResizeBilinear(source, w, h);
            pixels = scaled ? std::move(scaled->rgba) : std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255);
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.empty() ? t->pixels().data() : pixels.data());
        entry.textures[i] = layers[i];
        // Zero marks an empty layer; Gone relies on it to tell a layer that never had a texture
        // from one that lost it.
        entry.revisions[i] = t ? t->revision() : 0;
    }
    // As the single layer textures are sampled: mipmaps, the nearest level blended within.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void TerrainLayerArrays::Bind(const std::array<std::shared_ptr<Texture>, kLayers>& layers, int unit) {
    // Arrays whose textures are gone are of no further use.
    std::erase_if(entries_, [this](Entry& e) {
        const bool gone = Gone(e);
        if (gone) Release(e);
        return gone;
    });
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return Holds(e, layers); });
    if (it == entries_.end()) it = entries_.insert(entries_.end(), Entry{});
    Entry& entry = *it;
    // A new entry has id 0 and so goes straight to Fill. After that, one changed revision is
    // enough to refill all four layers.
    bool current = entry.id != 0 && entry.generation == GpuGeneration();
    for (std::size_t i = 0; i < kLayers && current; ++i)
        current = (layers[i] ? layers[i]->revision() : 0) == entry.revisions[i];
    // Selected before either branch, since Fill also leaves its array bound to the active unit.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    if (current)
        glBindTexture(GL_TEXTURE_2D_ARRAY, entry.id);
    else
        Fill(entry, layers);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
