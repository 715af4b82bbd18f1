#include "logic/VideoAnalysis/DHSVFrameAnalyzer.h"

#include <engine/ProcException.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/IResize.h>
#include <engine/effects/SettingsResizer.h>
#include <engine/scenefinder/DeltaHSVFrameAnalyzer.h>

namespace VideoAnalysis {

DHSVFrameAnalyzer::DHSVFrameAnalyzer(const boost::intrusive_ptr<const Korvel::Proc::IEffectFactory>& factory)
    : resizer_(factory->CreateVideoEffect(Korvel::Proc::IResize::CLASS_ID, Korvel::Proc::ImplNames::DEFAULT)),
      analyzer_(Korvel::Proc::DeltaHSVFrameAnalyzer::Create(factory)) {
    if (!resizer_)
        KORVEL_THROW_PROC(Korvel::Proc::ProcException(), Korvel::Proc::TE_UNKNOWN, "The resize effect is missing.");
    Korvel::Conf::FrameInfo size;
    size.width = 320;
    size.height = 240;
    // The picture fills the frame: only changes over time count.
    resizer_->SetSettings(Korvel::Proc::SettingsResizer(size, Korvel::Proc::SettingsResizer::KIND_FIT,
                                                        Korvel::Proc::SettingsResizer::FIT_STRETCH,
                                                        Korvel::Proc::SettingsResizer::SCALE_DEFAULT));
}

DHSVFrameAnalyzer::~DHSVFrameAnalyzer() = default;

boost::intrusive_ptr<DHSVFrameAnalyzer> DHSVFrameAnalyzer::Create(
    const boost::intrusive_ptr<const Korvel::Proc::IEffectFactory>& factory) {
    return new DHSVFrameAnalyzer(factory);
}

void DHSVFrameAnalyzer::Initialize(const Korvel::Core::Property& settings) { analyzer_->Initialize(settings); }

Korvel::Core::Property DHSVFrameAnalyzer::GetResult() const { return analyzer_->GetResult(); }

void DHSVFrameAnalyzer::Detect(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) {
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> small = frame;
    resizer_->Process(small);
    analyzer_->Detect(small);
}

std::map<long long, double> DHSVFrameAnalyzer::GetStatMap() const { return analyzer_->GetStatMap(); }

}  // namespace VideoAnalysis
