#pragma once

#include <engine/FilterStream.h>
#include <engine/effects/FrameResizer.h>
#include <engine/effects/IFilterResize.h>
#include <engine/effects/SettingsResizer.h>

namespace Korvel::FF {

// The resize filter: the source's frames, resized. Seeks, duration and
// statistics are the source's.
class ResizeFilter final : public Proc::FilterStream<Proc::IFilterResize, Proc::IStreamVideo> {
public:
    ResizeFilter(boost::intrusive_ptr<Proc::IStreamVideo> source, const Proc::SettingsResizer& settings);

    void SetSettings(const Proc::SettingsResizer& settings) override { settings_ = settings; }

    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override;

private:
    Proc::SettingsResizer settings_;
    FrameResizer resizer_;
};

}  // namespace Korvel::FF
