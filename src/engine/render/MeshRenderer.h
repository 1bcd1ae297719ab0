#pragma once

// Draws a mesh on its object: a built-in primitive scaled to `size` (or a mesh set from
// code), tinted by `color` and the vertex colours, optionally textured. Lit by the sun and
// the ambient light; `emission` 1 makes it ignore the light (flashes, lamps). Opaque
// renderers sharing mesh and texture are drawn together, one instanced draw per group.

#include "engine/core/Fields.h"
#include "engine/render/Mesh.h"
#include "engine/render/NamedEnum.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"

#include <cstdint>

namespace engine {

inline constexpr std::array<std::pair<PrimitiveType, std::string_view>, 7> kPrimitiveTypeNames{
    {{PrimitiveType::Box, "Box"},
     {PrimitiveType::Sphere, "Sphere"},
     {PrimitiveType::Capsule, "Capsule"},
     {PrimitiveType::Cylinder, "Cylinder"},
     {PrimitiveType::Plane, "Plane"},
     {PrimitiveType::Quad, "Quad"},
     {PrimitiveType::Block, "Block"}}};
template <>
struct FieldCodec<PrimitiveType> : NamedEnumCodec<PrimitiveType, kPrimitiveTypeNames> {};

// Meshes of their own are built by code: content can only leave them out (null); copies of an
// object share its mesh.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static bool Load(const Json& j, std::shared_ptr<Mesh>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        ctx.Fail("meshes are built by code; use \"primitive\" in content");
        return false;
    }
    static Json Save(const std::shared_ptr<Mesh>& v) { return v ? Json(v->name()) : Json(); }
    static void Copy(const std::shared_ptr<Mesh>& s, std::shared_ptr<Mesh>& d, const RemapContext&) { d = s; }
};

class MeshRenderer final : public Listed<MeshRenderer> {
    std::shared_ptr<Mesh> customMesh_;
    // A Block's mesh depends on its height and depth: looked up again only when they change.
    mutable std::shared_ptr<Mesh> blockMesh_;
    mutable Vector2 blockShape_{-1, -1};
    // The model matrix as last worked out, and what it was worked out from: the shadow pass and
    // the view ask for it every frame, and most renderers do not move.
    mutable Matrix4 model_{1};
    mutable std::uint64_t modelWorldVersion_ = 0;
    mutable Vector3 modelCenter_{0, 0, 0}, modelSize_{0, 0, 0};

public:
    PrimitiveType primitive = PrimitiveType::Box;
    Vector3 size{1, 1, 1};
    Vector3 center{0, 0, 0};
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;
    // Texture repeats per unit of the primitive's own size.
    Vector2 textureScale{1, 1};
    // Metres of a face one repeat of the texture covers, laid on every face by its size in the
    // world (walls of any length keep the same bricks); 0: the mesh's own coordinates above.
    float textureSize = 0;
    float emission = 0;
    // Alpha blended and drawn after the opaque scene, far to near.
    bool transparent = false;
    // For a Block: metres of its base below the ground it stands in.
    float groundDepth = 0;
    // Drawn into the sun's shadow map (opaque, not glowing meshes only).
    bool castShadows = true;

    // A mesh of its own instead of the primitive (kept when copied).
    void SetMesh(std::shared_ptr<Mesh> mesh) { customMesh_ = std::move(mesh); }
    const std::shared_ptr<Mesh>& mesh() const {
        if (customMesh_) return customMesh_;
        if (primitive != PrimitiveType::Block) return GetPrimitiveMesh(primitive);
        if (blockShape_ != Vector2(size.y, groundDepth)) {
            blockMesh_ = GetBlockMesh(size.y, groundDepth);
            blockShape_ = {size.y, groundDepth};
        }
        return blockMesh_;
    }

    // Object space to world space, size and centre included.
    const Matrix4& ModelMatrix() const;

    static constexpr auto fields =
        authored(field("primitive", &MeshRenderer::primitive), field("size", &MeshRenderer::size),
                 field("center", &MeshRenderer::center), field("color", &MeshRenderer::color),
                 field("texture", &MeshRenderer::texture), field("textureScale", &MeshRenderer::textureScale),
                 field("textureSize", &MeshRenderer::textureSize), field("emission", &MeshRenderer::emission),
                 field("transparent", &MeshRenderer::transparent), field("groundDepth", &MeshRenderer::groundDepth),
                 field("castShadows", &MeshRenderer::castShadows), field("mesh", &MeshRenderer::customMesh_));
};

}  // namespace engine
