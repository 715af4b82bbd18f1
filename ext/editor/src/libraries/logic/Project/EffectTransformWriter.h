#pragma once

#include "logic/Project/ArchiveDocument.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <map>
#include <set>
#include <string>

namespace Types {
class Transform;
}

namespace Project {

// Gives every effect of one archive type a "transform" computed from the
// fields it stored before, as an object of its own with its predeclaration,
// which the effect's predeclaration refers to.
class EffectTransformWriter {
public:
    explicit EffectTransformWriter(std::string effectType);
    virtual ~EffectTransformWriter();

    // The collecting pass; false, with the error logged, without a single
    // "Archive" element.
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);

protected:
    // The transform of `effect`, whose old fields it removes; the ids of
    // the objects among them go to `removed`, whose predeclarations go
    // once every effect is converted.
    virtual Types::Transform transform(Archive::Element& effect, std::set<long long>& removed) = 0;
    // Makes the references of an effect's predeclaration `refs` name its
    // new transform.
    virtual void adaptPredeclaration(Archive::Element& refs, long long transformId, Archive::Document& document) = 0;

private:
    Archive::Element predeclarationsElement_;
    const std::string effectType_;
    QVector<Archive::Element> effectElements_;
    std::map<long long, Archive::Element> predeclarationItems_;
    Archive::Element archiveElement_;
    long long maxObjectId_ = 0;
};

}  // namespace Project
