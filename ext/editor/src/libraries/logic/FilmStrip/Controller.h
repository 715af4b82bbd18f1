#pragma once

#include <interface/FilmStrip/Details/ObjectViewBase.h>

#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <memory>
#include <unordered_set>
#include <vector>

namespace FilmStrip {

// Takes every new film strip and gives it an engine that extracts its
// frames in the background; the engine owns the strip from then on.
class Controller : public QObject, public Details::ObjectViewBase {
public:
    class Engine;

    Controller();
    ~Controller() override;

    void addRequested(FilmStrip::Object* strip) override;

    // The engine's strip has been removed: the engine is deleted once its
    // notification has gone out.
    void engineDone(Engine* engine);

private:
    void deleteDone();

    std::unordered_set<Engine*> engines_;
    std::vector<Engine*> done_;
    Korvel::Util::Scheduler<Controller> deleter_;
};

}  // namespace FilmStrip
