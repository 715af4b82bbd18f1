#include "logic/Project/PenEnableAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

namespace Project {

struct PenEnableAdaptor::Impl {
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);

    // The fields that hold pens.
    const QStringList fields{QStringLiteral("outline")};
    QVector<QDomElement> pens;
};

bool PenEnableAdaptor::Impl::parse(QDomDocument& document) {
    const QDomElement archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const QString& field : fields) {
        for (const QDomElement& pen : Archive::descendants(archive, field)) {
            if (pen.attribute(QStringLiteral("type")) == QLatin1String("Types::Pen") &&
                Archive::firstDescendant(pen, QStringLiteral("enabled")).isNull())
                pens.push_back(pen);
        }
    }
    return !pens.isEmpty();
}

void PenEnableAdaptor::Impl::adapt(QDomDocument& document) {
    if (!parse(document))
        return;
    const QString value = QStringLiteral("value");
    for (QDomElement pen : std::as_const(pens)) {
        const QDomElement width = Archive::firstDescendant(pen, QStringLiteral("width"));
        const bool enabled = !width.isNull() && width.attribute(value, QStringLiteral("1")) != QLatin1String("0");
        pen.appendChild(Archive::valueElement(document, QStringLiteral("enabled"), QStringLiteral("bool"),
                                              enabled ? QStringLiteral("1") : QStringLiteral("0")));
    }
}

PenEnableAdaptor::PenEnableAdaptor() : impl_(std::make_unique<Impl>()) {}

PenEnableAdaptor::~PenEnableAdaptor() = default;

void PenEnableAdaptor::adapt(QDomDocument& document) {
    impl_->adapt(document);
}

}  // namespace Project
