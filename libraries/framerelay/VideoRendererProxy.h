#pragma once

#include <playbackcore/IVideoRenderer.h>

#include <memory>

namespace Korvel::Player {

class IPlayerControl;

// Sits between a player and a real renderer and slides the current frame
// sideways over its neighbour while the user drags the picture: dragging
// left asks the player for the next frame, dragging right for the previous
// one. FinishFrameOffset commits the step or undoes it, by how far the drag
// went. Frames are composed on the processor in the engine's 32-bit BGRA
// with straight alpha and uploaded once for the target, so the OpenGL
// window shows them. DisplayImage comes on the player's thread, the offset
// calls on the view's; one recursive lock serialises them.
class VideoRendererProxy final : public IVideoRenderer {
public:
    enum SlideState : int { SlideIdle = 0, SlideNextRequested, SlidePrevRequested, SlideNextShown, SlidePrevShown };

    VideoRendererProxy(boost::intrusive_ptr<IVideoRenderer> target, boost::intrusive_ptr<IPlayerControl> control);
    ~VideoRendererProxy() override;

    void DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) override;
    void DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo> image, AlignmentFlag alignment) override;
    void PrepareForRender(unsigned int width, unsigned int height) override;

    // Pixels; positive moves the current frame to the right.
    void SetFrameOffset(int offset);
    void FinishFrameOffset();

    SlideState slideState() const;

private:
    struct Impl;
    const std::unique_ptr<Impl> d;
};

}  // namespace Korvel::Player
