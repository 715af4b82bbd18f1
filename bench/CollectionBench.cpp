// A collection grid of 2,000 items: one filter change, which filters and
// arranges them, and the registration of all of them into the shown scene
// of a collection through its controller, up to the sorted grid.
// Run with QT_QPA_PLATFORM=offscreen.
#include <logic/EditorCollection/Controller.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/TCollectionScene.h>

#include <appshell/Application.h>
#include <appshell/SettingsManager.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/Import/Object.h>

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

using ImportScene = EditorCollection::TCollectionScene<Import::Object>;

// The scenes keep their favourites in a settings store of their own here.
class SettingsStore {
public:
    SettingsStore() {
        Korvel::App::Application::instance().SetSettingsManager(
            std::make_shared<Korvel::App::SettingsManager>(dir_.filePath(QStringLiteral("settings.ini"))));
    }
    ~SettingsStore() { Korvel::App::Application::instance().SetSettingsManager(nullptr); }

private:
    QTemporaryDir dir_;
};

void style(CollectionView& view) {
    view.setPreviewWidth(96);
    view.setPreviewHeight(54);
    view.setTextStrings(2);
    view.setTextSpacing(4);
    view.setHorisontalSpacing(8);
    view.setVerticalSpacing(8);
    view.setFavIconWidth(16);
    view.setFavIconHeight(16);
    view.setRemoveIconWidth(16);
    view.setRemoveIconHeight(16);
    view.resize(800, 600);
    view.show();
}

// Registers `count` import items, each in one of four categories.
void registerItems(int count) {
    const std::vector<std::string> categories = {"sample_audio", "sample_music", "sample_video", "backgrounds"};
    for (int i = 0; i < count; ++i) {
        auto* item = new Import::Object;
        item->tag = "Sample " + std::to_string(i);
        PubSub::publish(EditorCollection::RegisterItemRequest<Import::Object>(
            EditorCollection::CollectionID::IMPORTS, item, nullptr, {categories[i % categories.size()]}, 3));
    }
}

void BM_FilterAndArrange(benchmark::State& state) {
    SettingsStore settings;
    EditorCollection::Controller<Import::Object> controller;
    CollectionView view;
    style(view);
    ImportScene scene(&view, EditorCollection::CollectionID::IMPORTS, &view);
    registerItems(static_cast<int>(state.range(0)));
    scene.sortItems();
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        scene.applyNameFilter(narrow ? QStringLiteral("1") : QString());
    }
    state.counters["shown"] = scene.currentItems().size();
}
BENCHMARK(BM_FilterAndArrange)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RegisterIntoShownScene(benchmark::State& state) {
    SettingsStore settings;
    for (auto _ : state) {
        EditorCollection::Controller<Import::Object> controller;
        CollectionView view;
        style(view);
        auto scene = std::make_unique<ImportScene>(&view, EditorCollection::CollectionID::IMPORTS, &view);
        registerItems(static_cast<int>(state.range(0)));
        // What the deferred sort does once the registrations are in.
        scene->sortItems();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterIntoShownScene)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
