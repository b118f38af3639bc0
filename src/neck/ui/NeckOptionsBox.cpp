/*
 * Builds the check box and list for the neck options and converts between them and a NeckOptions
 * value. Values read back combine the controls' state with the one option that has no control here
 * and is only held between the two calls.
 */
#include <neck/ui/NeckOptionsBox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

#include <algorithm>

namespace quillon::neck::ui
{

NeckOptionsBox::NeckOptionsBox(QWidget* parent) : QGroupBox(QStringLiteral("Neck"), parent)
{
    setObjectName(QStringLiteral("GroupBoxNeck"));
    auto* layout = new QFormLayout(this);
    m_leftHanded = new QCheckBox(QStringLiteral("Left-handed neck (mirrored)"), this);
    m_leftHanded->setObjectName(QStringLiteral("chkLeftHandedNeck"));
    m_labels = new QComboBox(this);
    m_labels->setObjectName(QStringLiteral("cboScaleMarkerLabels"));
    // In the order of ScaleLabels.
    m_labels->addItems({QStringLiteral("None"), QStringLiteral("Note names"),
                        QStringLiteral("Scale degrees")});
    layout->addRow(m_leftHanded);
    layout->addRow(QStringLiteral("Labels on scale markers:"), m_labels);
    // clicked and activated report user actions only, unlike toggled and currentIndexChanged, so
    // filling the controls from code stays silent.
    connect(m_leftHanded, &QCheckBox::clicked, this, &NeckOptionsBox::Changed);
    connect(m_labels, &QComboBox::activated, this, &NeckOptionsBox::Changed);
}

void NeckOptionsBox::SetValues(const NeckOptions& options)
{
    m_scaleRestrictor = options.scaleRestrictor;
    m_leftHanded->setChecked(options.leftHanded);
    // The enum value serves as the list index, so a new label kind needs its item at the same
    // place in the list.
    m_labels->setCurrentIndex(static_cast<int>(options.scaleLabels));
}

NeckOptions NeckOptionsBox::Values() const
{
    // A list with no selection has index -1, which becomes 0, the first entry, rather than an
    // invalid enum value.
    return {.scaleRestrictor = m_scaleRestrictor,
            .leftHanded = m_leftHanded->isChecked(),
            .scaleLabels = static_cast<ScaleLabels>(std::max(m_labels->currentIndex(), 0))};
}

} // namespace quillon::neck::ui
