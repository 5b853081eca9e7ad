/*
 * Runs New, Save, Save As, Exit and closing the window against real files in a temporary folder,
 * and checks what becomes of unsaved work. A session opens an editor, applies an 8 x 3 image and
 * picks the pen. A test then draws, queues the answers for the dialogs and only after that
 * triggers the command, because the command asks its questions while it runs. Results are read
 * from the document's flags, from what the window shows and from the bytes on disk, which netpbm
 * decodes so that the writer is not judged by its own code.
 */
#include "support/pbm.h"
#include "support/window_mouse.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cerrno>

using namespace bitloom;
using test::Editor;

// Exit goes through the menu, while Close closes the window directly. Q_DECLARE_METATYPE lets the
// test tables carry the value and must stand at global scope, outside the unnamed namespace below.
enum class Command { New, Exit, Close };
Q_DECLARE_METATYPE(Command)

namespace {

// Maps an image pixel to the middle of its 6 x 6 square in the zoomed view, well away from its
// neighbours: pixel (2, 1) gives (15, 9).
QPoint centreOf(int x, int y) { return {x * 6 + 3, y * 6 + 3}; }

// A file that cannot be opened gives an empty array, just as an empty file does. Comparing before
// and after therefore also works for a file that exists at neither time.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The image region of Boxi as the file must hold it, checked through netpbm.
bool fileShowsTheImage(const QString &path, const Document &document)
{
    const auto decoded = test::decodeWithNetpbm(path);
    // The sizes must agree before any pixel is compared, since the loops run over the decoded size
    // and index Boxi with it.
    if (!decoded || decoded->width != document.ImageWidth || decoded->height != document.ImageHeight)
        return false;
    for (int y = 0; y < decoded->height; ++y)
        for (int x = 0; x < decoded->width; ++x)
            if (decoded->whiteAt(x, y) != (document.Boxi.pixel(x, y) == clWhite))
                return false;
    return true;
}

// Replaces the rename alone and inherits every other file operation, so a save runs normally until
// its rename. ENOSPC in errno is what the test expects to see reported as "Disk full.".
class FailingRename : public FileSystem {
public:
    int rename(const char *, const char *) override
    {
        errno = ENOSPC;
        return -1;
    }
};

// Editor is a base class, so the window exists before the constructor body sizes it. The folder
// removes itself and its contents with the session, so no test meets another's files.
struct Session : Editor {
    QTemporaryDir folder;

    Session()
    {
        // The size comes first, because Boxi is disabled until one is applied. At 8 x 3, an image
        // row fills exactly one byte of the saved file.
        applySize(QStringLiteral("8"), QStringLiteral("3"));
        mouse.clickWidget(find<QWidget>("Pen"));
    }

    QString path(const char *name) const { return folder.filePath(QLatin1String(name)); }
    void draw(int x, int y) { mouse.click(Qt::LeftButton, centreOf(x, y)); }
    // A file already there, which a refused save must leave as it is.
    static bool writePrecious(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("precious") == 8;
    }
    const Document &document() const { return form->document(); }
    // Taken from the window handle, because a QWidget keeps its title as it was set, with any [*]
    // placeholder, while the handle holds the text as shown.
    QString title() const { return form->windowHandle()->title(); }

    void run(Command command)
    {
        switch (command) {
        case Command::New:
            trigger("New");
            break;
        case Command::Exit:
            trigger("Exit");
            break;
        case Command::Close:
            form->close();
            break;
        }
    }

    void saveAs(const QString &name)
    {
        // Queued before the trigger, which opens the file dialog and needs the answer at once. The
        // name "art" ends up as art.wbmp on disk.
        dialogs->fileNames.push_back(name);
        trigger("SaveAs");
    }
};

} // namespace

Q_DECLARE_METATYPE(SaveChangesAnswer)

