#include <song/ui/EnterTempo.h>

#include <platform/qt/QtText.h>
#include <song/ui/DialogControls.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillon::song::ui
{

using platform::ToQString;

TFrmEnterTempo::TFrmEnterTempo(QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(this)), m_upDown(new UpDownButtons(this)),
      m_restore(new QPushButton(this))
{
    setObjectName("FrmEnterTempo");
    setWindowTitle("Tempo");
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(249, 243, 223));
    setPalette(background);

    m_edit->setObjectName("EditTempo");
    m_edit->setToolTip("Tempo - Type in or use up/down keys");
    m_edit->setMaxLength(8);
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance("00000") + 16);
    m_edit->installEventFilter(this);
    m_upDown->setObjectName("UpDownTempo");
    m_upDown->setToolTip("Cilck to change tempo");
    m_restore->setObjectName("BitBtnRestoreSongTempo");
    m_restore->setToolTip("Restore default tempo for current song");
    auto* half = new QPushButton("Half", this);
    half->setObjectName("btnHalf");
    auto* twice = new QPushButton("Double", this);
    twice->setObjectName("btnDouble");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BitBtnCancel");

    auto* editRow = new QHBoxLayout;
    editRow->addWidget(new QLabel("Tempo:", this));
    editRow->addWidget(m_edit);
    editRow->addWidget(m_upDown);
    editRow->addSpacing(12);
    editRow->addWidget(half);
    editRow->addWidget(twice);
    editRow->addWidget(m_restore);
    editRow->addStretch();

    auto* presets = new QGridLayout;
    presets->setHorizontalSpacing(16);
    int row = 0;
    for (const TempoPreset& preset : kTempoPresets)
    {
        auto* name = new ClickLabel(ToQString(preset.name), this);
        auto* description = new ClickLabel(ToQString(preset.description), this);
        name->setObjectName("lbl" + name->text());
        description->setObjectName("lbl" + name->text() + "Description");
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        for (ClickLabel* label : {name, description})
        {
            const int tempo = preset.tempo;
            label->setProperty("tempo", tempo);
            connect(label, &ClickLabel::clicked, this, [this, tempo] { PresetClick(tempo); });
            connect(label, &ClickLabel::doubleClicked, this,
                    [this, tempo] { PresetDoubleClick(tempo); });
        }
        presets->addWidget(name, row, 0);
        presets->addWidget(description, row, 1);
        ++row;
    }

    auto* note = new QLabel("Double-click to select and exit", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(editRow);
    layout->addSpacing(6);
    layout->addLayout(presets);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_edit, &QLineEdit::textEdited, this, &TFrmEnterTempo::EditTempoChange);
    connect(m_upDown, &UpDownButtons::up, this,
            [this]
            {
                m_presenter.StepUp();
                ShowText();
            });
    connect(m_upDown, &UpDownButtons::down, this,
            [this]
            {
                m_presenter.StepDown();
                ShowText();
            });
    connect(half, &QPushButton::clicked, this, &TFrmEnterTempo::btnHalfClick);
    connect(twice, &QPushButton::clicked, this, &TFrmEnterTempo::btnDoubleClick);
    connect(m_restore, &QPushButton::clicked, this, &TFrmEnterTempo::BitBtnRestoreSongTempoClick);
    connect(ok, &QPushButton::clicked, this, &TFrmEnterTempo::BitBtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int> TFrmEnterTempo::Execute(int songTempo)
{
    Open(songTempo);
    if (exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return m_chosen;
}

void TFrmEnterTempo::Open(int songTempo)
{
    m_presenter.Show(songTempo);
    m_restore->setText(QString::fromStdString(m_presenter.RestoreCaption()));
    ShowText();
    show();
    m_edit->setFocus();
}

bool TFrmEnterTempo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
    {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
        {
            key->key() == Qt::Key_Up ? m_presenter.StepUp() : m_presenter.StepDown();
            ShowText();
            return true;
        }
        const QString text = key->text();
        if (key->key() == Qt::Key_Backspace)
        {
            return false;
        }
        // Keys that type something must be digits; editing keys (arrows, Delete) and shortcuts
        // pass.
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        {
            const char16_t typed = text.at(0).unicode();
            return typed >= 128 || !EnterTempo::AcceptsKey(static_cast<char>(typed));
        }
    }
    else if (event->type() == QEvent::KeyRelease)
    {
        m_presenter.TextChanged(m_edit->text().toStdString());
        m_presenter.KeyReleased();
        ShowText();
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmEnterTempo::EditTempoChange(const QString& text)
{
    m_presenter.TextChanged(text.toStdString());
    ShowText();
}

void TFrmEnterTempo::btnHalfClick()
{
    m_presenter.Half();
    ShowText();
}

void TFrmEnterTempo::btnDoubleClick()
{
    m_presenter.Double();
    ShowText();
}

void TFrmEnterTempo::BitBtnRestoreSongTempoClick()
{
    m_presenter.Restore();
    ShowText();
}

void TFrmEnterTempo::BitBtnOKClick()
{
    m_chosen = m_presenter.Ok();
    accept();
}

void TFrmEnterTempo::PresetClick(int tempo)
{
    m_presenter.PresetClick(tempo);
    ShowText();
}

void TFrmEnterTempo::PresetDoubleClick(int tempo)
{
    m_chosen = m_presenter.PresetDoubleClick(tempo);
    ShowText();
    accept();
}

void TFrmEnterTempo::ShowText()
{
    const QString text = QString::fromStdString(m_presenter.Text());
    if (m_edit->text() != text)
    {
        m_edit->setText(text);
    }
}

} // namespace quillon::song::ui
