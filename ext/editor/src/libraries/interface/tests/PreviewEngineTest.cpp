#include <interface/Effect/Object.h>
#include <interface/Message/View.h>
#include <interface/Preview/Messages.h>
#include <interface/Transition/Object.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The preview controller of item kind X: it accepts every new preview of X
// by making an engine that owns it, and owns no preview itself.
template <class X>
class PreviewController : public Message::View<Preview::Object<X>> {
public:
    using T = Preview::Object<X>;

    class Engine : public Message::View<T> {
    public:
        Engine(PreviewController& controller, T* preview)
            : PubSub::Agent("PreviewController::Engine"), controller_(controller), preview_(preview) {
            this->doAdd(preview, true);
        }
        // Removing the preview announces its end.
        ~Engine() override { this->doRemove(preview_); }
        // Leaves the controller, which destroys the engine.
        void removeRequested(T* preview) override { controller_.engines.erase(preview); }

    private:
        PreviewController& controller_;
        T* preview_;
    };

    PreviewController() : PubSub::Agent("PreviewController") {
        this->owner.adder.subscribeAll(this->typeName());
    }
    void addRequested(T* preview) override { engines[preview] = std::make_unique<Engine>(*this, preview); }
    void changeRequested(T*, T*) override { ++ownHookCalls; }
    void removeRequested(T*) override { ++ownHookCalls; }

    std::map<const T*, std::unique_ptr<Engine>> engines;
    int ownHookCalls = 0;
};

// A view that previews items of kind X with its own preview object, or that
// follows every preview of X.
template <class X>
class PreviewingView : public Message::View<Preview::Object<X>> {
public:
    using T = Preview::Object<X>;

    PreviewingView(std::string name, Log* log) : PubSub::Agent(name), name_(std::move(name)), log_(log) {}

    void show(long long duration) {
        preview.duration = duration;
        this->doAdd(&preview, false);
    }
    void lengthen(long long duration) {
        T edited(preview);
        edited.duration = duration;
        this->doChange(&preview, &edited);
    }
    void stop() { this->doRemove(&preview); }
    void followAll() { this->observeAll(); }
    bool follows(const T* object) const { return this->objects.count(object) != 0; }

    void added(const T* o) override { record("added " + std::to_string(o->duration)); }
    void changed(const T* o, const T* old) override {
        record("changed " + std::to_string(old->duration) + " -> " + std::to_string(o->duration));
    }
    void removed(const T* o) override { record("removed"); }

    T preview;

private:
    void record(const std::string& what) { log_->push_back(name_ + " " + what); }

    std::string name_;
    Log* log_;
};

using EffectController = PreviewController<Effect::Object>;
using TransitionController = PreviewController<Transition::Object>;

TEST(PreviewEngines, AnAddReachesOnlyTheControllerOfItsItemKind) {
    Log log;
    PreviewingView<Transition::Object> provider("provider", &log);
    // Declared after the views: engines left at the end remove their
    // previews while the views still exist.
    EffectController effects;
    TransitionController transitions;

    provider.show(4000);

    EXPECT_TRUE(effects.engines.empty());
    ASSERT_EQ(transitions.engines.size(), 1u);
    EXPECT_EQ(transitions.engines.begin()->first, &provider.preview);
    EXPECT_EQ(log, Log{"provider added 4000"}) << "the engine announced the preview within the add";
    provider.stop();
}

TEST(PreviewEngines, EachPreviewHasItsOwnEngineAndItsOwnObservers) {
    Log log;
    PreviewingView<Effect::Object> scene("scene", &log), provider("provider", &log), workspace("workspace", &log);
    EffectController controller;
    workspace.followAll();
    scene.show(4000);
    provider.show(2000);
    ASSERT_EQ(controller.engines.size(), 2u);
    EXPECT_NE(controller.engines.at(&scene.preview), controller.engines.at(&provider.preview));
    EXPECT_TRUE(workspace.follows(&scene.preview));
    log.clear();

    provider.lengthen(6000);

    EXPECT_EQ(provider.preview.duration, 6000);
    EXPECT_EQ(scene.preview.duration, 4000);
    EXPECT_EQ(log, (Log{"provider changed 2000 -> 6000", "workspace changed 2000 -> 6000"}))
        << "the change reaches the preview's observers and the whole-type follower, not the other view";
    EXPECT_EQ(controller.ownHookCalls, 0) << "the engine, not the controller, answers the change";
    scene.stop();
    provider.stop();
}

TEST(PreviewEngines, ARemoveEndsWithOneRemovedNotificationFromTheEnginesEnd) {
    Log log;
    PreviewingView<Effect::Object> provider("provider", &log);
    EffectController controller;
    provider.show(4000);
    log.clear();

    provider.stop();

    EXPECT_EQ(log, Log{"provider removed"});
    EXPECT_TRUE(controller.engines.empty()) << "the engine left the controller and was destroyed";
    EXPECT_EQ(controller.ownHookCalls, 0);
    EXPECT_FALSE(provider.follows(&provider.preview));
}

}  // namespace
