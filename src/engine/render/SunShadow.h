#pragma once

// The sun's shadow map: a depth picture of the scene seen along the sunlight, fitted round
// the near part of a camera's view, that the lit shaders look into to learn whether the sun
// reaches a point. Needs a current GL context.

#include "engine/math/Types.h"

namespace engine {

struct ShadowFit {
    Matrix4 viewProj{1};     // world to the sun's clip space (-1..1 on every axis, as GL clips)
    float texelWorld = 0;    // metres a texel covers
    Vector3 light{0, -1, 0};  // the way the sunlight goes (unit)
    float depth = 0;         // metres the sun's view volume spans along the light
    float ahead = 0;         // metres ahead of the eye the map reaches
};

class SunShadow {
public:
    // Ahead of `eye` along `forward` over `distance` metres (a sphere round that stretch of a
    // view of vertical field `fovDegrees` and the given aspect), seen along `sunDir`; the centre
    // moves in whole texels of a map `mapSize` wide, so that edges stay still as the camera moves.
    static ShadowFit Fit(const Vector3& eye, const Vector3& forward, float fovDegrees, float aspect, float distance,
                         const Vector3& sunDir, int mapSize);

    SunShadow() = default;
    ~SunShadow();
    SunShadow(const SunShadow&) = delete;
    SunShadow& operator=(const SunShadow&) = delete;

    // Binds the depth picture of `size` texels as the target, cleared; false when the driver
    // refuses one.
    bool Begin(int size);
    // Binds the picture to a texture unit for the shaders to sample (a 1x1 lit one before
    // the first Begin, so that the sampler is always valid).
    void BindTexture(int unit);
    int size() const { return size_; }

private:
    void Allocate(int size);

    unsigned fbo_ = 0, depth_ = 0;
    int size_ = 0;
};

}  // namespace engine
