#pragma once

#include <map>
#include <string>

namespace Types {
class String;
}

// Turns the text keys that model objects carry into the texts to show. A
// text registered for the key wins over one registered for the key and the
// current look and feel, which wins over the application's translations in
// the context "editorModel". GUI thread only.
class Translator {
public:
    Translator() = delete;

    // The key itself when nothing translates it.
    static Types::String translate(const std::string& key);
    // Replaces an earlier text of the key.
    static void registerTranslation(const std::string& key, const Types::String& text);
    // Replaces an earlier text of the key under that look and feel.
    static void registerTranslation(const std::string& key, const Types::String& text,
                                    const std::string& lookAndFeel);

private:
    static std::map<std::string, Types::String> s_overrides;
    static std::map<std::string, std::map<std::string, Types::String>> s_customTranslations;
};
