// A seeded random walk through the whole window: mouse input of every kind inside and outside
// the view, tools, colours, Undo, sizes, New, Save, Save As, Exit and closing, with scripted
// answers and injected write failures. After every event it checks what must always hold.
// Replay a failure with BITLOOM_STRESS_SEED=<seed>; BITLOOM_STRESS_EVENTS sets the length.
#include "support/pbm.h"
#include "support/window_mouse.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <cerrno>
#include <set>

using namespace bitloom;
using test::Editor;

namespace {

// Fails the rename of a save when armed, as a full disk would.
class SwitchableFailure : public FileSystem {
public:
    // Off by default, so a new editor saves normally until `scriptAnswers()` arms it; the flag
    // then holds until the next file command sets it again.
    bool armed = false;
    int rename(const char *from, const char *to) override
    {
        if (!armed)
            return FileSystem::rename(from, to);
        // Returns -1 with `errno` set, the way the system's own rename reports failure, and moves
        // nothing. Only the rename is replaced, so whatever the save did before it has really
        // happened and can leave traces for `checkFiles()` to find.
        errno = ENOSPC;
        return -1;
    }
};

// Every file below `folder`, by its path relative to it.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included because `checkFiles()` searches for leftovers whose names begin
    // with a dot.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        QFile file(entries.next());
        // A file that cannot be opened is left out of the map, so a file that was readable before
        // a command and is not afterwards counts as disappeared.
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

// Drives one editor at a time and replaces it when its window closes. The folder, the failure
// switch and the counters outlive each editor, so a later session meets the files saved by earlier
// ones.
class Walk {
public:
    Walk(quint32 seed) : m_random(seed) { startEditor(); }

    // One random event; returns what went wrong, or nothing.
    QString step()
    {
        // Out of 100: 60 mouse events, 7 tool clicks, 5 colour clicks, 5 undos, 4 sizes, 17 file
        // commands and 2 for leaving. While a button is held every event is a mouse event, so no
        // command runs and no editor is replaced in the middle of a press.
        const int choice = int(m_random.bounded(100));
        if (choice < 60 || !m_held.empty())
            return mouseEvent();
        if (choice < 67)
            return clickTool();
        if (choice < 72)
            return clickColour();
        if (choice < 77)
            return undo();
        if (choice < 81)
            return chooseSize();
        // 81 and 82 become New on a coin toss and Save otherwise, 83 to 89 are Save, 90 to 97 are
        // SaveAs. New stays rare because it would cut short the drawing.
        if (choice < 98)
            return enabledCommand(choice < 83 && m_random.bounded(2) ? "New" : choice < 90 ? "Save" : "SaveAs");
        // Half of the last two values do nothing, so a session lasts long enough to build up some
        // state. Otherwise 98 is Exit and 99 closes the window.
        if (m_random.bounded(2))
            return QString();
        return runCommand(choice < 99 ? "Exit" : "close");
    }

    QString invariants() const
    {
        // `runCommand()` has already opened a new editor after a permitted close, so a hidden
        // window here means that some other event closed it.
        if (!m_editor->form->isVisible())
            return QStringLiteral("the window closed outside Exit and closing");
        const Document &document = m_editor->form->document();
        for (int y = 0; y < document.ImageHeight; ++y)
            for (int x = 0; x < document.ImageWidth; ++x)
                if (document.PikkuBoxi.pixel(x, y) != document.Boxi.pixel(x, y))
                    return QStringLiteral("preview differs at (%1, %2)").arg(x).arg(y);
        // Checked in one direction only: the text requires the flag, but the flag without the text
        // is accepted.
        if (m_editor->status(1) == QLatin1String("Modified") && document.Modified != 1)
            return QStringLiteral("\"Modified\" shown on an unmodified image");
        // Whether `Boxi` is enabled stands for the drawing state. Save must be enabled exactly
        // then, and the size field `Leveys` exactly when not; Undo may be enabled only while
        // drawing, but need not be.
        const bool drawing = find<QWidget>("Boxi")->isEnabled();
        if (find<QAction>("Undo")->isEnabled() && !drawing)
            return QStringLiteral("Undo enabled outside the drawing state");
        if (find<QWidget>("Leveys")->isEnabled() == drawing || find<QAction>("Save")->isEnabled() != drawing)
            return QStringLiteral("mixed window state");
        if (document.ImageRect != Rect{0, 0, document.ImageWidth, document.ImageHeight} ||
            int(document.WbmpData.size()) != document.ByteCount)
            return QStringLiteral("size state out of step");
        return QString();
    }

