#pragma once

namespace engine {

class Texture;

// The GPU copies of textures for the running GL context. Every context gets a new
// generation, so copies made for an earlier context are never mistaken for live ones.
class GpuTextures {
public:
    // Binds the texture to a texture unit, uploading it first when it is new or changed.
    static void Bind(const Texture& texture, int unit);
    // Frees the texture's GPU copy if the running context made it.
    static void Release(const Texture& texture);

    // The render system begins a context when it starts; the window ends it as it closes.
    static void BeginContext();
    static void EndContext();
    static bool contextLive();
};

}  // namespace engine
