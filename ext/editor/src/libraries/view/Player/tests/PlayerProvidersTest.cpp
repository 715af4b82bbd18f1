// The composition providers announced to the player panel, as a table of
// steps: which composition the panel shows after each and which providers
// are marked active.
#include "../PlayerControlPanel.h"

#include <interface/Composition/Object.h>
#include <interface/CompositionProvider/Registrator.h>


#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The timeline's provider (the default), a preview's and an exclusive one,
// each with compositions of its own.
struct Providers {
    Providers() {
        for (const char* name : {"timeline", "preview", "exclusive"}) {
            providers[name] = std::make_unique<CompositionProvider>();
            CompositionProviderRegistrator(providers[name].get(), std::string(name) == "timeline");
        }
        providers["exclusive"]->exclusive = true;
        providers["timeline"]->setComposition(&project);
    }
    CompositionProvider& operator[](const std::string& name) { return *providers.at(name); }
    // The name of the composition shown, "none" for none.
    std::string shown(const PlayerControlPanel& panel) const {
        for (const auto& entry : compositions())
            if (entry.second == panel.composition())
                return entry.first;
        return panel.composition() ? "unknown" : "none";
    }
    std::map<std::string, const Composition::Object*> compositions() const {
        return {{"project", &project}, {"sample", &sample}, {"mask", &mask}, {"other", &other}};
    }
    // The names of the active providers, in name order.
    std::string active() const {
        std::string names;
        for (const auto& entry : providers)
            if (entry.second && entry.second->active)
                names += (names.empty() ? "" : ",") + entry.first;
        return names;
    }

    Composition::Object project, sample, mask, other;
    std::map<std::string, std::unique_ptr<CompositionProvider>> providers;
};

struct Row {
    const char* name;
    std::function<void(Providers&)> steps;
    const char* shown;
    const char* active;
};

TEST(PlayerProvidersTest, ThePanelShowsTheProviderInUse) {
    const std::vector<Row> rows = {
        {"default", [](Providers&) {}, "project", "timeline"},
        {"activate", [](Providers& p) { p["preview"].setComposition(&p.sample); }, "sample", "preview"},
        {"activate again",
         [](Providers& p) {
             p["preview"].setComposition(&p.sample);
             p["timeline"].activate();
         },
         "project", "timeline"},
        {"deactivate",
         [](Providers& p) {
             p["preview"].setComposition(&p.sample);
             p["preview"].deactivate();
         },
         "project", "timeline"},
        {"deactivate a provider not in use", [](Providers& p) { p["preview"].setComposition(nullptr); }, "project",
         "timeline"},
        {"died in use",
         [](Providers& p) {
             p["preview"].setComposition(&p.sample);
             p.providers["preview"].reset();
         },
         "project", "timeline"},
        {"died not in use",
         [](Providers& p) {
             p["preview"].setComposition(&p.sample);
             p.providers["timeline"].reset();
         },
         "sample", "preview"},
        {"default died, then a provider gives up",
         [](Providers& p) {
             p.providers["timeline"].reset();
             p["preview"].setComposition(&p.sample);
             p["preview"].deactivate();
         },
         "none", ""},
        {"exclusive in use holds the player",
         [](Providers& p) {
             p["exclusive"].setComposition(&p.mask);
             p["preview"].setComposition(&p.sample);
             p["timeline"].activate();
         },
         "mask", "exclusive"},
        {"exclusive shows its own new composition",
         [](Providers& p) {
             p["exclusive"].setComposition(&p.mask);
             p["exclusive"].setComposition(&p.other);
         },
         "other", "exclusive"},
        {"exclusive gives up to the default",
         [](Providers& p) {
             p["exclusive"].setComposition(&p.mask);
             p["exclusive"].deactivate();
             p["preview"].setComposition(&p.sample);
         },
         "sample", "preview"},
        {"another provider's giving up ends the exclusive hold",
         [](Providers& p) {
             p["exclusive"].setComposition(&p.mask);
             p["preview"].deactivate();
         },
         "project", "timeline"},
        {"exclusive died in use",
         [](Providers& p) {
             p["exclusive"].setComposition(&p.mask);
             p.providers["exclusive"].reset();
             p["preview"].setComposition(&p.sample);
         },
         "sample", "preview"},
    };
    for (const Row& row : rows) {
        PlayerControlPanel panel;
        std::vector<const Composition::Object*> sets;
        QObject::connect(&panel, &PlayerControlPanel::newCompositionSet,
                         [&sets](const Composition::Object* composition) { sets.push_back(composition); });
        Providers providers;
        row.steps(providers);
        EXPECT_EQ(providers.shown(panel), row.shown) << row.name;
        EXPECT_EQ(providers.active(), row.active) << row.name;
        ASSERT_FALSE(sets.empty()) << row.name;
        EXPECT_EQ(sets.back(), panel.composition()) << row.name;
        for (std::size_t i = 1; i < sets.size(); ++i)
            EXPECT_NE(sets[i - 1], sets[i]) << row.name << ": announced a composition twice";
    }
}

TEST(PlayerProvidersTest, StartRequestsPlayTheProvidersComposition) {
    // Without a playback controller there is no playback to play: the
    // requests are harmless.
    PlayerControlPanel panel;
    // The composition outlives its provider, whose going shows the panel
    // the next provider's.
    Composition::Object empty;
    CompositionProvider provider;
    CompositionProviderRegistrator(&provider, true);
    provider.setComposition(&empty);
    EXPECT_EQ(panel.composition(), &empty);
    EXPECT_EQ(panel.playback(), nullptr);
    emit provider.startRequested();
    emit provider.restartRequested();
    panel.togglePlaying();
    panel.nextFrame();
    panel.stepForward();
    EXPECT_EQ(panel.playback(), nullptr);
}

}  // namespace
