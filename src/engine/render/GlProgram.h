#pragma once

// A linked GLSL program. Sources are written once without a version line, in the common
// subset of GLSL 3.30 core and GLSL ES 3.00; the line (and ES's precision) is put in front
// for the running context.

#include "engine/math/Types.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's log in the engine log.
    bool Build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles);
    void Use() const;
    bool valid() const { return program_ != 0; }

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const Vector2& value);
    void Set(const char* uniform, const Vector3& value);
    void Set(const char* uniform, const Vector4& value);
    void Set(const char* uniform, const Matrix4& value);
    void Set(const char* uniform, const Vector4* values, int count);

    // The version line and defaults for a context.
    static std::string Header(bool gles);

private:
    int Location(const char* uniform);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
