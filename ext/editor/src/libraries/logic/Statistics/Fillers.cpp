#include "logic/Statistics/Fillers.h"

#include <settings/Settings.h>

#include <QtCore/QLocale>
#include <QtCore/QSysInfo>
#include <QtCore/QThread>

namespace Korvel::Tracking::Fillers {

void AppLanguageFiller::appendParams(std::map<std::string, std::string>& parameters) {
    if (language_)
        parameters["APP_LANGUAGE"] = language_();
}

void CountryNameFiller::appendParams(std::map<std::string, std::string>& parameters) {
    parameters["COUNTRY_NAME"] = QLocale::countryToString(QLocale::system().country()).toStdString();
}

void AcceleratorsPropertiesFiller::appendParams(std::map<std::string, std::string>& parameters) {
    parameters["OPENGL"] = Settings::softwareOpengl() ? "SOFTWARE" : "HARDWARE";
}

void WorkstationFeaturesFiller::appendParams(std::map<std::string, std::string>& parameters) {
    parameters["CPU_CORES"] = std::to_string(QThread::idealThreadCount());
    parameters["OS"] = (QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion()).toStdString();
}

}  // namespace Korvel::Tracking::Fillers
