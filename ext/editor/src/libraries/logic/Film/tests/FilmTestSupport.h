#pragma once

// What the film maker's tests share: media made at test time (solid
// colours cut at known times, a still, a silent clip, a click track whose
// accented clicks are the strong beats), the real controllers the chain
// talks to, a stand-in for the stages before the one under test, and a
// sender of the film's add requests.

#include <interface/Film/Messages.h>
#include <interface/Film/View.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/View.h>
#include <interface/Types/String.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace BeatDetection {
class Object;
}
namespace Media {
class File;
}

namespace FilmTests {

// A video of solid colours at 25 fps, cut hard at `cuts` (ms), `length` ms
// long; with a tone when `sound`.
std::string colourCuts(long long length, const std::vector<long long>& cuts, bool sound = false, int width = 160,
                       int height = 120);
// The colour of the piece of colourCuts that starts at cut number `index`
// (0 for the start of the file).
unsigned colourOf(int index);
// A 64x48 picture of one colour.
constexpr unsigned STILL_COLOUR = 0x30a0a0;
std::string still();
// Clicks every `period` ms from `period` on, each `accent`-th loud and the
// others soft, stereo 44.1 kHz, `length` ms long.
std::string clickTrack(long long length, long long period, int accent);

// Owns a root (import) timeline and a derived (analysed) timeline with their
// clips, bound in the film as the import and analysis stages bind them.
class Material : public Timeline::View, public Film::View {
public:
    // A scene: its place in the source and its length.
    struct Scene {
        long long source;
        long long duration;
    };

    explicit Material(const Film::Object* film);
    // Removes the timelines and the clips (Removed goes out for each) and deletes them.
    ~Material() override;

    const Timeline::Object* root() const { return root_; }
    const Timeline::Object* derived() const { return derived_; }

    // A video of the file on the root's main video track and its scenes on
    // the derived one, each after what is there; an unlimited clip for a still.
    std::vector<const Timeline::Clip*> video(const Media::File* file, long long length,
                                             const std::vector<Scene>& scenes, bool still = false);
    // Music of the file on both main audio tracks, the derived clip carrying
    // the beats (ms to strength).
    const Timeline::Clip* music(const Media::File* file, long long length, const std::map<long long, double>& beats);
    // The derived clip takes the edit, in one change of the clip.
    void editClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit);
    // One change of the derived timeline by `edit`.
    void editDerived(const std::function<void(Timeline::Object&)>& edit);
    // One change of the root timeline by `edit`.
    void editRoot(const std::function<void(Timeline::Object&)>& edit);

private:
    Timeline::Clip* own(Timeline::Clip* clip);
    void place(Timeline::Object& timeline, const Timeline::Clip* clip, TrackTypes::TrackType track,
               long long source, long long duration, long long sourceDuration);

    Timeline::Object* root_;
    Timeline::Object* derived_;
    std::vector<std::unique_ptr<Timeline::Clip>> clips_;
    std::vector<std::unique_ptr<BeatDetection::Object>> rhythms_;
};

// Sends the add requests of the import and audio pages.
class Adder : public PubSub::Publisher<Film::VideoAddRequest, Film::AudioAddRequest> {
public:
    explicit Adder(const Timeline::Object* timeline) : PubSub::Agent("Adder"), timeline_(timeline) {}
    void video(const std::string& path, int position = -1);
    void audio(const std::string& path);

private:
    const Timeline::Object* timeline_;
};

// Edits timelines and clips as any view asks their owners.
class Editor : public Timeline::View, public Film::View {
public:
    Editor() : PubSub::Agent("Editor") {}
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit);
    void edit(const Film::Object* film, const std::function<void(Film::Object&)>& edit);
    void edit(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit);
    // Every clip that some view owns.
    std::set<const Timeline::Clip*> ownedClips() { return Message::View<Timeline::Clip>::enumerateAll(); }
};

// The clips of a track of the timeline by start.
std::vector<const Timeline::Clip*> track(const Timeline::Object* timeline, TrackTypes::TrackType type);

}  // namespace FilmTests
