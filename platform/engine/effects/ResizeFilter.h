#pragma once

#include <engine/StreamBase.h>
#include <engine/effects/FrameResizer.h>
#include <engine/effects/IFilterResize.h>
#include <engine/effects/SettingsResizer.h>

namespace Korvel::FF {

// The resize filter: the source's frames, resized. Seeks, duration and
// statistics are the source's.
class ResizeFilter final : public Proc::StreamBase<Proc::IFilterResize> {
public:
    ResizeFilter(boost::intrusive_ptr<Proc::IStreamVideo> source, const Proc::SettingsResizer& settings);

    void SetSettings(const Proc::SettingsResizer& settings) override { settings_ = settings; }

    long long GetDuration() const override { return source_->GetDuration(); }
    long long GetPosition() override { return source_->GetPosition(); }
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override { source_->DoSeek(); }
    bool GetSeekResult() override { return source_->GetSeekResult(); }
    Core::Property GetStatistic() const override;
    void ReleaseInternalData() override { source_->ReleaseInternalData(); }
    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override;

private:
    const boost::intrusive_ptr<Proc::IStreamVideo> source_;
    Proc::SettingsResizer settings_;
    FrameResizer resizer_;
};

}  // namespace Korvel::FF