    // The views as shown on screen must equal the image; costly, so checked now and then.
    QString shownImage() const
    {
        const Document &document = m_editor->form->document();
        const QStringList expected = test::imageRows(document.Boxi, document.ImageWidth, document.ImageHeight);
        for (const char *view : {"Boxi", "PikkuBoxi"})
            if (m_editor->shownImage(view) != expected)
                return QStringLiteral("%1 shows something else than the image").arg(QLatin1String(view));
        return QString();
    }

    void releaseAll()
    {
        // Every press needs its release, also when the walk stops halfway through a stroke, so
        // that no button stays down when the editor is destroyed.
        for (Qt::MouseButton button : std::set<Qt::MouseButton>(m_held))
            m_editor->mouse.releaseWindow(button, QPoint(5, 5));
        m_held.clear();
    }

    int sessions() const { return m_sessions; }
    int undos() const { return m_undos; }
    int writes() const { return m_writes; }
    int drawingSteps() const { return m_drawingSteps; }

private:
    template <typename T> T *find(const char *name) const { return m_editor->find<T>(name); }

    void startEditor()
    {
        // The new editor is built before the assignment destroys the old one, so both exist for a
        // moment.
        m_editor = std::make_unique<Editor>();
        m_editor->form->setFileSystem(m_failure);
        ++m_sessions;
    }

    QPoint randomWindowPoint()
    {
        const Document &document = m_editor->form->document();
        // About two thirds of the points are aimed at the image, the rest anywhere in the window.
        // With no image the width is 0, which leaves no range to draw from, so the whole window is
        // used.
        if (m_random.bounded(100) < 65 && document.ImageWidth > 0)
            return m_editor->mouse.windowPosition(QPoint(int(m_random.bounded(document.ImageWidth * 6)),
                                                         int(m_random.bounded(document.ImageHeight * 6))));
        const QSize window = m_editor->form->size();
        return {int(m_random.bounded(window.width())), int(m_random.bounded(window.height()))};
    }

    QString mouseEvent()
    {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton};
        const QPoint at = randomWindowPoint();
        const int kind = int(m_random.bounded(10));
        const bool undoBefore = find<QAction>("Undo")->isEnabled();
        const Qt::MouseButton button = buttons[m_random.bounded(4)];
        // Kinds 0 to 4 move, 5 and 6 press, 7 to 9 release. A press of a button already down and a
        // release with none down turn into moves: kind 6 with the left button drawn and already
        // held only moves the mouse. So presses and releases stay paired.
        if (kind < 5 || (kind >= 7 && m_held.empty()) || (kind < 7 && m_held.count(button))) {
            m_editor->mouse.moveWindow(at);
        } else if (kind < 7) {
            m_editor->mouse.pressWindow(button, at);
            m_held.insert(button);
        } else if (!m_held.empty()) {
            auto held = m_held.begin();
            // Picks any of the held buttons, so buttons may come up in a different order from the
            // one they went down in.
            std::advance(held, m_random.bounded(int(m_held.size())));
            m_editor->mouse.releaseWindow(*held, at);
            m_held.erase(held);
        }
        // Counts only the change of Undo from disabled to enabled; a further stroke while Undo is
        // already enabled adds nothing.
        if (!undoBefore && find<QAction>("Undo")->isEnabled())
            ++m_drawingSteps;
        return QString();
    }

    QString clickTool()
    {
        m_editor->mouse.clickWidget(find<QWidget>(m_random.bounded(2) ? "Pen" : "Fill"));
        // Having neither tool down is not reported.
        if (find<QToolButton>("Pen")->isChecked() && find<QToolButton>("Fill")->isChecked())
            return QStringLiteral("both tools down");
        return QString();
    }

    QString clickColour()
    {
        m_editor->mouse.clickWidget(find<QWidget>(m_random.bounded(2) ? "PiirtoWhite" : "PiirtoBlack"));
        return QString();
    }

