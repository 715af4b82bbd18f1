// The views of the model types that the program follows most, made here
// once instead of in every file that follows them.
#include <interface/Autotest/Details/ObjectViewBase.h>
#include <interface/Capture/Details/AudioViewBase.h>
#include <interface/Capture/Details/CountDownViewBase.h>
#include <interface/Composition/Details/MarkerViewBase.h>
#include <interface/Composition/Details/ObjectViewBase.h>
#include <interface/Composition/Details/RangeViewBase.h>
#include <interface/Connection/RawView.h>
#include <interface/Device/OutputViewBase.h>
#include <interface/Editor/Details/ObjectViewBase.h>
#include <interface/Film/Details/ObjectViewBase.h>
#include <interface/FilmStrip/Details/ObjectViewBase.h>
#include <interface/Media/Details/AudioViewBase.h>
#include <interface/Media/Details/FileViewBase.h>
#include <interface/Media/Details/VideoViewBase.h>
#include <interface/Playback/Details/ObjectViewBase.h>
#include <interface/Report/Details/ProgressViewBase.h>
#include <interface/Ruler/Details/ObjectViewBase.h>
#include <interface/Selection/Details/SetViewBase.h>
#include <interface/Slideshow/Details/AudioViewBase.h>
#include <interface/Slideshow/Details/ObjectViewBase.h>
#include <interface/Slideshow/Details/SlideViewBase.h>
#include <interface/Stabilization/Details/ObjectViewBase.h>
#include <interface/State/Details/ExportStateViewBase.h>
#include <interface/State/Details/LoadStateViewBase.h>
#include <interface/State/Details/ObjectViewBase.h>
#include <interface/Stream/ObjectViewBase.h>
#include <interface/Task/Details/ObjectViewBase.h>
#include <interface/Timeline/Details/ClipViewBase.h>
#include <interface/Timeline/Details/ObjectViewBase.h>

#include <interface/Selection/Set.h>
#include <interface/State/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

template class Message::View<Autotest::Object>;
template class Message::View<Capture::Audio>;
template class Message::View<Capture::CountDown>;
template class Message::View<Composition::Marker>;
template class Message::View<Composition::Object>;
template class Message::View<Composition::Range>;
template class Message::View<Connection::RawObject>;
template class Message::View<Device::Output<Media::Audio>>;
template class Message::View<Device::Output<Media::Video>>;
template class Message::View<Editor::Object>;
template class Message::View<Film::Object>;
template class Message::View<FilmStrip::Object>;
template class Message::View<Media::Audio>;
template class Message::View<Media::File>;
template class Message::View<Media::Video>;
template class Message::View<Playback::Object>;
template class Message::View<Report::Progress>;
template class Message::View<Ruler::Object>;
template class Message::View<Selection::Set<Timeline::Clip>>;
template class Message::View<Slideshow::Audio>;
template class Message::View<Slideshow::Object>;
template class Message::View<Slideshow::Slide>;
template class Message::View<Stabilization::Object>;
template class Message::View<State::ExportState<Timeline::Object>>;
template class Message::View<State::LoadState<Timeline::Object>>;
template class Message::View<State::Object<Timeline::Object>>;
template class Message::View<Stream::Object<Media::Audio, Korvel::Proc::IStreamAudio>>;
template class Message::View<Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>>;
template class Message::View<Task::Object>;
template class Message::View<Timeline::Clip>;
template class Message::View<Timeline::Object>;