class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    // Many rows close their only window. Qt would then ask the application to quit while further
    // rows are still to run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Nine situations for each of the three commands make 27 rows. In the unmodified rows the
    // answer is a filler, because the test queues it only after a change.
    void unsavedWorkIsNeverLostSilently_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("hasFileName");
        QTest::addColumn<SaveChangesAnswer>("answer");
        QTest::addColumn<bool>("dialogCancelled");
        QTest::addColumn<bool>("proceeds"); // New resets / the window closes
        QTest::addColumn<bool>("writes");
        using A = SaveChangesAnswer;
        for (Command command : {Command::New, Command::Exit, Command::Close}) {
            const char *name = command == Command::New ? "new" : command == Command::Exit ? "exit" : "close";
            // clang-format off
            auto row = [&](const char *what) -> QTestData & { return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, what))); };
            row("unmodified") << command << false << false << A::Cancel << false << true << false;
            row("unmodified, saved") << command << false << true << A::Cancel << false << true << false;
            row("unsaved, yes") << command << true << false << A::Yes << false << true << true;
            // Yes alone does not let the command go on: with the file dialog cancelled nothing is
            // saved, so the command has to stop as after Cancel.
            row("unsaved, yes, dialog cancelled") << command << true << false << A::Yes << true << false << false;
            row("unsaved, no") << command << true << false << A::No << false << true << false;
            row("unsaved, cancel") << command << true << false << A::Cancel << false << false << false;
            row("saved then drawn, yes") << command << true << true << A::Yes << false << true << true;
            row("saved then drawn, no") << command << true << true << A::No << false << true << false;
            row("saved then drawn, cancel") << command << true << true << A::Cancel << false << false << false;
            // clang-format on
        }
    }

    void unsavedWorkIsNeverLostSilently()
    {
        QFETCH(Command, command);
        QFETCH(bool, modified);
        QFETCH(bool, hasFileName);
        QFETCH(SaveChangesAnswer, answer);
        QFETCH(bool, dialogCancelled);
        QFETCH(bool, proceeds);
        QFETCH(bool, writes);
        Session session;
        const QString saved = session.path("art.wbmp");
        const QString fresh = session.path("new.wbmp");
        // The name comes from a real save of pixel (0, 0), which also puts art.wbmp on disk. The
        // stroke at (2, 1) then makes the document differ from that file.
        if (hasFileName) {
            session.draw(0, 0);
            session.saveAs(session.path("art"));
        }
        if (modified)
            session.draw(2, 1);
        const QByteArray savedBefore = contentsOf(saved);
        const QString titleBefore = session.title();
        // The save that set up the name has already opened a dialog, so questions are counted as a
        // difference from here.
        const int questionsBefore = session.dialogs->questionsAsked();
        if (modified)
            session.dialogs->promptAnswers.push_back(answer);
        if (modified && answer == SaveChangesAnswer::Yes && !hasFileName)
            session.dialogs->fileNames.push_back(dialogCancelled ? std::nullopt
                                                                 : std::optional<QString>(session.path("new")));
        // Copied before the command, because New clears the document and the written file must be
        // compared with the image as it was.
        const Document before = session.document();

        session.run(command);

        // Exactly one question where work would be lost, none otherwise, never twice.
        QCOMPARE(int(session.dialogs->promptPositions.size()), modified ? 1 : 0);
        // A file dialog is due only for Yes without a name. Row "unsaved, yes" thus expects 1 + 1
        // = 2 questions, "saved then drawn, yes" expects 1 and the unmodified rows expect 0.
        const int dialogsExpected = modified && answer == SaveChangesAnswer::Yes && !hasFileName ? 1 : 0;
        QCOMPARE(session.dialogs->questionsAsked() - questionsBefore, (modified ? 1 : 0) + dialogsExpected);
        QVERIFY2(session.dialogs->unexpected.isEmpty(), qPrintable(session.dialogs->unexpected.join(", ")));
        QVERIFY(session.dialogs->errors.isEmpty());

        // A named document goes back to art.wbmp, so new.wbmp may appear only when one without a
        // name is saved. Where nothing may be written, art.wbmp keeps its bytes; if it never
        // existed, both reads are empty.
        if (writes)
            QVERIFY(fileShowsTheImage(hasFileName ? saved : fresh, before));
        else
            QCOMPARE(contentsOf(saved), savedBefore);
        if (!writes || hasFileName)
            QVERIFY(!QFile::exists(fresh));

        // New leaves the window open in every row. Once it goes ahead, the drawn pixels, the name
        // and the undo step are gone, but the width entry still offers the 8 used before.
        if (command == Command::New) {
            QVERIFY(session.form->isVisible());
            if (proceeds) {
                QCOMPARE(session.document().Modified, 0);
                QCOMPARE(session.document().HasFileName, 0);
                QCOMPARE(session.document().Boxi.pixel(0, 0), clWhite);
                QCOMPARE(session.title(), QStringLiteral(" Bitloom"));
                QVERIFY(session.find<QWidget>("Leveys")->isEnabled());
                QCOMPARE(session.find<QLineEdit>("Leveys")->text(), QStringLiteral("8"));
                QVERIFY(!session.find<QAction>("Undo")->isEnabled());
                QVERIFY(session.form->currentFileName().isEmpty());
            }
        } else {
            QCOMPARE(!session.form->isVisible(), proceeds);
        }
        // Each row that stops has unsaved changes, so the flags, the title and the stroke at (2,
        // 1) must be as they were before the command.
        if (!proceeds) {
            QCOMPARE(session.document().Modified, 1);
            QCOMPARE(session.document().HasFileName, hasFileName ? 1 : 0);
            QCOMPARE(session.title(), titleBefore);
            QCOMPARE(session.document().Boxi.pixel(2, 1), clBlack);
            QCOMPARE(session.status(1), QStringLiteral("Modified"));
        }
    }

    // Exit gets Yes and then a cancelled file dialog, so the window stays. CloseConfirmed must be
    // 0 by then, and the close that follows asks a second time and gets No.
    void exitCancelledDialogAsksAgainOnClose()
    {
        Session session;
        session.draw(1, 1);
        session.dialogs->promptAnswers = {SaveChangesAnswer::Yes, SaveChangesAnswer::No};
        session.dialogs->fileNames = {std::nullopt};
        session.trigger("Exit");
        QVERIFY(session.form->isVisible());
        QCOMPARE(session.document().CloseConfirmed, 0);
        session.form->close();
        QCOMPARE(int(session.dialogs->promptPositions.size()), 2);
        QVERIFY(!session.form->isVisible());
    }

    void saveOnANeverSavedImage()
    {
        Session session;
        session.draw(1, 1);
        session.dialogs->fileNames.push_back(session.path("art"));
        session.trigger("Save");
        QCOMPARE(session.dialogs->fileDialogStartNames, QStringList{QString()});
        const QString written = session.path("art.wbmp");
        QVERIFY(fileShowsTheImage(written, session.document()));
        // Four header bytes of the WBMP format (type, fixed header, width, height), then one byte
        // for each of the three rows of 8 pixels.
        QCOMPARE(contentsOf(written).size(), 4 + 3);
        QCOMPARE(session.title(), QStringLiteral(" Bitloom - (%1)").arg(written));
        QCOMPARE(session.document().Modified, 0);
        QCOMPARE(session.document().HasFileName, 1);
        QCOMPARE(session.status(1), QString());

        // A later Save writes the same file without a dialog.
        session.draw(5, 2);
        session.trigger("Save");
        QCOMPARE(session.dialogs->fileDialogStartNames.size(), 1);
        QVERIFY(fileShowsTheImage(written, session.document()));

        // Save As offers the name as given, without the extension.
        session.dialogs->fileNames.push_back(std::nullopt);
        session.trigger("SaveAs");
        QCOMPARE(session.dialogs->fileDialogStartNames.last(), session.path("art"));
    }

    void cancelledSaveDialogChangesNothing()
    {
        Session session;
        session.draw(1, 1);
        session.dialogs->fileNames.push_back(std::nullopt);
        session.trigger("Save");
        QCOMPARE(session.document().Modified, 1);
        QCOMPARE(session.status(1), QStringLiteral("Modified"));
        QCOMPARE(session.title(), QStringLiteral(" Bitloom"));
        QVERIFY(QDir(session.folder.path()).isEmpty());
    }

    // Both "art" and "art.wbmp" must lead to the question about art.wbmp, so the extension is
    // added only where it is missing.
    void replacingAnExistingFileAsksFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("replace");
        // clang-format off
        QTest::newRow("without extension, no") << "art" << false;
        QTest::newRow("without extension, yes") << "art" << true;
        QTest::newRow("with extension, no") << "art.wbmp" << false;
        // clang-format on
    }

    void replacingAnExistingFileAsksFirst()
    {
        QFETCH(QString, typed);
        QFETCH(bool, replace);
        Session session;
        const QString existing = session.path("art.wbmp");
        QVERIFY(session.writePrecious(existing));
        session.draw(1, 1);
        session.dialogs->replaceAnswers.push_back(replace);
        session.dialogs->fileNames.push_back(session.folder.filePath(typed));
        // No goes back to the dialog, which offers the refused name; it is cancelled here.
        if (!replace)
            session.dialogs->fileNames.push_back(std::nullopt);
        session.trigger("SaveAs");
        QCOMPARE(session.dialogs->replaceQuestions, QStringList{existing});
        if (replace) {
            QVERIFY(fileShowsTheImage(existing, session.document()));
            QCOMPARE(session.document().HasFileName, 1);
            return;
        }
        // The first dialog starts empty, the second with the refused name exactly as it was typed.
        QCOMPARE(session.dialogs->fileDialogStartNames, (QStringList{QString(), session.folder.filePath(typed)}));
        QVERIFY2(session.dialogs->unexpected.isEmpty(), qPrintable(session.dialogs->unexpected.join(", ")));
        QCOMPARE(contentsOf(existing), QByteArray("precious"));
        QCOMPARE(session.document().Modified, 1);
        QCOMPARE(session.document().HasFileName, 0);
        QVERIFY(session.form->currentFileName().isEmpty());
        // The refused name is not kept: Save asks again instead of writing it.
        session.dialogs->fileNames.push_back(std::nullopt);
        session.trigger("Save");
        QCOMPARE(session.dialogs->fileDialogStartNames.size(), 3);
        QCOMPARE(contentsOf(existing), QByteArray("precious"));
    }

    // After No to the replace question, another name chosen in the dialog is written.
    void anotherNameAfterARefusedReplace()
    {
        Session session;
        const QString existing = session.path("art.wbmp");
        QVERIFY(session.writePrecious(existing));
        session.draw(1, 1);
        session.dialogs->replaceAnswers.push_back(false);
        session.dialogs->fileNames.push_back(session.path("art"));
        // Only one replace answer is queued: no other.wbmp exists, so the second name must go
        // through without a question.
        session.dialogs->fileNames.push_back(session.path("other"));
        session.trigger("SaveAs");
        QCOMPARE(contentsOf(existing), QByteArray("precious"));
        QVERIFY(fileShowsTheImage(session.path("other.wbmp"), session.document()));
        QCOMPARE(session.form->currentFileName(), session.path("other"));
        QCOMPARE(session.document().Modified, 0);
        QVERIFY2(session.dialogs->unexpected.isEmpty(), qPrintable(session.dialogs->unexpected.join(", ")));
    }

    // A folder where the file would go cannot be replaced: the writer refuses it, unasked.
    void savingOverAFolderIsRefusedUnasked_data()
    {
        QTest::addColumn<QString>("typed");
        // clang-format off
        QTest::newRow("without extension") << "dir";
        QTest::newRow("with extension") << "dir.wbmp";
        QTest::newRow("link to the folder") << "link";
        // clang-format on
    }

    void savingOverAFolderIsRefusedUnasked()
    {
        QFETCH(QString, typed);
        Session session;
        QVERIFY(QDir(session.folder.path()).mkdir(QStringLiteral("dir.wbmp")));
        // With this link, the name "link" leads to link.wbmp and through it to the same folder.
        QVERIFY(QFile::link(session.path("dir.wbmp"), session.path("link.wbmp")));
        session.draw(1, 1);
        session.saveAs(session.folder.filePath(typed));
        QCOMPARE(session.dialogs->replaceQuestions, QStringList());
        QVERIFY2(session.dialogs->unexpected.isEmpty(), qPrintable(session.dialogs->unexpected.join(", ")));
        QCOMPARE(session.dialogs->errors, QStringList{QStringLiteral("File access denied.")});
        QVERIFY(QFileInfo(session.path("dir.wbmp")).isDir());
        QVERIFY(QDir(session.path("dir.wbmp")).isEmpty());
        QCOMPARE(session.document().Modified, 1);
        QCOMPARE(session.document().HasFileName, 0);
        QCOMPARE(session.title(), QStringLiteral(" Bitloom"));
    }

    void writeErrorKeepsTheWindowAndTheEarlierFile_data()
    {
        QTest::addColumn<Command>("command");
        // clang-format off
        QTest::newRow("new") << Command::New;
        QTest::newRow("exit") << Command::Exit;
        QTest::newRow("close") << Command::Close;
        // clang-format on
    }

    // The first save uses the normal file system, so that art.wbmp has contents to keep; only then
    // do renames start to fail. The document has a name by now, so Yes leads to the write without
    // a file dialog.
    void writeErrorKeepsTheWindowAndTheEarlierFile()
    {
        QFETCH(Command, command);
        Session session;
        session.draw(1, 1);
        session.saveAs(session.path("art"));
        const QByteArray earlier = contentsOf(session.path("art.wbmp"));
        const QString title = session.title();
        session.draw(3, 1);
        FailingRename failing;
        session.form->setFileSystem(failing);
        session.dialogs->promptAnswers.push_back(SaveChangesAnswer::Yes);
        session.run(command);
        QCOMPARE(session.dialogs->errors, QStringList{QStringLiteral("Disk full.")});
        QVERIFY(session.form->isVisible());
        QCOMPARE(session.document().Modified, 1);
        QCOMPARE(session.document().CloseConfirmed, 0);
        QCOMPARE(session.title(), title);
        QCOMPARE(session.document().Boxi.pixel(3, 1), clBlack);
        QCOMPARE(contentsOf(session.path("art.wbmp")), earlier);
        // Hidden files are listed too, so anything the failed write leaves beside art.wbmp fails
        // the test.
        QCOMPARE(QDir(session.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"art.wbmp"});
    }

    void missingFolderIsReported()
    {
        Session session;
        session.draw(1, 1);
        session.saveAs(session.path("gone/art"));
        QCOMPARE(session.dialogs->errors, QStringList{QStringLiteral("Invalid filename.")});
        QCOMPARE(session.document().Modified, 1);
        QCOMPARE(session.title(), QStringLiteral(" Bitloom"));
    }

    // In a window title, [*] is Qt's placeholder for the modified mark and would vanish if passed
    // on as it is. The <b> and the & would suffer if the path were taken for rich text or a menu
    // caption.
    void pathsShowAsPlainText()
    {
        Session session;
        session.draw(1, 1);
        session.saveAs(session.path("a[*]<b>&c"));
        QCOMPARE(session.title(), QStringLiteral(" Bitloom - (%1)").arg(session.path("a[*]<b>&c.wbmp")));
        QVERIFY(QFile::exists(session.path("a[*]<b>&c.wbmp")));
    }

    void promptSitsAtTheDialogPosition()
    {
        Session session;
        session.draw(1, 1);
        session.dialogs->promptAnswers.push_back(SaveChangesAnswer::Cancel);
        session.trigger("New");
        // The window's outer size: the 729 x 519 client area, a 20-pixel menu bar and the
        // offscreen platform's 2-pixel frame. The prompt goes to (733 div 2 - 130, 543 div 2 - 130)
        // of the client area.
        QCOMPARE(session.form->frameGeometry().size(), QSize(733, 543));
        const QPoint clientOrigin = session.form->centralWidget()->mapToGlobal(QPoint(0, 0));
        // 733 div 2 is 366 and 543 div 2 is 271; each less 130 gives (236, 141). The recorded
        // position is global, hence the added origin.
        QCOMPARE(session.dialogs->promptPositions, std::vector<QPoint>{clientOrigin + QPoint(236, 141)});
    }

    // Uses the plain Editor, because Session would already have applied a size. There is no image
    // to lose, so New asks nothing; the label takes over the typed 12 x 7 while the panel still
    // has no size.
    void newRightAfterStart()
    {
        Editor editor;
        editor.find<QLineEdit>("Leveys")->setText(QStringLiteral("12"));
        editor.find<QLineEdit>("Korkeus")->setText(QStringLiteral("7"));
        editor.trigger("New");
        QCOMPARE(editor.dialogs->questionsAsked(), 0);
        QCOMPARE(editor.find<QWidget>("Paneeli")->size(), QSize(0, 0));
        QCOMPARE(editor.find<QLabel>("SizeLabel")->text(), QStringLiteral("12 x 7"));
        QVERIFY(editor.find<QWidget>("OKButton")->isEnabled());
        QVERIFY(!editor.find<QWidget>("Boxi")->isEnabled());
    }
};

QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
