#include "interface/Translator/Translator.h"

#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>
#include "interface/Types/String.h"

#include <QtCore/QCoreApplication>

std::map<std::string, Types::String> Translator::s_overrides;
std::map<std::string, std::map<std::string, Types::String>> Translator::s_customTranslations;

Types::String Translator::translate(const std::string& key) {
    auto overridden = s_overrides.find(key);
    if (overridden != s_overrides.end())
        return overridden->second;

    auto custom = s_customTranslations.find(key);
    if (custom != s_customTranslations.end()) {
        // Without a look-and-feel manager no look-and-feel text applies.
        if (auto lookAndFeel = Korvel::App::Application::instance().GetLookAndFeel()) {
            auto text = custom->second.find(lookAndFeel->GetCurrentName());
            if (text != custom->second.end())
                return text->second;
        }
    }

    return QCoreApplication::translate("editorModel", key.c_str(), nullptr, -1);
}

void Translator::registerTranslation(const std::string& key, const Types::String& text) {
    s_overrides.insert_or_assign(key, text);
}

void Translator::registerTranslation(const std::string& key, const Types::String& text,
                                     const std::string& lookAndFeel) {
    s_customTranslations[key].insert_or_assign(lookAndFeel, text);
}
