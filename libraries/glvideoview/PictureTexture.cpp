#include "glvideoview/PictureTexture.h"

#include <glhub/ShaderStorage.h>

namespace Korvel::Player {

PictureTexture::PictureTexture() = default;

PictureTexture::~PictureTexture() = default;

const Ogl::Frame& PictureTexture::Show(QOpenGLContext& context, const boost::intrusive_ptr<Ogl::DataVideoOGL>& picture) {
    if (!texture_)
        texture_ = std::make_unique<Ogl::Frame>(context);
    if (picture != uploaded_) {
        texture_->Upload(*picture);
        uploaded_ = picture;
    }
    return *texture_;
}

void PictureTexture::Release() {
    texture_.reset();
    uploaded_.reset();
}

void PictureTexture::Forget() {
    if (texture_)
        texture_->Forget();
    Release();
}

}  // namespace Korvel::Player
