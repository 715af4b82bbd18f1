#include "logic/Project/AdaptOldVersions.h"

#include "logic/Project/AbstractAdaptor.h"
#include "logic/Project/ArchiveDocument.h"
#include "logic/Project/AudioEffectToFilterAdaptor.h"
#include "logic/Project/ChromaKeyPiPAdaptor.h"
#include "logic/Project/ClipPreviewAdaptor.h"
#include "logic/Project/CropEffectAdaptor.h"
#include "logic/Project/EffectNamespaceAdaptor.h"
#include "logic/Project/EffectTransitionIdToStringAdaptor.h"
#include "logic/Project/EnumcastAdaptor.h"
#include "logic/Project/HighlightConcealAdaptor.h"
#include "logic/Project/KeepAspectAdaptor.h"
#include "logic/Project/NoiseRemovalAdaptor.h"
#include "logic/Project/PanZoomAdaptor.h"
#include "logic/Project/PenEnableAdaptor.h"
#include "logic/Project/PictureInPictureAdaptor.h"
#include "logic/Project/PopArtPresetAdapter.h"
#include "logic/Project/PresetSettingsAdapter.h"
#include "logic/Project/PresetTypeAdaptor.h"
#include "logic/Project/StabilizationAdaptor.h"
#include "logic/Project/SvgRetainFeatureAdaptor.h"
#include "logic/Project/TitleAdaptorSunLabel.h"
#include "logic/Project/TrackValueAdapter.h"
#include "logic/Project/TransitionsAdapter.h"
#include "logic/Project/TransposeEffectAdaptor.h"
#include "logic/Project/TwoPassStabilizationAdaptor.h"

#include <basekit/Exception.h>
#include <interface/Serialize/ArchiveError.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>


#include <string>

namespace Project {

namespace {

template <class Adaptor>
MigrationStep step(const char* name, int lastVersion, bool declares = false) {
    return {name, lastVersion, [] { return std::unique_ptr<AbstractAdaptor>(std::make_unique<Adaptor>()); },
            declares};
}

constexpr bool kDeclares = true;

}  // namespace

const std::vector<MigrationStep>& migrationChain() {
    // The enum casts go before the preset values, which they would undo;
    // the original path is noted before the two paths become one object.
    static const std::vector<MigrationStep> chain = {
        step<TransposeEffectAdaptor>("Project::TransposeEffectAdaptor", 3, kDeclares),
        step<EffectNamespaceAdaptor>("Project::EffectNamespaceAdaptor", 3),
        step<TrackValueAdapter>("Project::TrackValueAdapter", 3),
        step<EnumcastAdaptor>("Project::EnumcastAdaptor", 4),
        step<PresetSettingsAdapter>("Project::PresetSettingsAdapter", 4),
        step<PenEnableAdaptor>("Project::PenEnableAdaptor", 6),
        step<ChromaKeyPiPAdaptor>("Project::ChromaKeyPiPAdaptor", 7, kDeclares),
        step<StabilizationAdaptor>("Project::StabilizationAdaptor", 8),
        step<PopArtPresetAdapter>("Project::PopArtPresetAdapter", 10),
        step<ClipPreviewAdaptor>("Project::ClipPreviewAdaptor", 11, kDeclares),
        step<PictureInPictureAdaptor>("Project::PictureInPictureAdaptor", 12, kDeclares),
        step<CropEffectAdaptor>("Project::CropEffectAdaptor", 13, kDeclares),
        step<TwoPassStabilizationAdaptor>("Project::TwoPassStabilizationAdaptor", 14, kDeclares),
        step<SvgRetainFeatureAdaptor>("Project::SvgRetainFeatureAdaptor", 14),
        step<PanZoomAdaptor>("Project::PanZoomAdaptor", 15, kDeclares),
        step<TitleAdaptorSunLabel>("Project::TitleAdaptorSunLabel", 16),
        step<AudioEffectToFilterAdaptor>("Project::AudioEffectToFilterAdaptor", 17),
        step<NoiseRemovalAdaptor>("Project::NoiseRemovalAdaptor", 17, kDeclares),
        step<HighlightConcealAdaptor>("Project::HighlightConcealAdaptor", 19, kDeclares),
        step<PresetTypeAdaptor>("PresetTypeAdaptor", 20),
        step<KeepAspectAdaptor>("Project::KeepAspectAdaptor", 20),
        step<TransitionsAdapter>("Project::TransitionsAdapter", 21),
        step<EffectTransitionIdToStringAdaptor>("Project::EffectTransitionIdToStringAdaptor", 22),
    };
    return chain;
}

void runChain(const std::vector<MigrationStep>& chain, int version, Archive::Document& document) {
    std::size_t lastDeclaring = chain.size();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (version <= chain[i].lastVersion && chain[i].declares)
            lastDeclaring = i;
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (version > chain[i].lastVersion)
            continue;
        std::unique_ptr<AbstractAdaptor> adaptor = chain[i].make();
        adaptor->adapt(document);
        if (i == lastDeclaring)
            document.dropPredeclarationIndex();
    }
}

void adaptOldVersions(int version, QByteArray& xml) {
    if (version > kCurrentVersion)
        KORVEL_REFUSE(Korvel::Exception(),
                      QStringLiteral("Can not read a project of version %1: it is newer than version %2")
                          .arg(version)
                          .arg(kCurrentVersion)
                          .toStdString());
    // A current archive goes to the reader as it is: it refuses what the
    // checks below refuse, and a DOM round trip would double the load.
    if (version == kCurrentVersion)
        return;
    Archive::Document document = Archive::Document::parse(xml);
    const int archives = document.archives().size();
    if (archives != 1)
        throw Serialize::ArchiveError("The archive cannot be read: it has " + std::to_string(archives) +
                                      " \"Archive\" elements instead of one");
    runChain(migrationChain(), version, document);
    xml = document.takeByteArray(kMigratedIndent);
}

}  // namespace Project
