#pragma once

#include <QtGui/qopengl.h>

#include <memory>

class QOpenGLContext;

namespace Korvel::Proc {
class IDataVideo;
}

namespace Korvel::Ogl {

// A rectangle to draw a texture on: the whole viewport.
struct Mesh {
    const GLfloat* positions;  // x, y per corner, from -1 to 1
    const GLfloat* texels;  // s, t per corner
    int corners;
};

// The shader programs and meshes of one OpenGL context; made and used on
// the context's thread with the context current.
class ShaderStorage {
public:
    explicit ShaderStorage(QOpenGLContext& context);
    ~ShaderStorage();

    // The quad that fills the viewport, with the picture's top row at the top.
    const Mesh& FrameQuad() const;
    // Draws a Frame's `texture` on `mesh` with the texture program.
    void DrawTexture(GLuint texture, const Mesh& mesh) const;
    bool IsValid() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A texture holding one picture, uploaded from an engine frame in BGRA.
class Frame {
public:
    explicit Frame(QOpenGLContext& context);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Replaces the texture's pixels; its storage is kept while the size stays.
    void Upload(const Proc::IDataVideo& picture);
    void Draw(const Mesh& mesh, const ShaderStorage& shaders) const;
    // The context went with its textures: the destructor deletes nothing.
    void Forget() { texture_ = 0; }

private:
    QOpenGLContext& context_;
    const GLenum layout_;  // of the bytes uploaded
    const GLenum storage_;  // of the texture
    GLuint texture_ = 0;
    GLsizei width_ = 0;
    GLsizei height_ = 0;
};

// Enables a capability for its scope and restores the state it found.
class EnableState {
public:
    explicit EnableState(GLenum capability);
    ~EnableState();
    EnableState(const EnableState&) = delete;
    EnableState& operator=(const EnableState&) = delete;

private:
    const GLenum capability_;
    const bool wasEnabled_;
};

}  // namespace Korvel::Ogl
