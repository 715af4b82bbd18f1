#pragma once

#include <engine/frames/DataVideoOGL.h>

#include <memory>

class QOpenGLContext;

namespace Korvel::Ogl {
class Frame;
}

namespace Korvel::Player {

// One picture of a window as a texture of the shared context, kept from one
// drawing to the next: a picture is uploaded only when it is not the one
// uploaded last, into the same texture storage while the size stays. Used
// on the OpenGL thread only, inside tasks.
class PictureTexture {
public:
    PictureTexture();
    ~PictureTexture();
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    // The texture showing `picture`.
    const Ogl::Frame& Show(QOpenGLContext& context, const boost::intrusive_ptr<Ogl::DataVideoOGL>& picture);
    // Deletes the texture, with the context current.
    void Release();
    // Drops the texture of a context that is gone, deleting nothing.
    void Forget();

private:
    std::unique_ptr<Ogl::Frame> texture_;
    // Held, so that no other picture can take its address.
    boost::intrusive_ptr<Ogl::DataVideoOGL> uploaded_;
};

}  // namespace Korvel::Player
