#include "logic/Project/EffectNamespaceAdaptor.h"

#include "logic/Project/Archive.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Project {

namespace {

// Stored names, in UTF-8 as the document holds them, and the names written.
using Table = std::map<std::string, QString, std::less<>>;

Table namespaceTable() {
    Table table{{"VideoEffect", QStringLiteral("Effect::VideoEffect")},
                {"AutoEnhance", QStringLiteral("Effect::AutoEnhance")}};
    for (const char* transition :
         {"FadeInFadeOut", "Crossfade",       "KenBurns",     "Blur",     "OrigamiPleats", "OrigamiValley",
          "OrigamiFlips",  "Smear",           "BarnDoor",     "Circle",   "SlidingDoor",   "Slide",
          "Radial",        "DirectCrossFade", "Wipe",         "Matrix",   "Ripple",        "Snake",
          "Zoom",          "Scale",           "Blinds",       "Push",     "Lens",          "Spiral",
          "Disintegrate",  "Shatter",         "RippleSmooth", "Pinwheel", "Roll",          "Twist",
          "Waterbrush",    "Pageturn"})
        table.emplace(transition, QStringLiteral("Transition::") + QString::fromLatin1(transition));
    return table;
}

}  // namespace

struct EffectNamespaceAdaptor::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);
    void rename(const QVector<Archive::Element>& elements, const QString& attribute) const;

    const Table table = namespaceTable();
    QVector<Archive::Element> types;
    QVector<Archive::Element> values;
};

bool EffectNamespaceAdaptor::Impl::parse(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    // Only what bears a stored name needs renaming: the index finds it.
    std::vector<std::string_view> stored;
    for (const auto& entry : table)
        stored.push_back(entry.first);
    types = document.objects(stored);
    for (const Archive::Element& object : document.objects({"Predeclarator"}))
        values += object.firstDescendant(QStringLiteral("predeclarations")).descendants(QStringLiteral("typeName"));
    types += document.baseParts(stored);
    return true;
}

void EffectNamespaceAdaptor::Impl::rename(const QVector<Archive::Element>& elements, const QString& attribute) const {
    for (Archive::Element element : elements) {
        const auto written = table.find(element.attributeUtf8(attribute));
        if (written != table.end())
            element.setAttribute(attribute, written->second);
    }
}

void EffectNamespaceAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    rename(types, QStringLiteral("type"));
    rename(values, QStringLiteral("value"));
}

EffectNamespaceAdaptor::EffectNamespaceAdaptor() : impl_(std::make_unique<Impl>()) {}

EffectNamespaceAdaptor::~EffectNamespaceAdaptor() = default;

void EffectNamespaceAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
