#pragma once

#include <chords/ChordCalcPresenter.h>
#include <chords/SelectChordTypePresenter.h>

#include <QDialog>

#include <map>

class QLabel;

namespace quillon::chords::ui
{

// The chord-type picker: the entries as clickable labels under "Major", "Minor", "Misc" and
// "Seventh", the scale suggestion of the entry under the mouse, and "Close".
class TfrmSelectChordType : public QDialog, public SelectChordTypeView, public ChordTypeChooser
{
    Q_OBJECT

public:
    explicit TfrmSelectChordType(QWidget* parent = nullptr);

    // Shows the picker modally: the entry picked, or nothing for "Close".
    std::optional<int> ChooseChordType() override;

    SelectChordTypePresenter& Presenter() { return m_presenter; }
    // The label of entry number, or null.
    QLabel* EntryLabel(int number) const;
    QLabel* SuggestionLabel() const { return m_suggestion; }

    void Update(const SelectChordTypeScreen& screen) override;
    void Close(DialogResult result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void reject() override;

private slots:
    void BitBtnCloseClick();

private:
    SelectChordTypePresenter m_presenter;
    std::map<int, QLabel*> m_entries;
    QLabel* m_suggestion = nullptr;
};

} // namespace quillon::chords::ui
