#pragma once

#include <glvideoview/GlVideoViewExport.h>
#include <glvideoview/ImageRect.h>

#include <playbackcore/IVideoRenderer.h>

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QWindow>

#include <memory>

class QWidget;

namespace Korvel::Player {

// A window that shows a player's frames with OpenGL: the player's video
// renderer. Frames arrive on the player's threads and are kept under a
// lock; each asks for a repaint on the GUI thread, which places the picture
// and has the OpenGL thread draw the frame and the overlay and swap.
//
// It takes uploaded frames only (Ogl::DataVideoOGL). It is not owned through
// references: whoever makes it deletes it, and counting references to it
// never does.
class GLVIDEOVIEW_EXPORT VideoPlaybackOpenglWindow : public QWindow, public IVideoRenderer {
    Q_OBJECT

public:
    // A child of `parent`'s native window; a top-level window without one.
    explicit VideoPlaybackOpenglWindow(QWidget* parent = nullptr);
    ~VideoPlaybackOpenglWindow() override;

    void SetResizeMode(ViewResizeMode mode);
    void SetAspectRatio(AspectRatioMode mode);
    void SetBackgroundColor(uchar r, uchar g, uchar b);

    // IVideoRenderer, on any thread. A frame that is not uploaded throws
    // PlayerException "Add upload stream before player" and keeps the frame shown.
    void DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) override;
    void DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo> image, AlignmentFlag alignment) override;
    void PrepareForRender(unsigned int width, unsigned int height) override;

    // The window pixels the picture covers now.
    QRect imageRect() const;
    // Draws the window's content again and returns it as drawn (an empty
    // image before the window is exposed). GUI thread.
    QImage grabImage();

signals:
    void imageDrawBegin();
    void imageSizeChange(QRect imgRect);
    void imageDrawEnd();
    void initialized();

public slots:
    void renderNow();
    void renderLater();

protected:
    bool event(QEvent* e) override;
    void exposeEvent(QExposeEvent* e) override;

private:
    QImage render(bool grab);

    struct Impl;
    const std::unique_ptr<Impl> d;
};

}  // namespace Korvel::Player
