#pragma once

#include "document/document.h"
#include "document/file_system.h"
#include "document/form_controls.h"
#include "editing/tools.h"
#include "shell/dialogs/dialogs.h"

#include <QMainWindow>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPainter;
class QPushButton;
class QToolButton;

namespace bitloom {

class ColourPatch;
class ColourSwatch;
class StatusPanel;
class SurfaceView;
class TAboutBox;

// The editor's one window: the layout, the handlers Qt calls, and the window side of
// FormControls. File commands live in file_commands.cpp, mouse routing in mouse_routing.cpp.
class TMainForm : public QMainWindow, public FormControls {
public:
    explicit TMainForm(std::unique_ptr<Dialogs> dialogs = nullptr);
    ~TMainForm() override;

    const Document &document() const { return m_document; }
    // The name the next Save writes to (before the extension rule); empty when never saved.
    const QString &currentFileName() const { return m_fileName; }
    // Where saves go through; tests make single steps fail.
    void setFileSystem(FileSystem &fileSystem) { m_fileSystem = &fileSystem; }

    // Handlers.
    void FormCreate();
    void FormPaint(QPainter &painter);
    void OKButtonClick();
    void PenClick();
    void FillClick();
    void PiirtoWhiteClick();
    void PiirtoBlackClick();
    void BoxiMouseDown(HeldButtons held, QPoint viewPosition);
    void BoxiMouseMove(HeldButtons held, QPoint viewPosition);
    void BoxiMouseUp();
    void UndoClick();
    void AboutBitloomClick();
    void NewClick();
    void SaveClick();
    void SaveAsClick();
    void ExitClick();
    // Whether the window may close now; asks "Save changes?" where work would be lost.
    bool FormClose();

    // FormControls
    void setDrawingState(bool drawing) override;
    std::string widthText() const override;
    std::string heightText() const override;
    void setSizeTexts(const std::string &width, const std::string &height) override;
    void setSizeCaption(const std::string &caption) override;
    void setPaneeliSize(int width, int height) override;
    void setPikkuPaneeliSize(int width, int height) override;
    void setCoordinatesText(const std::string &text) override;
    void setModifiedMark(const std::string &text) override;
    void setUndoEnabled(bool enabled) override;
    Colour currentColour() const override;
    void setCurrentColour(Colour colour) override;
    bool penDown() const override;
    void setPenDown(bool down) override;
    bool fillDown() const override;
    void setFillDown(bool down) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class MouseCapture { None, LeftOnView, LeftElsewhere };

    void buildLayout();
    void buildMenu();
    // Runs one handler: a stroke whose release was lost ends first, a silent abort ends the
    // handler quietly, an I/O error is shown; nothing escapes into Qt. Afterwards the views
    // repaint what changed.
    void guarded(const std::function<void()> &handler) noexcept;
    void endStrokeWhoseReleaseWasLost();
    void repaintChanged();
    void resizePanel(QWidget *panel, SurfaceView *view, int width, int height);
    void routeMouseEvent(QMouseEvent *event);
    bool forwardWithoutOtherButtonsGrab(QMouseEvent *event);
    QPoint toViewPosition(QPointF windowPosition) const;

    // File commands.
    SaveChangesAnswer PromptToSave();
    bool SaveChangesFirst();
    QPoint DialogPosition() const;
    void WriteCurrent(const QString &fileName);
    void ResetDocument();
    void setTitle(const QString &title);
    void focusWidthEntry();

    Document m_document;
    std::unique_ptr<Dialogs> m_dialogs;
    QString m_fileName;
    FileSystem *m_fileSystem = &FileSystem::posix();
    MouseCapture m_capture = MouseCapture::None;
    QPointer<QWindow> m_filteredWindow;
    const QEvent *m_forwardedEvent = nullptr;

    QSize m_designedSize; // as the layout table makes it, in the designed style
    QWidget *m_client = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QToolButton *m_pen = nullptr;
    QToolButton *m_fill = nullptr;
    QFrame *m_paneeli = nullptr;
    SurfaceView *m_boxi = nullptr;
    ColourPatch *m_piirtoWhite = nullptr;
    ColourPatch *m_piirtoBlack = nullptr;
    ColourSwatch *m_colorPaneeli = nullptr;
    QFrame *m_pikkuPaneeli = nullptr;
    SurfaceView *m_pikkuBoxi = nullptr;
    SurfaceView *m_undoBoxi1 = nullptr;
    SurfaceView *m_undoBoxi2 = nullptr;
    QLineEdit *m_leveys = nullptr;
    QLineEdit *m_korkeus = nullptr;
    QPushButton *m_okButton = nullptr;
    // The status bar's panels: the coordinates, the modified mark, and a third that stays empty.
    StatusPanel *m_coordinatesPanel = nullptr;
    StatusPanel *m_modifiedPanel = nullptr;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_undo = nullptr;
    TAboutBox *m_aboutBox = nullptr;
};

} // namespace bitloom
