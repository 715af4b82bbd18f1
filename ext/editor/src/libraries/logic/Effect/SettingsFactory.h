#pragma once

#include <interface/Effect/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QString>

#include <memory>

namespace Effect {

class SettingsBuilders;

// Answers the engine settings of every effect kind it knows: for a request
// routed on an effect it publishes a SettingsNotification on the same
// effect with new settings of the kind, which the receiver takes over, and
// the implementation to run them. The kind is told by the effect's id; an
// unknown id gets no answer, and so does an effect whose class is not the
// class of its id (as an archive can make it), with a warning in the log.
// Keeps no state; GUI thread only.
class SettingsFactory : public PubSub::Subscriber<Details::SettingsRequest>,
                        public PubSub::Publisher<Details::SettingsNotification> {
public:
    // The stock pictures of the flying objects and the bokeh blur are read
    // from the two folders, each ending in a slash (the settings'
    // flyingObjectsPath() and blurMasksPath()).
    SettingsFactory(const QString& flyingObjectsFolder, const QString& blurMasksFolder);
    ~SettingsFactory() override;

    void notify(const Details::SettingsRequest& request) override;

private:
    std::unique_ptr<const SettingsBuilders> builders_;
};

}  // namespace Effect
