#include "glhub/ShaderStorage.h"

#include <engine/IDataVideo.h>

#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtGui/QOpenGLShaderProgram>

#include <glog/logging.h>

namespace Korvel::Ogl {

namespace {

const GLfloat QUAD_POSITIONS[] = {-1, -1, 1, -1, -1, 1, 1, 1};
// Engine pictures start with their top row; texture rows count from the bottom.
const GLfloat QUAD_TEXELS[] = {0, 1, 1, 1, 0, 0, 1, 0};
const Mesh QUAD{QUAD_POSITIONS, QUAD_TEXELS, 4};

const char* VERTEX_SHADER = R"(
attribute vec2 position;
attribute vec2 texel;
varying vec2 coord;
void main() {
    coord = texel;
    gl_Position = vec4(position, 0.0, 1.0);
})";

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

// Whether the context takes the pictures' BGRA bytes as they are: desktop
// OpenGL does, ES only with the extension. Others get them as RGBA, and the
// shader puts the channels right.
bool TakesBgra(const QOpenGLContext& context) {
    return !context.isOpenGLES() || context.hasExtension(QByteArrayLiteral("GL_EXT_texture_format_BGRA8888"));
}

QByteArray FragmentShader(const QOpenGLContext& context) {
    return QByteArrayLiteral(R"(
uniform sampler2D picture;
varying vec2 coord;
void main() {
    gl_FragColor = texture2D(picture, coord))") +
           (TakesBgra(context) ? "" : ".bgra") + ";\n}";
}

}  // namespace

struct ShaderStorage::Impl {
    explicit Impl(QOpenGLContext& context) : context(context) {}

    QOpenGLContext& context;
    QOpenGLShaderProgram program;
    bool valid = false;
};

ShaderStorage::ShaderStorage(QOpenGLContext& context) : d(new Impl(context)) {
    d->valid = d->program.addShaderFromSourceCode(QOpenGLShader::Vertex, VERTEX_SHADER) &&
               d->program.addShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader(context)) &&
               d->program.link();
    if (!d->valid)
        LOG(ERROR) << "The OpenGL frame shader failed: " << d->program.log().toStdString();
}

ShaderStorage::~ShaderStorage() = default;

const Mesh& ShaderStorage::FrameQuad() const { return QUAD; }

bool ShaderStorage::IsValid() const { return d->valid; }

void ShaderStorage::DrawTexture(GLuint texture, const Mesh& mesh) const {
    if (!d->valid)
        return;
    QOpenGLFunctions* gl = d->context.functions();
    d->program.bind();
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    d->program.setUniformValue("picture", 0);
    const int position = d->program.attributeLocation("position");
    const int texel = d->program.attributeLocation("texel");
    d->program.enableAttributeArray(position);
    d->program.enableAttributeArray(texel);
    d->program.setAttributeArray(position, GL_FLOAT, mesh.positions, 2);
    d->program.setAttributeArray(texel, GL_FLOAT, mesh.texels, 2);
    gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, mesh.corners);
    d->program.disableAttributeArray(position);
    d->program.disableAttributeArray(texel);
    d->program.release();
}

Frame::Frame(QOpenGLContext& context)
    : context_(context),
      layout_(TakesBgra(context) ? GL_BGRA : GL_RGBA),
      // ES keeps a texture in the layout it was given.
      storage_(context.isOpenGLES() ? layout_ : GL_RGBA) {
    QOpenGLFunctions* gl = context_.functions();
    gl->glGenTextures(1, &texture_);
    gl->glBindTexture(GL_TEXTURE_2D, texture_);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Frame::~Frame() {
    if (texture_)
        context_.functions()->glDeleteTextures(1, &texture_);
}

void Frame::Upload(const Proc::IDataVideo& picture) {
    const Conf::FrameInfo info = picture.GetFrameInfo();
    const auto width = static_cast<GLsizei>(info.width);
    const auto height = static_cast<GLsizei>(info.height);
    QOpenGLFunctions* gl = context_.functions();
    gl->glBindTexture(GL_TEXTURE_2D, texture_);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const int stride = picture.GetStride(0);
    const bool packed = stride == width * 4;
    if (width != width_ || height != height_) {
        gl->glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(storage_), width, height, 0, layout_, GL_UNSIGNED_BYTE,
                         packed ? picture.GetData(0) : nullptr);
        width_ = width;
        height_ = height;
        if (packed)
            return;
    }
    if (packed) {
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, layout_, GL_UNSIGNED_BYTE, picture.GetData(0));
        return;
    }
    for (GLsizei row = 0; row < height; ++row)
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, 1, layout_, GL_UNSIGNED_BYTE,
                            picture.GetData(0) + static_cast<std::ptrdiff_t>(row) * stride);
}

void Frame::Draw(const Mesh& mesh, const ShaderStorage& shaders) const { shaders.DrawTexture(texture_, mesh); }

EnableState::EnableState(GLenum capability)
    : capability_(capability), wasEnabled_(QOpenGLContext::currentContext()->functions()->glIsEnabled(capability)) {
    QOpenGLContext::currentContext()->functions()->glEnable(capability);
}

EnableState::~EnableState() {
    if (!wasEnabled_)
        QOpenGLContext::currentContext()->functions()->glDisable(capability_);
}

}  // namespace Korvel::Ogl
