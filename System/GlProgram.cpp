/*
 * Builds the shader pair for one shading mode and links it into a program the renderer can use.
 * The mode becomes preprocessor switches placed before a shared fragment text, so each mode is a
 * program of its own without branches at run time. Create returns null on any compile or link
 * failure and frees what it had made.
 */
#include "System/GlProgram.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace ORN {
namespace System {
namespace {

const char* const kVertexBody = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
uniform mat4 transform;
out vec4 vertexColour;
out vec2 vertexTexCoord;
void main() {
  gl_Position = transform * vec4(position, 1.0);
  vertexColour = colour;
  vertexTexCoord = texCoord;
}
)";

// Alpha arrives in steps of 1/255 from plain 8-bit values, so the half-step limit drops 0 and
// keeps 1/255 despite small rounding errors.
const char* const kFragmentBody = R"(
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform sampler2D image;
out vec4 pixel;
void main() {
#if TEXTURED
  vec4 texel = texture(image, vertexTexCoord);
#if COLOUR_ADD
  vec4 result = vec4(texel.rgb + vertexColour.rgb, texel.a * vertexColour.a);
#else
  vec4 result = texel * vertexColour;
#endif
#else
  vec4 result = vertexColour;
#endif
  // Alpha test: reference 1 of 255, greater or equal passes.
  if (result.a < 0.5 / 255.0) discard;
  pixel = result;
}
)";

GLuint Compile(GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // Returns 0, which OpenGL never gives a real shader, so the caller can test the result as a
  // flag.
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string VertexShaderSource() { return std::string("#version 330 core\n") + kVertexBody; }

std::string FragmentShaderSource(ShadeMode mode) {
  // GLSL wants the version line ahead of everything but blanks and comments, so the switches
  // follow it and precede the body.
  std::string source = "#version 330 core\n";
  source += mode == ShadeMode::Untextured ? "#define TEXTURED 0\n" : "#define TEXTURED 1\n";
  source += mode == ShadeMode::TexturePlusColour ? "#define COLOUR_ADD 1\n" : "#define COLOUR_ADD 0\n";
  return source + kFragmentBody;
}

std::unique_ptr<GlProgram> GlProgram::Create(ShadeMode mode) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShaderSource());
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShaderSource(mode));
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked here; OpenGL frees it when the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    return nullptr;
  }
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  // glUniform1i writes to the program in use, so this one is put in use briefly. Putting the
  // previous one back keeps the renderer's record of its current program true.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "image"), 0);
  glUseProgram(static_cast<GLuint>(previous));
  return std::unique_ptr<GlProgram>(new GlProgram(program, glGetUniformLocation(program, "transform")));
}

GlProgram::~GlProgram() { glDeleteProgram(name_); }

}  // namespace System
}  // namespace ORN
