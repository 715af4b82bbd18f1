#include <interface/Animation/Item.h>
#include <interface/Animation/Messages.h>
#include <interface/AppEvents/Messages.h>
#include <interface/Autotest/Messages.h>
#include <interface/Autotest/Object.h>
#include <interface/Command/Messages.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/Effect/Messages.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Package/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Report/Messages.h>
#include <interface/Resource/Messages.h>
#include <interface/Statistics/Messages.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/Messages.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <typeinfo>
#include <vector>

// Each message of the catalogue carries the routing type that its handlers
// subscribe to as a whole, and the routing object that its publishers use.
namespace {

using Routes = std::vector<const PubSub::Object*>;

template <class M>
class Recorder : public PubSub::Subscriber<M> {
public:
    Recorder() : PubSub::Agent("Recorder") {}
    void notify(const M& message) override { routes.push_back(message.routingObject()); }
    Routes routes;
};

// The message must name R as its routing type and `expected` as its routing
// object, and reach a subscriber of all R once; a subscriber of the expected
// object receives it too, and a message routed by null reaches no such one.
template <class R, class M>
void expectRoutedBy(const M& message, const R* expected) {
    SCOPED_TRACE(typeid(M).name());
    const PubSub::Object* route = expected;
    EXPECT_EQ(message.objectType(), typeid(R).name());
    EXPECT_EQ(message.routingObject(), route);

    Recorder<M> wholeType;
    wholeType.subscribeAll(typeid(R).name());
    Recorder<M> singleObject;
    if (route)
        singleObject.subscribe(route);
    PubSub::publish(message);
    EXPECT_EQ(wholeType.routes, Routes{route});
    EXPECT_EQ(singleObject.routes, route ? Routes{route} : Routes{});
}

// For messages whose publisher chooses the routing object: by an object and by none.
template <class R, class Make>
void expectRoutedByArgument(const R* object, Make make) {
    expectRoutedBy<R>(make(object), object);
    expectRoutedBy<R>(make(static_cast<const R*>(nullptr)), static_cast<const R*>(nullptr));
}

template <class R>
const R* const none = nullptr;

const Types::String text("text");

TEST(CoreMessageRoutingTest, CommandsAreRoutedByTheCommandChannel) {
    const Command::Object* channel = Command::globalCommandObject();
    expectRoutedBy(Command::OpenProject(&text), channel);
    expectRoutedBy(Command::AddFile(&text), channel);
    expectRoutedBy(Command::StartSlideshow(), channel);
    expectRoutedBy(Command::ShowToolsPage(), channel);
    expectRoutedBy(Command::Minimize(), channel);
    expectRoutedBy(Command::RestoreGeometry(), channel);
    expectRoutedBy(Command::ReadyNotification(), channel);
}

TEST(CoreMessageRoutingTest, ApplicationEventsAreRoutedByTheirChannel) {
    expectRoutedBy(AppEvents::AppEventNotification(AppEvents::ClipsAdded), AppEvents::globalObject());
    expectRoutedBy(AppEvents::TutorialStateNotification(true), AppEvents::globalObject());
}

TEST(CoreMessageRoutingTest, StatisticsAreRoutedByTheirChannel) {
    const Statistics::Object* channel = Statistics::globalObject();
    expectRoutedBy(Statistics::ExportClickedNotification(nullptr), channel);
    expectRoutedBy(Statistics::WidgetInteractionNotification("TRACK_HIDE_CLICK"), channel);
    expectRoutedBy(Statistics::SliderUsedNotification("WU_DURATION_SLIDER_USED"), channel);
    expectRoutedBy(Statistics::CollectionItemAddedNotification(Statistics::CollectionItemType::Title, "t",
                                                               Statistics::AddingMethod::ContextMenu),
                   channel);
    expectRoutedBy(Statistics::FileAddedInFilmMakerNotification(Statistics::FileType::Music,
                                                                Statistics::FilmMakerAddingMethod::SampleTrack,
                                                                "Jazz", "Night"),
                   channel);
    expectRoutedBy(Statistics::TutorialAchievedNotification("intro", 12,
                                                            Statistics::TutorialAchievedNotification::EscapeKey),
                   channel);
    expectRoutedBy(Statistics::AudioEffectAppliedNotification("echo"), channel);
    expectRoutedBy(Statistics::AppliedNotification<Effect::Object>(Effect::Object("id", "unique")), channel);
    expectRoutedBy(Statistics::CollectionPromoButtonClicked("promo"), channel);
    expectRoutedBy(Statistics::IntelMediaTemporaryDisabled(), channel);
    expectRoutedBy(Statistics::TransitionInspectorDone(2000, true, Transition::OverlapStrategy::Freeze), channel);
    expectRoutedBy(Statistics::ExportAdvancedApplied(nullptr, nullptr, "h264", "aac"), channel);
    expectRoutedBy(Statistics::ItemDownloadRequested("https://example.invalid/a.mp3"), channel);
    expectRoutedBy(Statistics::CategoryDownloadRequested("music"), channel);
}

TEST(CoreMessageRoutingTest, ReportsAreRoutedByTheReportChannel) {
    const Report::Object* channel = Report::Reporter::globalReport();
    expectRoutedBy(Report::Info(&text, &text), channel);
    expectRoutedBy(Report::Warning(&text, &text), channel);
    expectRoutedBy(Report::Error(&text, &text), channel);
}

TEST(CoreMessageRoutingTest, ObjectRequestsAreRoutedByTheObjectTheyConcern) {
    const Autotest::Object autotest;
    expectRoutedByArgument(&autotest, [](const Autotest::Object* o) { return Autotest::ExitRequest(o); });

    const Resource::Object resource("key", Resource::Object::Type::Image);
    expectRoutedByArgument(&resource, [](const Resource::Object* o) { return Resource::RegisterRequest(o, &text); });

    const Envelope::Transformation envelope;
    expectRoutedByArgument(&envelope, [](const Envelope::Transformation* o) {
        return Animation::KeyValueEditRequest<Envelope::Transformation>(o, 2);
    });
    expectRoutedByArgument(&envelope, [](const Envelope::Transformation* o) {
        return Animation::ClearRequest<Envelope::Transformation>(o);
    });

    const Effect::Object effect;
    expectRoutedByArgument(&effect, [](const Effect::Object* o) { return Effect::Details::SettingsRequest(o, {}); });
    expectRoutedByArgument(&effect, [](const Effect::Object* o) {
        return Effect::Details::SettingsNotification(o, nullptr, "OGL");
    });

    const Transition::Object transition;
    expectRoutedByArgument(&transition,
                           [](const Transition::Object* o) { return Transition::Details::SettingsRequest(o); });
    expectRoutedByArgument(&transition, [](const Transition::Object* o) {
        return Transition::Details::SettingsNotification(o, nullptr);
    });
}

TEST(CoreMessageRoutingTest, TypeWideRequestsCarryNoRoutingObject) {
    std::deque<const Effect::Object*> effects, removed;
    expectRoutedBy(Effect::Details::AddBlankPiPEffectRequest(&effects), none<Effect::Object>);
    expectRoutedBy(Effect::Details::AddDefaultPiPEffectRequest(&effects), none<Effect::Object>);
    expectRoutedBy(Effect::Details::RemoveAllPiPEffectsRequest(&effects, &removed), none<Effect::Object>);
    expectRoutedBy(Effect::Details::RemoveAllStaticEffectsRequest(&effects, &removed), none<Effect::Object>);
    expectRoutedBy(Effect::Details::SortRequest(&effects), none<Effect::Object>);
    expectRoutedBy(Transition::Details::TransitionsPackRequest(Transition::Crossfades), none<Transition::Object>);
    expectRoutedBy(Package::DeployRequest({Types::String("a.kpack")}), none<Package::Object>);
    expectRoutedBy(Package::StorageUpdateRequest(), none<Package::Object>);
}

// The collection templates route the same way for every item kind.
template <class T>
void expectCollectionRouting() {
    SCOPED_TRACE(typeid(T).name());
    using namespace EditorCollection;
    const T* global = globalItem<T>();
    const T item;
    expectRoutedByArgument(&item, [](const T* o) { return RegisterItemRequest<T>("c", o, nullptr, {"x"}, 7); });
    expectRoutedBy(RegisterCategoriesRequest<T>("c", {"x", "y"}, "x"), global);
    expectRoutedBy(RegisterCategoryDescriptionRequest<T>("c", "x", "x descr"), global);
    expectRoutedBy(RegisterNewCategoryRequest<T>("c", "x"), global);
    expectRoutedBy(GetCollectionRequest<T>("c"), global);
    expectRoutedByArgument(&item, [](const T* o) { return GetCollectionNotification<T>(o, nullptr); });
    expectRoutedByArgument(&item, [](const T* o) { return LocateItemRequest<T>(o); });
    expectRoutedByArgument(&item, [](const T* o) { return FillContextMenu<T>(o, 3, nullptr); });
    expectRoutedByArgument(&item, [](const T* o) { return RemovePersistentItemRequest<T>(o); });

    using Saved = PersistentItem<T>;
    const Saved saved;
    expectRoutedByArgument(&saved, [](const Saved* o) { return LoadPersistentItemRequest<T>(o, "folder"); });
    expectRoutedByArgument(&saved, [](const Saved* o) { return LoadPersistentItemNotification<T>(o, {}); });
    expectRoutedByArgument(&saved, [](const Saved* o) { return StorePersistentItemRequest<T>(o, "folder"); });
    expectRoutedByArgument(&saved, [](const Saved* o) { return StorePersistentItemNotification<T>(o, true); });
}

TEST(CoreMessageRoutingTest, CollectionMessagesOfEveryItemKind) {
    expectCollectionRouting<Effect::Object>();
    expectCollectionRouting<Transition::Object>();
    expectCollectionRouting<Overlay::Preset>();
    expectCollectionRouting<Import::Object>();
}

}  // namespace
