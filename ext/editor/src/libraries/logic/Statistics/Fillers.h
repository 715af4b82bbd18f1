#pragma once

#include <usagehub/IDataFiller.h>

#include <functional>
#include <string>

// The parameters the program adds to the tracker's lifecycle events.
namespace Korvel::Tracking::Fillers {

// "APP_LANGUAGE": what the function gives at each call; nothing without one.
class AppLanguageFiller : public IDataFiller {
public:
    explicit AppLanguageFiller(std::function<std::string()> language = {}) : language_(std::move(language)) {}
    void appendParams(std::map<std::string, std::string>& parameters) override;

private:
    std::function<std::string()> language_;
};

// "COUNTRY_NAME": the country of the system locale.
class CountryNameFiller : public IDataFiller {
public:
    void appendParams(std::map<std::string, std::string>& parameters) override;
};

// "OPENGL": "SOFTWARE" when the program draws with software OpenGL,
// else "HARDWARE".
class AcceleratorsPropertiesFiller : public IDataFiller {
public:
    void appendParams(std::map<std::string, std::string>& parameters) override;
};

// "CPU_CORES" and "OS": the processor count and the system's name and
// version.
class WorkstationFeaturesFiller : public IDataFiller {
public:
    void appendParams(std::map<std::string, std::string>& parameters) override;
};

}  // namespace Korvel::Tracking::Fillers
