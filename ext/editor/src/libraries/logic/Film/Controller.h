#pragma once

#include <interface/Film/View.h>
#include <interface/Timeline/View.h>

#include <memory>

namespace Film {

// The owner of the one film of a film maker. It applies the change requests
// of the stages and pages, keeping the expected duration between its floor
// and the length of the root timeline's main video, and follows the root
// (the analysed timeline) to set the expected duration and the fitting to
// the music automatically while the user has not moved them.
class Controller : public Film::View, public Timeline::View {
public:
    Controller();
    // Removes the film (Removed goes out) and deletes it.
    ~Controller() override;

    const Film::Object* film() const { return film_.get(); }

    // Follows `root` from now on; it drives the automatic settings.
    void setRoot(const Timeline::Object* root);

    void timelineRemoved(const Timeline::Object* timeline) override;
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old,
                         const Timeline::Object* current) override;
    using Timeline::View::timelineChanged;

    // The expected duration that suits `videoLength` ms of video.
    static long long defaultDuration(long long videoLength);

protected:
    void changeRequested(Film::Object* current, Film::Object* edited) override;

private:
    std::unique_ptr<Film::Object> film_;
    const Timeline::Object* root_ = nullptr;
};

}  // namespace Film
