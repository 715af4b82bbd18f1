#include "dialogs/AccelerationSettingsWidget.h"

#include "dialogs/AccelerationBackend.h"
#include "dialogs/AccelerationSettingsWidgetForm.h"

#include <widgets/KLabel.h>
#include <widgets/Workaround/Ui.h>

#include <engine/IPolicyEx.h>

#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

#include <set>
#include <string>
#include <vector>

namespace {

using Korvel::Conf::AcceleratorType;

const char* const ACCELERATION = "acceleration";

// Allows or disables every accelerated coder of the type in the policies.
void switchAccelerator(AcceleratorType type, bool allowed, Korvel::Proc::IPolicyEx& encoders,
                       Korvel::Proc::IPolicyEx& decoders) {
    std::vector<std::string> codecs;
    Korvel::Conf::GetAcceleratedEncoderCodecs(type, codecs);
    for (const std::string& codec : codecs)
        encoders.SetDisabled(codec, Korvel::Conf::GetAcceleratedEncoder(type, codec), !allowed);
    codecs.clear();
    Korvel::Conf::GetAcceleratedDecoderCodecs(type, codecs);
    for (const std::string& codec : codecs)
        decoders.SetDisabled(codec, Korvel::Conf::GetAcceleratedDecoder(type, codec), !allowed);
}

QString link(const AccelerationBackend* backend, const std::string& key) {
    return QStringLiteral("<a href=\"%2\">%1</a>")
        .arg(AccelerationSettingsWidget::tr("Learn more"), backend ? backend->url(key) : QString());
}

}  // namespace

struct AccelerationSettingsWidget::Impl {
    Ui_AccelerationSettingsWidget ui;
    std::set<QCheckBox*> changedBoxes;
    std::shared_ptr<AccelerationBackend> backend = AccelerationBackend::installed();
};

AccelerationSettingsWidget::AccelerationSettingsWidget(QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>()) {
    Ui_AccelerationSettingsWidget& ui = impl_->ui;
    ui.setupUi(this);
    Workaround::Ui::apply(this);
    ui.useIntelMediaHW->setProperty(ACCELERATION, static_cast<int>(Korvel::Conf::ACCELERATOR_INTEL_HW));
    ui.useIntelMediaSW->setProperty(ACCELERATION, static_cast<int>(Korvel::Conf::ACCELERATOR_INTEL_SW));
    ui.useNVENC->setProperty(ACCELERATION, static_cast<int>(Korvel::Conf::ACCELERATOR_NVENC));

    const AccelerationBackend* backend = impl_->backend.get();
    struct Row {
        QCheckBox* box;
        QWidget* label;
        QWidget* picture;
        AcceleratorType type;
        bool available = false;
        bool usable = false;
    };
    std::vector<Row> rows{
        {ui.useIntelMediaHW, ui.labelIntelMediaHW, ui.pictureIntelMediaHW, Korvel::Conf::ACCELERATOR_INTEL_HW},
        {ui.useIntelMediaSW, ui.labelIntelMediaSW, ui.pictureIntelMediaSW, Korvel::Conf::ACCELERATOR_INTEL_SW},
        {ui.useNVENC, ui.labelNVENC, ui.pictureNVENC, Korvel::Conf::ACCELERATOR_NVENC}};
    for (Row& row : rows) {
        row.available = backend && backend->isAcceleratorAvailable(row.type);
        row.usable = backend && backend->isAcceleratorSupported(row.type);
        if (row.type == Korvel::Conf::ACCELERATOR_NVENC)
            row.usable = row.usable && !backend->needsToUpdateDriver(row.type);
        for (QWidget* widget : {static_cast<QWidget*>(row.box), row.label, row.picture}) {
            widget->setVisible(row.available);
            widget->setEnabled(row.usable);
        }
    }
    ui.intelMediaLearnMore->setVisible(rows[0].available || rows[1].available);
    ui.nvencLearnMore->setVisible(rows[2].available);

    const auto encoders = Korvel::Core::GetEncoderPolicy();
    const auto decoders = Korvel::Core::GetDecoderPolicy();
    for (const Row& row : rows) {
        Qt::CheckState state = Qt::Unchecked;
        if (row.usable) {
            const int enabled = backend->isAcceleratorEnabled(row.type, *encoders, *decoders);
            state = enabled == 2 ? Qt::Checked : enabled == 1 ? Qt::PartiallyChecked : Qt::Unchecked;
        }
        row.box->setCheckState(state);
    }
    for (const Row& row : rows) {
        QCheckBox* box = row.box;
        connect(box, &QCheckBox::stateChanged, this, [this, box] { markAccelerationAsDirty(box); });
    }

    ui.intelMediaLearnMore->setText(link(backend, "INTELMEDIA_ENCODING_MORE_URL_settings"));
    ui.nvencLearnMore->setText(link(backend, "NVIDIA_ENCODING_MORE_URL_settings"));
}

AccelerationSettingsWidget::~AccelerationSettingsWidget() = default;

bool AccelerationSettingsWidget::available() const {
    const Ui_AccelerationSettingsWidget& ui = impl_->ui;
    for (const QCheckBox* box : {ui.useIntelMediaHW, ui.useIntelMediaSW, ui.useNVENC})
        if (box->isVisibleTo(this))
            return true;
    return false;
}

void AccelerationSettingsWidget::store() {
    if (impl_->changedBoxes.empty() || !impl_->backend)
        return;
    const auto encoders = Korvel::Core::GetEncoderPolicy();
    const auto decoders = Korvel::Core::GetDecoderPolicy();
    for (const QCheckBox* box : impl_->changedBoxes)
        switchAccelerator(static_cast<AcceleratorType>(box->property(ACCELERATION).toInt()),
                          box->checkState() != Qt::Unchecked, *encoders, *decoders);
    impl_->backend->savePolicies(*decoders, *encoders);
    Korvel::Core::SetDecoderPolicy(decoders);
    Korvel::Core::SetEncoderPolicy(encoders);
    impl_->changedBoxes.clear();
}

void AccelerationSettingsWidget::markAccelerationAsDirty(QWidget* box) {
    auto* checkBox = qobject_cast<QCheckBox*>(box);
    if (!checkBox)
        return;
    checkBox->setTristate(false);
    impl_->changedBoxes.insert(checkBox);
}
