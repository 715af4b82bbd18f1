#pragma once

#include <interface/Device/Messages.h>
#include <interface/Device/View.h>
#include <interface/PubSub/Subscriber.h>

#include <memory>

namespace Device {

// Gives every output its renderer: an OpenGL window inside the frame that a
// widget links a video output to, and an audio device for each audio
// output. Publishes the links from outputs to their renderers, keeps the
// windows' background and the devices' volume in step with the outputs,
// moves a picture to a full-screen window and back, and shows overlay
// images over the picture. It follows the outputs; widgets own them. GUI
// thread only.
class Controller : public View<Media::Video>,
                   public View<Media::Audio>,
                   public PubSub::Subscriber<DisplayOverlayImageRequest> {
public:
    class VideoImpl;
    class AudioImpl;

    Controller();
    ~Controller() override;

    // Asks the owner of `output` to mark it initialized.
    void markInitialized(const Output<Media::Video>* output);

protected:
    void outputAdded(const Output<Media::Video>* output) override;
    void outputRemoved(const Output<Media::Video>* output) override;
    void outputChanged(const Output<Media::Video>* output, const Output<Media::Video>* old) override;
    void outputAdded(const Output<Media::Audio>* output) override;
    void outputRemoved(const Output<Media::Audio>* output) override;
    void outputChanged(const Output<Media::Audio>* output, const Output<Media::Audio>* old) override;
    using Device::View<Media::Video>::outputChanged;
    using Device::View<Media::Audio>::outputChanged;
    using Device::View<Media::Video>::outputAdded;
    using Device::View<Media::Audio>::outputAdded;
    using Device::View<Media::Video>::outputRemoved;
    using Device::View<Media::Audio>::outputRemoved;

    void notify(const DisplayOverlayImageRequest& request) override;

private:
    std::unique_ptr<VideoImpl> video;
    std::unique_ptr<AudioImpl> audio;
};

}  // namespace Device
