#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <basekit/IRefCountable.h>
#include <engine/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player {

// Where a player shows its video frames (an OpenGL video window), shared by
// reference.
class PLAYBACKCORE_EXPORT IVideoRenderer : public virtual Korvel::IRefCountable {
public:
    // Where an overlay image sits in the window; bits may be combined.
    enum AlignmentFlag : unsigned int {
        AlignLeft = 0x01,
        AlignRight = 0x02,
        AlignHCenter = 0x04,
        AlignTop = 0x08,
        AlignBottom = 0x10,
        AlignVCenter = 0x20,
    };

    // Shows `frame`; a null frame clears the picture.
    virtual void DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) = 0;
    virtual void DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo> image, AlignmentFlag alignment) = 0;
    // The frame size of a new stream, before its first frame.
    virtual void PrepareForRender(unsigned int width, unsigned int height) = 0;

protected:
    ~IVideoRenderer() override = 0;
};

inline IVideoRenderer::~IVideoRenderer() = default;

}  // namespace Korvel::Player
