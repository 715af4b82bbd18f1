#include "logic/Capture/Controller.h"

#include "logic/Capture/AudioSystemEventHandler.h"
#include "logic/Capture/Engine.h"

#include <sounddevices/AudioDeviceManager.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Capture {

using Korvel::AudIO::AudioDeviceManager;

Controller::Controller() : PubSub::Agent("Capture::Controller") {
    Details::AudioViewBase::owner.adder.subscribeAll(Details::AudioViewBase::typeName());
    PubSub::Subscriber<AudioDeviceListRequest>::subscribeAll(typeid(Audio).name());
    observer = std::make_unique<AudioSystemEventHandler>();
    AudioDeviceManager::Instance().SetObserver(observer.get());
    timer.setTimerType(Qt::CoarseTimer);
    timer.setInterval(100);
    connect(&timer, &QTimer::timeout, this, &Controller::tick);
    timer.start();
}

Controller::~Controller() {
    timer.stop();
    AudioDeviceManager::Instance().Uninitialize();
    observer.reset();
    // Each engine finishes its file as it goes.
    engines.clear();
}

void Controller::addRequested(Audio* audio) {
    auto engine = std::make_unique<Engine>();
    audio->filePath = &engine->filePath;
    audio->errorString = &engine->errorString;
    engine->configure(*audio);
    engines[audio] = std::move(engine);
    Details::AudioViewBase::addRequested(audio);
}

void Controller::changeRequested(Audio* audio, Audio* wanted) {
    const auto found = engines.find(audio);
    if (found == engines.end()) {
        Details::AudioViewBase::changeRequested(audio, wanted);
        return;
    }
    Engine& engine = *found->second;
    wanted->filePath = &engine.filePath;
    wanted->errorString = &engine.errorString;
    engine.configure(*wanted);
    if (audio->state != Audio::Preparing && wanted->state == Audio::Preparing)
        engine.prepare(*wanted);
    if (audio->state != Audio::Recording && wanted->state == Audio::Recording) {
        engine.start(*wanted);
    } else if (audio->state == Audio::Recording && wanted->state != Audio::Recording) {
        wanted->duration = engine.elapsed();
        if (!engine.stop())
            wanted->state = Audio::Failed;
    }
    Details::AudioViewBase::changeRequested(audio, wanted);
}

void Controller::removeRequested(Audio* audio) {
    Details::AudioViewBase::removeRequested(audio);
    engines.erase(audio);
}

void Controller::notify(const AudioDeviceListRequest&) {
    std::map<std::string, std::string> names;
    std::deque<std::string> order;
    std::vector<Korvel::AudIO::AudioDeviceInfo> inputs = AudioDeviceManager::Instance().GetInputs();
    std::stable_partition(inputs.begin(), inputs.end(),
                          [](const Korvel::AudIO::AudioDeviceInfo& device) { return (device.flags & 2) == 0; });
    for (const auto& device : inputs) {
        if (device.grabber)
            continue;
        names[device.uid] = device.name;
        order.push_back(device.uid);
    }
    PubSub::publish(AudioDeviceListNotification(names, order));
}

void Controller::tick() {
    // A change below may reach a view that removes an object; each is
    // looked up again before it is touched.
    std::vector<const Audio*> audios;
    std::map<std::string, const Audio*> byDevice;
    for (const auto& [audio, engine] : engines) {
        audios.push_back(audio);
        byDevice[audio->deviceId] = audio;
    }
    for (const Audio* audio : audios) {
        const auto found = engines.find(audio);
        if (found == engines.end() || audio->state != Audio::Recording)
            continue;
        Engine& engine = *found->second;
        const long long elapsed = engine.elapsed();
        auto chain = change(audio);
        chain->duration = elapsed;
        if (engine.failed())
            chain->state = Audio::Failed;
    }
    AudioDeviceManager& devices = AudioDeviceManager::Instance();
    for (const auto& device : devices.GetInputs()) {
        const auto owner = byDevice.find(device.uid);
        if (owner == byDevice.end() || !engines.count(owner->second))
            continue;
        const int volume = static_cast<int>(std::trunc(devices.GetInputMasterVolume(device.uid) * 100 + 0.5));
        const float level = devices.GetInputPeakLevel(device.uid);
        const double peak = std::isnan(level) ? 0.0 : std::clamp(static_cast<double>(level), 0.0, 1.0);
        const Audio* audio = owner->second;
        if (audio->volume == volume && audio->peakValue == peak)
            continue;
        auto chain = change(audio);
        chain->volume = volume;
        chain->peakValue = peak;
    }
}

}  // namespace Capture
