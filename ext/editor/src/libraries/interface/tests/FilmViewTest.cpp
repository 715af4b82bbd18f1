#include <interface/Film/View.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Owns the film object, as the film controller does.
class Controller : public Film::View {
public:
    explicit Controller(Film::Object* film) : PubSub::Agent("Film::Controller"), film_(film) { doAdd(film, true); }
    ~Controller() override { doRemove(film_); }
    template <class Edit>
    void edit(Edit edit) {
        auto chain = change(film_);
        edit(*chain);
    }

private:
    Film::Object* film_;
};

// A stage that records the setting callbacks: the old value passed, and
// the new one read from the object.
class Stage : public Film::View {
public:
    explicit Stage(Log* log) : PubSub::Agent("FilmCompose"), log_(log) {}
    void follow(const Film::Object* film) { filmObserve(film); }
    void drop(const Film::Object* film) { filmForget(film); }

    void expectedDurationChanged(const Film::Object* o, long long old) override {
        log_->push_back("expectedDuration " + std::to_string(old) + "->" + std::to_string(o->expectedDuration));
    }
    void fitToAudioChanged(const Film::Object* o, bool old) override {
        log_->push_back("fitToAudio " + std::to_string(old) + "->" + std::to_string(o->fitDurationToAudio));
    }
    void audioBalanceChanged(const Film::Object* o, int old) override {
        log_->push_back("audioBalance " + std::to_string(old) + "->" + std::to_string(o->audioBalance));
    }

private:
    Log* log_;
};

TEST(FilmViewTest, ChangesReportTheSettingsThatDifferWithTheirOldValues) {
    struct Case {
        const char* name;
        void (*edit)(Film::Object&);
        Log expected;
    };
    static const Timeline::Object* const noTimeline = nullptr;
    const Case cases[] = {
        {"balance only", [](Film::Object& f) { f.audioBalance = -20; }, {"audioBalance 0->-20"}},
        {"all three in order",
         [](Film::Object& f) {
             f.audioBalance = 30;
             f.fitDurationToAudio = true;
             f.expectedDuration = 9000;
         },
         {"expectedDuration 5000->9000", "fitToAudio 0->1", "audioBalance 0->30"}},
        {"bindings only", [](Film::Object& f) { f.timelineBindings[noTimeline] = noTimeline; }, {}},
    };
    for (const Case& c : cases) {
        Film::Object film;
        Controller controller(&film);
        Log log;
        Stage stage(&log);
        stage.follow(&film);
        controller.edit(c.edit);
        EXPECT_EQ(log, c.expected) << c.name;
        stage.drop(&film);
    }
}

TEST(FilmViewTest, FollowingAndForgettingReportSettingsAgainstABlankFilm) {
    Film::Object film;
    film.expectedDuration = 8000;
    Controller controller(&film);
    Log log;
    Stage stage(&log);
    stage.follow(&film);
    EXPECT_EQ(log, (Log{"expectedDuration 5000->8000"}));
    log.clear();
    stage.drop(&film);
    EXPECT_EQ(log, (Log{"expectedDuration 8000->8000"}));
}

}  // namespace