    QString undo()
    {
        // Counted before the command, which may itself disable Undo. The command is sent even when
        // Undo is disabled, as that must do no harm either.
        if (find<QAction>("Undo")->isEnabled())
            ++m_undos;
        if (m_random.bounded(2))
            m_editor->trigger("Undo");
        else
            QTest::keyClick(m_editor->form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        return QString();
    }

    QString chooseSize()
    {
        // Sizes can be entered only while the button is enabled; otherwise the event does nothing
        // and draws no further numbers.
        if (!find<QWidget>("OKButton")->isEnabled())
            return QString();
        // Mostly sizes that are accepted, so that most of the walk draws.
        static const char *const texts[] = {"1", "7", "12", "24", "80", "97", "0", "07", "", " 5", "x"};
        // Three times in four both texts come from the first five entries, "1" to "80"; otherwise
        // each comes from all eleven, so one good and one bad value can meet.
        const int range = m_random.bounded(100) < 75 ? 5 : 11;
        m_editor->applySize(QString::fromLatin1(texts[m_random.bounded(range)]),
                            QString::fromLatin1(texts[m_random.bounded(range)]));
        return QString();
    }

    // Scripts the answers a command may need; most of them go unused.
    void scriptAnswers()
    {
        test::ScriptedDialogs &dialogs = *m_editor->dialogs;
        // Answers left over from the previous command must go, or they would be given first and
        // `runCommand()` would expect the wrong ones.
        dialogs.promptAnswers.clear();
        dialogs.fileNames.clear();
        dialogs.replaceAnswers.clear();
        static const SaveChangesAnswer answers[] = {SaveChangesAnswer::Yes, SaveChangesAnswer::No,
                                                    SaveChangesAnswer::Cancel};
        dialogs.promptAnswers.push_back(answers[m_random.bounded(3)]);
        // So few names make it likely that a file already exists and the replace question comes
        // up. The null entry stands for a cancelled file dialog.
        static const char *const names[] = {"a", "a.wbmp", "b", "sub/c", nullptr};
        const char *name = names[m_random.bounded(5)];
        dialogs.fileNames.push_back(name ? std::optional<QString>(m_folder.filePath(QLatin1String(name)))
                                         : std::nullopt);
        dialogs.replaceAnswers.push_back(m_random.bounded(2));
        m_failure.armed = m_random.bounded(100) < 15;
        // Until this happens "sub/c" names a file in a folder that does not exist; afterwards the
        // folder stays and further calls change nothing.
        if (m_random.bounded(10) == 0)
            QDir(m_folder.path()).mkdir(QStringLiteral("sub"));
    }

    // What every file command must leave behind: changed files hold exactly the image, and
    // nothing changes when the save failed or was refused.
    QString checkFiles(const QMap<QString, QByteArray> &before, bool failed, const Document &document, bool reset) const
    {
        const QMap<QString, QByteArray> after = filesIn(m_folder.path());
        int changed = 0;
        for (auto file = after.begin(); file != after.end(); ++file) {
            if (QFileInfo(file.key()).fileName().startsWith(QLatin1String(".bitloom-")))
                return QStringLiteral("temporary file left: ") + file.key();
            // `value()` gives an empty array for an unknown name, so without `contains()` a new
            // but empty file would pass as unchanged. A save that writes the same bytes again does
            // not count as a change.
            if (before.value(file.key()) == file.value() && before.contains(file.key()))
                continue;
            ++changed;
            ++m_writes;
            if (failed)
                return QStringLiteral("a failed or refused save changed ") + file.key();
            // Compared with `document`, the copy taken before the command, because New may have
            // replaced the editor's own image by now.
            const auto decoded = test::decodeWithNetpbm(QDir(m_folder.path()).filePath(file.key()));
            if (!decoded || decoded->width != document.ImageWidth || decoded->height != document.ImageHeight)
                return QStringLiteral("written file does not decode to the image size: ") + file.key();
            for (int y = 0; y < decoded->height; ++y)
                for (int x = 0; x < decoded->width; ++x)
                    if (decoded->whiteAt(x, y) != (document.Boxi.pixel(x, y) == clWhite))
                        return QStringLiteral("written file differs from the image: ") + file.key();
            const QString title = m_editor->form->windowHandle()->title();
            // These come from the live window: a write must clear `Modified` and, except after
            // New, the title must end in the file's path and a bracket, such as "sub/c)".
            if (m_editor->form->document().Modified != 0 || (!reset && !title.endsWith(file.key() + QLatin1Char(')'))))
                return QStringLiteral("a write left the flags or the title behind");
        }
        for (const QString &name : before.keys())
            if (!after.contains(name))
                return QStringLiteral("a file disappeared: ") + name;
        if (changed > 1)
            return QStringLiteral("one command wrote several files");
        return QString();
    }

    QString enabledCommand(const char *action)
    {
        return find<QAction>(action)->isEnabled() ? runCommand(action) : QString();
    }

    // Runs one file command with scripted answers and checks what it left behind.
    QString runCommand(const char *action)
    {
        scriptAnswers();
        test::ScriptedDialogs &dialogs = *m_editor->dialogs;
        const auto files = filesIn(m_folder.path());
        const int errors = dialogs.errors.size();
        const int replaceQuestions = dialogs.replaceQuestions.size();
        // The answers are read before the command runs, since it may use them up.
        const bool replaceAnswer = dialogs.replaceAnswers.front();
        const int promptsBefore = int(dialogs.promptPositions.size());
        const SaveChangesAnswer answer = dialogs.promptAnswers.front();
        const QString nameBefore = m_editor->form->currentFileName();
        const Document image = m_editor->form->document();
        const bool closing = QLatin1String(action) == QLatin1String("close");
        if (closing)
            m_editor->form->close();
        else
            m_editor->trigger(action);

        const bool asking =
            QLatin1String(action) != QLatin1String("Save") && QLatin1String(action) != QLatin1String("SaveAs");
        const int prompts = int(dialogs.promptPositions.size()) - promptsBefore;
        // `Modified` serves as the expected count: leaving or New with `Modified` 1 must ask
        // exactly once, with 0 not at all, and Save and SaveAs never.
        if (prompts != (asking ? image.Modified : 0))
            return QStringLiteral("%1 asked %2 times with Modified %3").arg(action).arg(prompts).arg(image.Modified);
        const bool refused = dialogs.replaceQuestions.size() > replaceQuestions && !replaceAnswer;
        if (refused &&
            (m_editor->form->currentFileName() != nameBefore || m_editor->form->document().Modified != image.Modified))
            return QStringLiteral("a refused replace changed the file name or the flags");
        const QString filesWrong = checkFiles(files, refused || dialogs.errors.size() != errors, image,
                                              QLatin1String(action) == QLatin1String("New"));
        if (!filesWrong.isEmpty() || (!closing && QLatin1String(action) != QLatin1String("Exit")))
            return filesWrong;

        const bool closed = !m_editor->form->isVisible();
        // Yes permits closing only if the save succeeded, which shows as `Modified` 0. With Yes
        // and a failed rename the image stays modified, so the window must stay open.
        const bool allowed = image.Modified == 0 || answer == SaveChangesAnswer::No ||
                             (answer == SaveChangesAnswer::Yes && m_editor->form->document().Modified == 0);
        if (closed != allowed)
            return QStringLiteral("the window %1 (answer %2)").arg(closed ? "closed" : "stayed open").arg(int(answer));
        // Comes last because the checks above still read the title and the document of the closed
        // window.
        if (closed)
            startEditor();
        return QString();
    }

    // The single source of chance: adding, removing or moving a draw changes what every seed does
    // from there on.
    QRandomGenerator m_random;
    // This folder and the failure switch are declared before `m_editor`, so they are destroyed
    // after the editor that uses them.
    QTemporaryDir m_folder;
    SwitchableFailure m_failure;
    std::unique_ptr<Editor> m_editor;
    std::set<Qt::MouseButton> m_held;
    int m_sessions = 0;
    int m_undos = 0;
    // Mutable because `checkFiles()` is const but does the counting.
    mutable int m_writes = 0;
    int m_drawingSteps = 0;
};

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    // An unset variable and one that is not a whole number both give the fallback.
    return ok ? value : fallback;
}

} // namespace

class TestStress : public QObject {
    Q_OBJECT

private slots:
    // The walk closes windows and carries on with new ones, so closing the last one must not end
    // the application.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void randomWalk()
    {
        const auto seed = quint32(environmentNumber("BITLOOM_STRESS_SEED", 20261215));
        const int events = environmentNumber("BITLOOM_STRESS_EVENTS", 20000);
        Walk walk(seed);
        for (int event = 1; event <= events; ++event) {
            QString wrong = walk.step();
            if (wrong.isEmpty())
                wrong = walk.invariants();
            // Runs at events 500, 1000 and so on, and only if the cheaper checks found nothing.
            if (wrong.isEmpty() && event % 500 == 0)
                wrong = walk.shownImage();
            if (!wrong.isEmpty()) {
                // Must come before `QFAIL`, which returns from the test.
                walk.releaseAll();
                QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3").arg(seed).arg(event).arg(wrong)));
            }
        }
        walk.releaseAll();
        qInfo("%d events in %d sessions, seed %u: %d strokes began, %d undos, %d files written", events,
              walk.sessions(), seed, walk.drawingSteps(), walk.undos(), walk.writes());
    }
};

QTEST_MAIN(TestStress)
#include "tst_stress.moc"
