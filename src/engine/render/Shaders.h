/*
 * Supplies the GLSL text of the renderer's passes as whole stages and as shared chunks that are
 * put ahead of them. kLighting has to come before the stages that use its fog, light or eye
 * uniforms, and before kSunShows, which reads uFog. The mesh vertex stage feeds both the mesh and
 * the terrain fragment stage through kMeshVaryings, so an output changed in one has to change in
 * the other. Lit colour runs from Light through Finish, which compresses strong values and then
 * mixes in fog, while the overlay and the edge filter use none of it.
 */
#pragma once

// GLSL sources of the renderer, without their version line (see GlProgram).

#include <string_view>

namespace engine::shaders {

// Shared by the lit shaders: the scene's light and fog, and a soft shoulder that keeps
// strong light from clipping colours flat.
inline constexpr std::string_view kLighting = R"(
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec4 uFog; // mode (0 none, 1 linear, 2 exp, 3 exp2), density, start, end

float FogFactor(float d) {
    int mode = int(uFog.x + 0.5);
    if (mode == 1) return clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    if (mode == 2) return clamp(exp(-uFog.y * d), 0.0, 1.0);
    if (mode == 3) { float e = uFog.y * d; return clamp(exp(-e * e), 0.0, 1.0); }
    return 1.0;
}
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - vec3(0.7), vec3(0.0));
    return min(c, vec3(0.7)) + 0.3 * over / (over + vec3(0.3));
}
// Hemisphere ambient: the sky's light from above, a darker, warmer bounce off the ground
// from below.
vec3 Ambient(vec3 n) {
    return mix(uAmbient * vec3(0.55, 0.5, 0.45), uAmbient * 1.1, n.y * 0.5 + 0.5);
}
vec3 Light(vec3 albedo, vec3 n, float emission, float sunlit) {
    float ndl = max(dot(n, -uSunDir), 0.0);
    vec3 lit = albedo * (Ambient(n) + uSunColor * ndl * sunlit);
    return mix(lit, albedo, clamp(emission, 0.0, 1.0));
}
vec3 Finish(vec3 c, float fog) { return mix(uFogColor, Shoulder(c), fog); }
)";

// Locations 5 to 10 carry the instance: four matrix columns, a tint, and parameters holding
// emission, texture scale in yz and box-mapping size in w. StaticGeometry's Placed repeats the
// position, normal, colour and uv sums on the CPU, so the two must change together or merged
// meshes would look different. With an x scale of 2, s2.x is 4: a normal's x is divided by 4 and
// multiplied by 2, giving the half that an inverse transpose gives. A box-mapped unit cube scaled
// to 4 with w at 2 spans two repeats. uPointCount must not exceed 4, the length of the arrays.
inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;
// The share of ambient light that reaches the vertex (less in inside corners).
layout(location = 11) in float aAmbient;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vEmission;
out float vFog;
out vec3 vShadow;
out vec3 vPoint;
uniform mat4 uShadowMatrix;
// The nearest point lights: position and range, colour times intensity. Lit per vertex: the
// lights are brief flashes, and a pixel's share of them would cost a software rasteriser dear.
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec4 uPointColor[4];
vec3 PointLight(vec3 p, vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - p;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        sum += uPointColor[i].rgb * (fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0));
    }
    return sum;
}
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Rotation and per-axis scale: dividing by the squared scale is the inverse transpose.
    vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    vColor = aColor * iColor;
    vUv = aUv * iParams.yz;
    if (iParams.w > 0.0) {
        // Box mapping: each face takes the two axes across it, in metres of the object's size.
        vec3 p = aPosition * sqrt(s2) / iParams.w;
        vec3 n = abs(aNormal);
        vUv = n.x > max(n.y, n.z) ? p.zy : (n.y > n.z ? p.xz : p.xy);
    }
    vEmission = iParams.x;
    // Fog changes slowly over a surface: per vertex is enough and saves every pixel the work.
    vFog = FogFactor(length(world.xyz - uEye));
    // The sun's view is orthographic: its coordinates interpolate exactly across a triangle.
    vShadow = (uShadowMatrix * world).xyz;
    // Light added per vertex: the point lights, less the ambient light kept out of a corner
    // (the fragment adds the whole of it; faces are flat, so the vertex's share is exact).
    vec3 n = normalize(vNormal);
    vPoint = (uPointCount > 0 ? PointLight(world.xyz, n) : vec3(0.0)) + Ambient(n) * (aAmbient - 1.0);
    gl_Position = uViewProj * world;
}
)";

