#pragma once

#include <tablature/TabPresenter.h>
#include <tablature/ui/QtTabPainting.h>

#include <QDialog>
#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QShortcut;
class QSpinBox;

namespace quillon::tablature::ui
{

// PaintBox1: paints the drawing items the presenter computed for its width.
class TabPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TabPaintBox(QWidget* parent);

    // The drawing stays owned by the caller and must live until the next call.
    void SetDrawing(const TabDrawing* drawing);

signals:
    void Resized(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const TabDrawing* m_drawing = nullptr;
};

// The tablature window: "Graphic Tab" or "ASCII Tab", printing, PDF export, saving and copying.
class TfrmTab : public QDialog, public TabView
{
    Q_OBJECT

public:
    TfrmTab(notation::Prompter& prompter, song::FileDialogs& dialogs, song::FileAccess& files,
            platform::Clipboard& clipboard, QWidget* parent = nullptr);

    // Shows the window modally on song. options are the settings it starts from; the user's
    // changes are written into them at once.
    void Execute(const TabSong& song, TabOptions& options);
    // Opens the presenter on song without showing the window (Execute does this first).
    void Prepare(const TabSong& song, TabOptions& options);

    TabPresenter& Presenter() { return m_presenter; }
    QRadioButton* TabTypeButton(TabType type) const;
    TabPaintBox* PaintBox() const { return m_paintBox; }
    QPlainTextEdit* Memo() const { return m_memo; }
    QScrollArea* ScrollArea() const { return m_scrollArea; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* CopyButton() const { return m_copy; }
    QCheckBox* ChordNamesBox() const { return m_chordNames; }

    void Update(const TabScreen& screen) override;
    void Close() override;

protected:
    void reject() override;

private slots:
    void RadioGroupTabTypeClick();
    void btnPrintClick();
    void btnPreviewClick();
    void btnExportPdfClick();
    void btnSaveClick();
    void btnCopyClick();
    void btnExitClick();

private:
    QtTabFontMetrics m_screenFonts{nullptr};
    QtTabPrinter m_printer{this};
    TabPresenter m_presenter;
    bool m_updating = false;
    std::vector<std::string> m_memoLines;

    QRadioButton* m_graphicButton = nullptr;
    QRadioButton* m_asciiButton = nullptr;
    QCheckBox* m_durations = nullptr;
    QCheckBox* m_chordNames = nullptr;
    QCheckBox* m_widthLimited = nullptr;
    QSpinBox* m_widthLimit = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_exportPdf = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_exit = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_scrollContent = nullptr;
    TabPaintBox* m_paintBox = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    std::vector<QShortcut*> m_scrollKeys;
};

} // namespace quillon::tablature::ui
