#include "logic/Project/EffectNamespaceAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtCore/QHash>

namespace Project {

namespace {

// Stored names and the names written.
QHash<QString, QString> namespaceTable() {
    QHash<QString, QString> table{{QStringLiteral("VideoEffect"), QStringLiteral("Effect::VideoEffect")},
                                  {QStringLiteral("AutoEnhance"), QStringLiteral("Effect::AutoEnhance")}};
    for (const char* transition :
         {"FadeInFadeOut", "Crossfade",       "KenBurns",     "Blur",     "OrigamiPleats", "OrigamiValley",
          "OrigamiFlips",  "Smear",           "BarnDoor",     "Circle",   "SlidingDoor",   "Slide",
          "Radial",        "DirectCrossFade", "Wipe",         "Matrix",   "Ripple",        "Snake",
          "Zoom",          "Scale",           "Blinds",       "Push",     "Lens",          "Spiral",
          "Disintegrate",  "Shatter",         "RippleSmooth", "Pinwheel", "Roll",          "Twist",
          "Waterbrush",    "Pageturn"})
        table.insert(QString::fromLatin1(transition), QStringLiteral("Transition::") + QString::fromLatin1(transition));
    return table;
}

}  // namespace

struct EffectNamespaceAdaptor::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);
    void rename(const QVector<Archive::Element>& elements, const QString& attribute) const;

    const QHash<QString, QString> table = namespaceTable();
    QVector<Archive::Element> types;
    QVector<Archive::Element> values;
};

bool EffectNamespaceAdaptor::Impl::parse(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    types = document.objects();
    for (const Archive::Element& object : document.objects({"Predeclarator"}))
        values += object.firstDescendant(QStringLiteral("predeclarations")).descendants(QStringLiteral("typeName"));
    types += archive.descendants(QStringLiteral("BaseOfObject"));
    return true;
}

void EffectNamespaceAdaptor::Impl::rename(const QVector<Archive::Element>& elements, const QString& attribute) const {
    for (Archive::Element element : elements) {
        const auto written = table.constFind(element.attribute(attribute));
        if (written != table.constEnd())
            element.setAttribute(attribute, *written);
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