// What the mesh vertex shader hands to the mesh and terrain fragment shaders.
inline constexpr std::string_view kMeshVaryings = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vEmission;
in float vFog;
in vec3 vShadow;
in vec3 vPoint;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadowParams; // on (0 or 1), the soft looks' offset, fade start, unused

// How much sun reaches this point: four filtered looks around it into the sun's depth picture
// (each blends four texels' verdicts) give a soft edge; one alone leaves blocky edges and
// blotches on lit faces. Outside the picture and toward its rim the sun shines unshadowed.
// Built with SUN_SHADOW defined for frames that drew the picture, else the sun reaches
// everywhere: a software rasteriser does a branch's look-ups even where no pixel takes it.
float Sunlit() {
#ifndef SUN_SHADOW
    return 1.0;
#else
    vec2 edge = abs(vShadow.xy * 2.0 - 1.0);
    float rim = max(edge.x, edge.y);
    if (rim >= 1.0 || vShadow.z >= 1.0) return 1.0;
    float t = uShadowParams.y;
    float s = (texture(uShadowMap, vShadow + vec3(-t, -t, 0.0)) + texture(uShadowMap, vShadow + vec3(t, -t, 0.0)) +
               texture(uShadowMap, vShadow + vec3(-t, t, 0.0)) + texture(uShadowMap, vShadow + vec3(t, t, 0.0))) * 0.25;
    return mix(s, 1.0, smoothstep(uShadowParams.z, 1.0, rim));
#endif
}
)";

// Needs kLighting and kMeshVaryings ahead of it. The normal is normalised again because
// interpolation shortens it. vPoint is added outside Light, so emission does not mute it, and it
// can be negative, since it also takes away the ambient light a corner keeps out: an aAmbient of
// 0.6 removes 40% of Ambient(n). At emission 1 Light returns the albedo whatever the sun does; an
// albedo of 1.0 with vPoint at 0 then leaves Shoulder as 0.7 + 0.3 * 0.3 / 0.6 = 0.85. Fog changes
// the colour alone, and the alpha goes out untouched.
inline constexpr std::string_view kMeshFragment = R"(
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    vec3 c = Light(albedo.rgb, normalize(vNormal), vEmission, Sunlit()) + albedo.rgb * vPoint;
    oColor = vec4(Finish(c, vFog), albedo.a);
}
)";

