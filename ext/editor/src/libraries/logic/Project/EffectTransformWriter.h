#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtXml/QDomElement>

#include <map>
#include <set>

class QDomDocument;

namespace Types {
class Transform;
}

namespace Project {

// Gives every effect of one archive type a "transform" computed from the
// fields it stored before, as an object of its own with its predeclaration,
// which the effect's predeclaration refers to.
class EffectTransformWriter {
public:
    explicit EffectTransformWriter(QString effectType);
    virtual ~EffectTransformWriter();

    // The collecting pass; false, with the error logged, without a single
    // "Archive" element.
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);

protected:
    // The transform of `effect`, whose old fields it removes; the ids of
    // the objects among them go to `removed`, whose predeclarations go
    // once every effect is converted.
    virtual Types::Transform transform(QDomElement& effect, std::set<long long>& removed) = 0;
    // Makes the references of an effect's predeclaration `refs` name its
    // new transform.
    virtual void adaptPredeclaration(QDomElement& refs, long long transformId, QDomDocument& document) = 0;

private:
    QDomElement predeclarationsElement_;
    const QString effectType_;
    QVector<QDomElement> effectElements_;
    std::map<long long, QDomElement> predeclarationItems_;
    QDomElement archiveElement_;
    long long maxObjectId_ = 0;
};

}  // namespace Project
