#pragma once

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tf {

// The part of a picture a shape may cover, in the picture's units; pixels outside it are not
// looked at, which keeps pictures of many small shapes cheap.
struct PictureArea {
    engine::Vector2 min{-1e9f, -1e9f}, max{1e9f, 1e9f};
};

// A picture painted from shapes given as signed distance functions (negative inside), each
// edge antialiased over about a pixel. Shape coordinates run from (0, 0) at the top-left
// corner to (width / height, 1) at the bottom-right: one unit is the picture's height.
class VectorPicture {
public:
    using Shape = std::function<float(engine::Vector2 p)>;
    using Paint = std::function<engine::Color(engine::Vector2 p)>;

    VectorPicture(int width, int height);

    // Lays the shape over what is painted, in one colour or a colour by position.
    void Fill(const Shape& shape, const engine::Color& color, PictureArea within = {});
    void Fill(const Shape& shape, const Paint& paint, PictureArea within = {});
    std::shared_ptr<engine::Texture> ToTexture(std::string name) const;

private:
    int width_, height_;
    std::vector<engine::Color> pixels_;
    bool painted_ = false;
};

// Signed distances of the usual shapes, in the picture's units.
namespace sdf {

float Circle(engine::Vector2 p, engine::Vector2 centre, float radius);
// A box of the given half size whose corners are rounded by radius.
float Box(engine::Vector2 p, engine::Vector2 centre, engine::Vector2 half, float radius = 0);
// A stroke of the given half width from a to b with round ends.
float Segment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, float halfWidth);
// A closed polygon, its corners in order.
float Polygon(engine::Vector2 p, const std::vector<engine::Vector2>& corners);
// A five-pointed star, one point up; inner is the inner radius over the outer.
float Star(engine::Vector2 p, engine::Vector2 centre, float radius, float inner);
// The outline of a shape, of the given half width.
inline float Ring(float d, float halfWidth) { return std::abs(d) - halfWidth; }
inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

}  // namespace sdf

}  // namespace tf