// vUv has to be in the same units as uTerrainSize and the layer tiles. Heaviest breaks ties toward
// the lower layer, and setting the winner to -1 keeps it from winning twice, since the weights are
// not negative. A splat of (0.6, 0.3, 0.1) leaves the fourth layer 0; layers 0 and 1 are taken and
// divided by 0.9, so they count two thirds and one third and the dropped 0.1 does not darken the
// ground. The mottle is neutral at an alpha of 0.5; at 1.0 with a strength of 0.2 it multiplies by
// 1.2. The slopes are taken before a layer is chosen, because vUv is continuous where the chosen
// layer is not.
inline constexpr std::string_view kTerrainFragment = R"(
uniform sampler2D uSplat;
uniform vec2 uTerrainSize;
uniform highp sampler2DArray uLayers;
uniform vec4 uLayerColor[4];
uniform vec4 uLayerTile;
uniform sampler2D uDetail;
uniform vec4 uDetailParams; // fine grain's tile, its strength, unused, broad mottle's strength
layout(location = 0) out vec4 oColor;
int Heaviest(vec4 w) {
    int low = w.y > w.x ? 1 : 0;
    int high = w.w > w.z ? 3 : 2;
    return max(w.z, w.w) > max(w.x, w.y) ? high : low;
}
// A layer's colour at this point; the slopes of the ground's coordinates pick the mipmap, the
// same for every layer of a pixel and its neighbours whichever layers they take.
vec3 Layer(int i, vec2 dx, vec2 dy) {
    float tile = uLayerTile[i];
    return textureGrad(uLayers, vec3(vUv / tile, float(i)), dx / tile, dy / tile).rgb * uLayerColor[i].rgb;
}
void main() {
    // The weights come from a picture, not the vertices, so that coarser levels of detail keep
    // the painting; the fourth layer takes what the first three leave, and the picture's
    // alpha is the broad mottle. The painting gives most of the ground one layer and two where
    // they meet: only the two heaviest are looked up.
    vec4 splat = texture(uSplat, vUv / uTerrainSize);
    vec4 w = vec4(splat.rgb, max(1.0 - splat.r - splat.g - splat.b, 0.0));
    int first = Heaviest(w);
    vec4 rest = w;
    rest[first] = -1.0;
    int second = Heaviest(rest);
    float w0 = w[first], w1 = w[second];
    vec2 dx = dFdx(vUv), dy = dFdy(vUv);
    vec3 a = (Layer(first, dx, dy) * w0 + Layer(second, dx, dy) * w1) / max(w0 + w1, 1e-4);
    // The broad mottle, and in the full form the detail texture's fine grain, over every layer.
    a *= 1.0 + (splat.a - 0.5) * 2.0 * uDetailParams.w;
#ifdef FINE_GRAIN
    a *= 1.0 + (texture(uDetail, vUv / uDetailParams.x).r - 0.5) * 2.0 * uDetailParams.y;
#endif
    vec3 c = Light(a * vColor.rgb, normalize(vNormal), vEmission, Sunlit()) + a * vColor.rgb * vPoint;
    oColor = vec4(Finish(c, vFog), 1.0);
}
)";

// Particles, tracers and decals: world-space vertices, textured and tinted, fogged.
inline constexpr std::string_view kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Needs kLighting for FogFactor, uEye and the fog uniforms. Fog is worked out per pixel from the
// interpolated world position. The additive branch multiplies alpha and fog into the colour and
// writes alpha 1, so a blend that weighs the source by its alpha does not apply it twice: an alpha
// of 0.5 and a fog factor of 0.25 leave an eighth of the colour. The other branch keeps the alpha
// as it is, so a distant decal or puff takes on the fog's colour but covers as much as before.
// Shoulder is not applied here.
inline constexpr std::string_view kEffectFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAdditive;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float f = FogFactor(length(vWorld - uEye));
    // Additive light fades out in fog; blended colour fades toward the fog colour.
    if (uAdditive > 0.5) oColor = vec4(c.rgb * c.a * f, 1.0);
    else oColor = vec4(mix(uFogColor, c.rgb, f), c.a);
}
)";

// The sun's depth picture: only where the nearest surface is matters.
inline constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0); }
)";

// The depth is written by the rasteriser from gl_Position, so the constant colour carries nothing.
// No texture is read and no pixel is discarded, so a caster throws the shadow of its full
// triangles, whatever its picture's alpha.
inline constexpr std::string_view kShadowFragment = R"(
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// Shared by the sky and the sun: how much of the sun shows through the ground and the haze
// toward a direction.
inline constexpr std::string_view kSunShows = R"(
float SunShows(vec3 dir) {
    float haze = int(uFog.x + 0.5) != 0 ? pow(1.0 - abs(dir.y), 10.0) * 0.85 : 0.0;
    return (1.0 - smoothstep(0.0, -0.06, dir.y)) * (1.0 - haze);
}
)";

