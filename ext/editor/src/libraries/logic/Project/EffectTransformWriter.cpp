#include "logic/Project/EffectTransformWriter.h"

#include "logic/Project/Archive.h"
#include "logic/Project/PredeclarationText.h"

#include <interface/Types/Transform.h>



namespace Project {

EffectTransformWriter::EffectTransformWriter(std::string effectType) : effectType_(std::move(effectType)) {}

EffectTransformWriter::~EffectTransformWriter() = default;

bool EffectTransformWriter::parse(Archive::Document& document) {
    archiveElement_ = Archive::singleArchive(document);
    if (archiveElement_.isNull())
        return false;
    std::set<long long> effectIds;
    effectElements_ = document.objects({effectType_});
    if (effectElements_.isEmpty())
        return false;
    for (const Archive::Element& object : std::as_const(effectElements_))
        effectIds.insert(object.intAttribute(QStringLiteral("objectId")));
    predeclarationsElement_ = document.predeclarations();
    // The last item of each effect.
    for (const Archive::Element& item : predeclarationsElement_.declarationsOf(effectIds))
        predeclarationItems_[Archive::childValue(item.firstChildElement(QStringLiteral("Data")), QStringLiteral("oid"))] =
            item;
    maxObjectId_ = Archive::getMaxObjectId(document);
    return true;
}

void EffectTransformWriter::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    std::set<long long> removed;
    Archive::PredeclarationText declarations(predeclarationsElement_, maxObjectId_);
    for (Archive::Element effect : std::as_const(effectElements_)) {
        const long long effectId = effect.intAttribute(QStringLiteral("objectId"));
        const Types::Transform matrix = transform(effect, removed);
        const long long transformId = declarations.add("Types::Transform", effectId, -1, {});
        const auto item = predeclarationItems_.find(effectId);
        if (item != predeclarationItems_.end()) {
            Archive::Element refs =
                item->second.firstChildElement(QStringLiteral("Data")).firstChildElement(QStringLiteral("refs"));
            const Archive::PredeclarationScope scope(refs);
            adaptPredeclaration(refs, transformId, document);
        }
        effect.appendChild(Archive::value2element(document, matrix, transformId));
    }
    declarations.appendTo(document);
    // In one pass: one per effect would go over the list for each.
    if (!removed.empty())
        Archive::removePredeclare(predeclarationsElement_, removed);
}

}  // namespace Project
