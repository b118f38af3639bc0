/*
 * Shows the keys as a small piano keyboard and reports the one pressed. Buttons are made once from
 * the presenter's screen and stored by key number; Update looks them up by that number to place
 * them. Clicks go to the presenter, whose call to Close ends the modal loop that Execute is
 * waiting in.
 */
#include <neck/ui/selectKey.h>

#include <QPushButton>

namespace quillon::neck::ui
{

namespace
{

constexpr int kMargin = 10;
constexpr int kNaturalWidth = 62;
constexpr int kRowHeight = 40;
constexpr int kSharpWidth = 52;

} // namespace

TFrmSelectKey::TFrmSelectKey(QWidget* parent) : QDialog(parent), m_presenter(*this)
{
    setObjectName(QStringLiteral("FrmSelectKey"));
    // Sized first because the loop stores by key number, not in the order of the screen's list.
    m_keys.resize(kKeyCount, nullptr);
    for (const neck::KeyButton& key : m_presenter.Screen().keys)
    {
        auto* button = new QPushButton(QString::fromStdString(key.text), this);
        button->setObjectName(QStringLiteral("btnKey%1").arg(key.number));
        // Push buttons in a dialog are auto-default, so without this Enter could press a key and
        // choose it.
        button->setAutoDefault(false);
        // Piano colours: ivory naturals, black sharps with white letters.
        button->setStyleSheet(key.sharp
                                  ? QStringLiteral("QPushButton{background:#202020;color:white;}")
                                  : QStringLiteral("QPushButton{background:#fffff4;color:black;}"));
        const int number = key.number;
        connect(button, &QPushButton::clicked, this, [this, number] { m_presenter.KeyClicked(number); });
        m_keys[static_cast<std::size_t>(key.number - 1)] = button;
    }
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("BitBtnClose"));
    connect(m_close, &QPushButton::clicked, this, &TFrmSelectKey::BitBtnCloseClick);
    Update(m_presenter.Screen());
}

QPushButton* TFrmSelectKey::KeyButton(int number) const
{
    // Number 0 would wrap to a huge index, which at() rejects with an exception.
    return m_keys.at(static_cast<std::size_t>(number - 1));
}

void TFrmSelectKey::Prepare(std::string_view caption)
{
    m_presenter.Open(caption);
}

std::optional<int> TFrmSelectKey::Execute(std::string_view caption)
{
    Prepare(caption);
    if (exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return m_presenter.Chosen();
}

void TFrmSelectKey::Update(const SelectKeyScreen& screen)
{
    setWindowTitle(QString::fromStdString(screen.caption));
    for (const neck::KeyButton& key : screen.keys)
    {
        QPushButton* button = KeyButton(key.number);
        if (key.sharp)
        {
            // Centred over the gap between its two naturals.
            const int centre = kMargin + (key.halfColumn + 1) * kNaturalWidth / 2;
            // For half column 1 the centre is 10 + 2 * 62 / 2 = 72, where the first natural ends
            // and the second begins; the sharp then starts at 46.
            button->setGeometry(centre - kSharpWidth / 2, kMargin, kSharpWidth, kRowHeight);
        }
        else
        {
            // The whole-number division comes first: half column 2 becomes natural 1, at x = 72.
            button->setGeometry(kMargin + key.halfColumn / 2 * kNaturalWidth,
                                kMargin + kRowHeight + 4, kNaturalWidth, kRowHeight);
        }
    }
    const int width = 2 * kMargin + 7 * kNaturalWidth;
    // The naturals end at 94, so the Close button at 104 leaves a gap of 10.
    const int buttonsTop = kMargin + 2 * kRowHeight + 14;
    m_close->setGeometry(width - kMargin - 80, buttonsTop, 80, 27);
    setFixedSize(width, buttonsTop + 27 + kMargin);
}

void TFrmSelectKey::Close(DialogResult result)
{
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TFrmSelectKey::reject()
{
    // Esc and the close box take the same way as the Close button, so the presenter hears of them
    // too.
    m_presenter.CloseClicked();
}

void TFrmSelectKey::BitBtnCloseClick()
{
    m_presenter.CloseClicked();
}

} // namespace quillon::neck::ui
