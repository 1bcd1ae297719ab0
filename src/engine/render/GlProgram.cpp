/*
 * Turns a vertex and a fragment source into one linked GL program and writes its uniforms by name.
 * Build compiles both stages behind the same header, links them and stores the program id only
 * when the link succeeds. The Set overloads find their uniform through Location, which remembers
 * each answer, and they write to the program that is current in GL, so Use has to come before
 * them.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/render/GpuTextures.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {
// Returns 0 when the source doesn't compile, a value GL never gives a real shader. Otherwise the
// caller owns the shader and has to delete it.
GLuint Compile(std::string_view name, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Errorf("Shader '{}' ({}) doesn't compile: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                    log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::string GlProgram::Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GlProgram::~GlProgram() {
    // Programs die with their context when the window went first.
    if (program_ && GpuTextures::contextLive()) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles) {
    const std::string header = Header(gles);
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, header + std::string(vertex));
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, header + std::string(fragment));
    // Both stages are compiled before either is checked, so one run logs the errors of both. The
    // one that did compile still has to be deleted.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it with its program, so from here on
    // the program is the one object left to look after.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Errorf("Shader '{}' doesn't link: {}", name, log);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    // A name the program doesn't have gives -1, which is remembered too. GL ignores writes to
    // location -1, so setting a uniform that the GLSL compiler dropped does nothing.
    if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(program_, uniform)).first;
    return it->second;
}

void GlProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void GlProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void GlProgram::Set(const char* uniform, const Vector2& value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const Vector3& value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const Vector4& value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
// Fills a uniform array from its first element, so values has to point to at least count vectors.
void GlProgram::Set(const char* uniform, const Vector4* values, int count) {
    glUniform4fv(Location(uniform), count, glm::value_ptr(values[0]));
}
void GlProgram::Set(const char* uniform, const Matrix4& value) {
    // GL_FALSE means no transposing: glm stores matrices by column, as GL expects them.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
