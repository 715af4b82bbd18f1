#include "logic/Effect/SettingsFactory.h"

#include "logic/Effect/AudioSettings.h"
#include "logic/Effect/CatalogueVideoSettings.h"
#include "logic/Effect/SettingsBuilders.h"
#include "logic/Effect/ToolVideoSettings.h"

#include <typeinfo>

namespace Effect {

namespace {

// Every family of effects adds its rows here.
std::unique_ptr<const SettingsBuilders> allBuilders(const QString& flyingObjectsFolder,
                                                    const QString& blurMasksFolder) {
    auto builders = std::make_unique<SettingsBuilders>();
    AddCatalogueVideoSettings(*builders, flyingObjectsFolder, blurMasksFolder);
    AddToolVideoSettings(*builders);
    AddAudioSettings(*builders);
    return builders;
}

}  // namespace

SettingsFactory::SettingsFactory(const QString& flyingObjectsFolder, const QString& blurMasksFolder)
    : PubSub::Agent("Effect::SettingsFactory"), builders_(allBuilders(flyingObjectsFolder, blurMasksFolder)) {
    subscribeAll(typeid(Object).name());
}

SettingsFactory::~SettingsFactory() = default;

void SettingsFactory::notify(const Details::SettingsRequest& request) {
    const Object* effect = request.object;
    if (!effect)
        return;
    const SettingsBuilders::Row* row = builders_->find(effect->id);
    if (!row)
        return;
    std::unique_ptr<Korvel::Proc::Settings> settings = row->make(*effect, request.frameInfo);
    if (!settings)
        return;
    PubSub::publish(Details::SettingsNotification(effect, settings.release(), row->implementation));
}

}  // namespace Effect