// The procedural sky: a clear blue dome that turns hazier, paler and redder with a thicker
// atmosphere, a warm glow around a low sun, dark nights and the ground colour below the
// horizon. The sky changes slowly across the screen, so it is worked out at the points of a
// grid laid over the screen and blended between them; the sun's disc, small and sharp, is
// drawn over it on a square of its own.
inline constexpr std::string_view kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform mat4 uInvViewProj;
uniform float uThickness;
uniform float uExposure;
uniform vec3 uSkyTint;
uniform vec3 uGroundColor;
uniform vec3 uSunLight; // the sun's colour, as much as it stands above the horizon
out vec3 vSky;
void main() {
    vec4 p = uInvViewProj * vec4(aPosition, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w);
    vec3 toSun = -uSunDir;
    float sunHeight = toSun.y;
    float haze = 1.0 - exp(-max(uThickness, 0.0) * 1.1);
    float up = max(dir.y, 0.0);
    float horizon = pow(1.0 - up, mix(7.0, 2.2, haze));
    vec3 tint = uSkyTint * 2.0;
    vec3 zenith = mix(vec3(0.10, 0.30, 0.72), vec3(0.42, 0.58, 0.80), haze) * tint;
    vec3 rim = mix(vec3(0.62, 0.77, 0.93), vec3(0.86, 0.86, 0.84), haze);
    vec3 sky = mix(zenith, rim, horizon);
    float towardSun = max(dot(dir, toSun), 0.0);
    float dusk = clamp(1.0 - abs(sunHeight) * 3.5, 0.0, 1.0);
    vec3 glow = mix(vec3(1.0, 0.58, 0.30), vec3(0.95, 0.32, 0.16), haze);
    sky = mix(sky, glow, dusk * horizon * (0.3 + 0.7 * pow(towardSun, 3.0)));
    float day = smoothstep(-0.22, 0.12, sunHeight);
    vec3 night = vec3(0.010, 0.016, 0.040) + vec3(0.020, 0.030, 0.060) * horizon;
    sky = mix(night, sky * (uExposure / 1.3), day);
    vec3 ground = uGroundColor * (0.15 + 0.85 * day);
    sky = mix(sky, ground, smoothstep(0.0, -0.06, dir.y));
    if (int(uFog.x + 0.5) != 0) sky = mix(sky, uFogColor, pow(1.0 - abs(dir.y), 10.0) * 0.85);
    // The sun's wide glow changes slowly enough for the grid too.
    sky += uSunLight * pow(towardSun, 48.0) * 0.35 * SunShows(dir);
    vSky = Shoulder(sky);
    // On the far plane: drawn where nothing nearer is.
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// The vertex stage has already mixed in the fog and run Shoulder, so the blended colour is written
// as it stands; a second pass through either would flatten it and shift it away from the fogged
// ground at the horizon.
inline constexpr std::string_view kSkyFragment = R"(
in vec3 vSky;
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(vSky, 1.0); }
)";

// The sun's disc, added over the sky on a square round it, at the far plane.
inline constexpr std::string_view kSunVertex = R"(
uniform mat4 uSkyViewProj; // the view without its position
uniform vec3 uSunCorner;   // the square's corners: the first, and its two sides
uniform vec3 uSunRight;
uniform vec3 uSunUp;
out vec3 vDir;
void main() {
    vDir = uSunCorner + uSunRight * float(gl_VertexID & 1) + uSunUp * float((gl_VertexID >> 1) & 1);
    gl_Position = (uSkyViewProj * vec4(vDir, 0.0)).xyww;
}
)";

// Needs kLighting for uSunDir and the fog mode, and kSunShows for SunShows. vDir is interpolated
// across a flat square, so its length varies and it must be normalised before its cosine is
// compared. Cosines grow toward the centre: uSunDisc.x, the outer rim, has to be less than
// uSunDisc.y. At the outer rim the disc is 0, and from the inner rim inward it is 1, which gives
// three times uSunLight before SunShows dims it. Black outside the rim adds nothing to the sky, so
// the square's corners do not show.
inline constexpr std::string_view kSunFragment = R"(
in vec3 vDir;
uniform vec3 uSunLight;
uniform vec2 uSunDisc; // cosines of the disc's outer and inner rim
layout(location = 0) out vec4 oColor;
void main() {
    vec3 dir = normalize(vDir);
    float disc = smoothstep(uSunDisc.x, uSunDisc.y, dot(dir, -uSunDir));
    oColor = vec4(uSunLight * disc * 3.0 * SunShows(dir), 1.0);
}
)";

