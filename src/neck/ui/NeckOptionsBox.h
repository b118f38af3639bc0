#pragma once

#include <neck/NeckPresenter.h>

#include <QGroupBox>

class QCheckBox;
class QComboBox;

namespace quillon::neck::ui
{

// The neck's part of the options dialog: "Left-handed neck (mirrored)" and the labels shown on
// scale markers. The dialog puts it where it likes, fills it with SetValues when it opens and
// reads Values on OK (or follows Changed).
class NeckOptionsBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit NeckOptionsBox(QWidget* parent = nullptr);

    // The scale restrictor is the dialog's own box; it passes through unchanged.
    void SetValues(const NeckOptions& options);
    NeckOptions Values() const;

signals:
    // The user changed one of the box's choices (not sent for SetValues).
    void Changed();

private:
    QCheckBox* m_leftHanded = nullptr;
    QComboBox* m_labels = nullptr;
    bool m_scaleRestrictor = true;
};

} // namespace quillon::neck::ui
