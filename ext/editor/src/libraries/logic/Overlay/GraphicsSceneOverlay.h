#pragma once

#include <logic/Overlay/GraphicsSceneRenderer.h>

#include <basekit/RefCountImpl.h>
#include <engine/IOverlayProvider.h>

#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtGui/QPainter>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// The overlay provider of titles: paints a graphics scene into a new frame
// for every picture the overlay filter asks for. The scene lives in a thread
// that each overlay owns; every call here blocks until that thread has done
// its part, so none may be made from that thread itself. One thread at a
// time calls an overlay.
//
// Made with new and held through boost::intrusive_ptr; the last release
// deletes it, after the scene is gone and the thread has ended.
class GraphicsSceneOverlay : public QObject, public IOverlayProvider {
    Q_OBJECT

public:
    // Starts the overlay's thread; nothing is shown until configured.
    GraphicsSceneOverlay();
    ~GraphicsSceneOverlay() override;

    long AddRef() const noexcept { return refCount_.AddRefImpl(); }
    long GetRefCount() const noexcept { return refCount_.GetRefCountImpl(); }
    long Release() const noexcept { return refCount_.ReleaseImpl(); }

    // Releases the last picture.
    void Reset() override;
    // "GetStatistic" with time 0 and the number of pictures given out.
    Core::Property GetStatistic() const override;
    // The scene at `time` over a transparent frame of the size of `info`,
    // as a PF_ARGB32 frame that the overlay keeps until the next picture or
    // Reset; null, with nothing allocated, when no scene is configured or no
    // item shows in the frame then. The crop is left as it is.
    boost::intrusive_ptr<IDataVideo> GetPicture(long long time, const Conf::FrameInfo& info, CropInfo& crop) override;

    // Replaces the scene with the one `config` builds in the overlay's
    // thread; the old scene and clock are deleted first. An empty
    // configurator, one that builds no scene or one that throws leaves the
    // overlay showing nothing.
    void Configure(const GraphicsSceneRenderer::Configurator& config);
    // Accepted for callers that pass hints; pictures are always painted
    // with antialiasing of shapes and text and smooth pixmaps.
    void SetRenderHints(QPainter::RenderHints hints);

private:
    const RefCountImpl refCount_{*this};
    GraphicsSceneRenderer renderer_;
    QThread thread_;
    bool configured_ = false;
    boost::intrusive_ptr<IDataVideo> heldPicture_;
    const long long statTime_ = 0;
    unsigned long long statCount_ = 0;
};

}  // namespace Korvel::Proc