// The edge filter: the finished 3D view drawn into the window over one triangle that covers it,
// its edges smoothed along their direction, found from the brightness of the four diagonal
// neighbours. A fixed number of look-ups a pixel, which a software rasteriser pays anyway.
inline constexpr std::string_view kEdgeFilterVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// PIXEL_FOR_PIXEL is for a picture drawn at its own size, and min keeps the fetch inside its last
// row and column. The half-texel and edge look-ups rely on linear sampling. Take a vertical edge,
// dark 0 on the left and bright 1 on the right: dir is (0, 2), reduce is 0.0625, and 2 / 0.0625 =
// 32 is clamped to 8 texels up the edge. inner then reads 1.33 texels either way and outer adds
// looks at 4. The last step needs a contrast of an eighth of hi, and at least 0.0312: with hi at
// 0.8, a difference under 0.1 leaves the pixel alone.
inline constexpr std::string_view kEdgeFilterFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel; // the size of one of the picture's pixels, in its coordinates
layout(location = 0) out vec4 oColor;
float Luma(vec4 c) { return dot(c.rgb, vec3(0.299, 0.587, 0.114)); }
void main() {
#ifdef PIXEL_FOR_PIXEL
    // Drawn at its own size, the pixel itself is read as it is: a filtered look-up costs a
    // software rasteriser more.
    vec4 m = texelFetch(uScene, min(ivec2(vUv / uTexel), textureSize(uScene, 0) - 1), 0);
#else
    vec4 m = texture(uScene, vUv);
#endif
    // Each diagonal look-up falls between four pixels and so averages them.
    float nw = Luma(texture(uScene, vUv + vec2(-0.5, 0.5) * uTexel));
    float ne = Luma(texture(uScene, vUv + vec2(0.5, 0.5) * uTexel));
    float sw = Luma(texture(uScene, vUv + vec2(-0.5, -0.5) * uTexel));
    float se = Luma(texture(uScene, vUv + vec2(0.5, -0.5) * uTexel));
    float lm = Luma(m);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    // Across the brightness change is the gradient; the edge runs at right angles to it.
    vec2 dir = vec2((sw + se) - (nw + ne), (ne + se) - (nw + sw));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec4 inner = 0.5 * (texture(uScene, vUv - dir / 6.0) + texture(uScene, vUv + dir / 6.0));
    vec4 outer = 0.5 * inner + 0.25 * (texture(uScene, vUv - dir * 0.5) + texture(uScene, vUv + dir * 0.5));
    // The wider blend only where it stays within the neighbourhood's range: else it crossed
    // into something else.
    float lOuter = Luma(outer);
    vec4 c = (lOuter < lo || lOuter > hi) ? inner : outer;
    // Flat areas keep their pixel as it is; a picture's alpha is smoothed with its colour.
    oColor = mix(m, c, step(max(0.0312, hi * 0.125), hi - lo));
}
)";

// Positions come in pixels from the top left with y downward, and clip space has y upward, hence
// the flipped second term. On an 800x600 screen (0, 0) goes to (-1, 1), (400, 150) to (0, 0.5) and
// (800, 600) to (1, -1). uScreen must be in the same units as the positions and not zero. The
// depth is the same for every vertex, so it cannot sort the layer: what is drawn later lies on
// top.
inline constexpr std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Colours pass without fog, light or Shoulder, so the 2D layer keeps the values it was given. The
// texture is always read, so a plain coloured quad needs a white one bound: white times the tint
// is the tint. The colour is not multiplied by its alpha here, which leaves that weighting to the
// blend state.
inline constexpr std::string_view kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::shaders
