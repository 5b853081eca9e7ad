// The real Qt dialogs of QtDialogs, each run through its own modal loop under a watchdog.
#include "shell/dialogs/dialogs.h"
#include "support/files.h"
#include "support/watchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

using namespace bitloom;

// Drives real message boxes and file dialogs from inside the modal calls that show them. A test
// first queues a callback with whenShown, then makes the blocking QtDialogs call; the callback
// runs in that call's event loop, copies what the dialog shows into the test's locals, and answers
// it with a key, a click or a rejection. The checks come after the call has returned. Each test
// has locals that start at a value its checks reject, so a callback that never ran fails the test
// instead of passing unseen.
enum class Reply { Enter, Escape, CloseBox, ClickYes, ClickNo };
Q_DECLARE_METATYPE(Reply)
Q_DECLARE_METATYPE(SaveChangesAnswer)

namespace {

// Runs `inside` once the next modal loop is running, with the dialog it shows.
template <typename Dialog> void whenShown(std::function<void(Dialog *)> inside)
{
    // The timer can't fire before an event loop runs, so this must be called before the blocking
    // call, whose own loop then fires it. The lambda holds a copy of `inside`, because the
    // parameter is gone by then. If the active modal widget is not a Dialog, `inside` is not
    // called and nothing here closes the dialog.
    QTimer::singleShot(0, qApp, [inside] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            inside(dialog);
    });
}

// The buttons' texts from left to right, as they are shown.
QStringList buttonTexts(const QMessageBox *box)
{
    QList<QAbstractButton *> buttons = box->buttons();
    // buttons() promises no visual order, so the position decides. The x values mean something
    // only once the box is laid out, so call this while it is shown.
    std::sort(buttons.begin(), buttons.end(),
              [](const QAbstractButton *a, const QAbstractButton *b) { return a->x() < b->x(); });
    QStringList texts;
    for (const QAbstractButton *button : buttons)
        texts << button->text();
    return texts;
}

// The match is exact, mnemonic mark included: "&Yes" finds the button, "Yes" does not. Returns
// null if no button has the text.
QAbstractButton *buttonWithText(const QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Answers a box that is already on screen; CloseBox needs its window handle, which exists only
// once the window has been created. The keys go to the box itself and not to one button, so Enter
// presses whatever the box treats as its default and Esc whatever it treats as its way out.
void reply(QMessageBox *box, Reply how)
{
    switch (how) {
    case Reply::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Reply::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Reply::CloseBox:
        // The request a window manager sends for the title bar's close button.
        box->windowHandle()->close();
        break;
    case Reply::ClickYes:
    case Reply::ClickNo: {
        const bool yes = how == Reply::ClickYes;
        // The shown text is tried first, then the standard button, so a box whose buttons read
        // differently can still be answered. If neither is found nothing is clicked and the box
        // stays open.
        QAbstractButton *button = buttonWithText(box, yes ? QStringLiteral("&Yes") : QStringLiteral("&No"));
        if (!button)
            button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
        if (button)
            button->click();
        break;
    }
    }
}

QString mimeComment(const char *name) { return QMimeDatabase().mimeTypeForName(QLatin1String(name)).comment(); }

// The type column of the dialog's file list for `path`; empty until the file is listed. The
// list is told to show the files its filter leaves out, so that they can be read here.
QString listedType(QFileDialog *dialog, const QString &path)
{
    // The model belongs to Qt's own widget dialog, so this depends on the dialog not being a
    // native one.
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!model)
        return QString();
    model->setNameFilterDisables(true);
    // Column 2 of QFileSystemModel is the type, after name and size. A path the model has not
    // listed gives an invalid index, whose data turns into an empty string; callers poll for that
    // to end.
    return model->index(path, 2).data().toString();
}

// The object name is the one Qt gives the entry in its own file dialog. Null if there is no such
// child, so callers check before using it.
QLineEdit *nameEntry(QFileDialog *dialog) { return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); }

// Types `text` over the whole entry, as a user does once the dialog has come up with the focus
// in its entry, and presses Enter.
void typeName(QFileDialog *dialog, const QString &text)
{
    // An inactive window has no focus widget, so the keys would have nowhere to go. On a timeout
    // nothing is typed and the dialog stays as it was.
    if (!QTest::qWaitForWindowActive(dialog))
        return;
    // The keys go to whatever has the focus, not to nameEntry(), so a dialog that comes up with
    // the focus elsewhere fails the test.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    // Selecting everything first makes the typed text replace the suggested name instead of being
    // added to it.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, text);
    QTest::keyClick(focus, Qt::Key_Return);
}

void showDetails(QFileDialog *dialog)
{
    if (auto *details = dialog->findChild<QAbstractButton *>(QStringLiteral("detailModeButton")))
        details->click();
}

QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_Mono);
    // A new QImage has undefined pixels until it is filled.
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name and the ending _data,
// or just once where there is none.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The file dialog keeps its state in the settings; keep the user's own out of reach.
        QStandardPaths::setTestModeEnabled(true);
    }

    void savePrompt_data()
    {
        // Reply and SaveChangesAnswer can be column types because both are declared as metatypes
        // above.
        QTest::addColumn<Reply>("how");
        QTest::addColumn<SaveChangesAnswer>("expected");
        // clang-format off
        QTest::newRow("Enter answers Yes") << Reply::Enter << SaveChangesAnswer::Yes;
        QTest::newRow("Esc answers Cancel") << Reply::Escape << SaveChangesAnswer::Cancel;
        QTest::newRow("close box answers Cancel") << Reply::CloseBox << SaveChangesAnswer::Cancel;
        QTest::newRow("Yes") << Reply::ClickYes << SaveChangesAnswer::Yes;
        QTest::newRow("No") << Reply::ClickNo << SaveChangesAnswer::No;
        // clang-format on
    }

    void savePrompt()
    {
        QFETCH(Reply, how);
        QFETCH(SaveChangesAnswer, expected);
        QtDialogs dialogs;
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
        bool modal = false;
        // Everything is read before reply(), which ends the modal loop and with it the time the
        // box can be relied on.
        whenShown<QMessageBox>([&](QMessageBox *box) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = buttonTexts(box);
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            modal = box->isModal();
            reply(box, how);
        });
        SaveChangesAnswer answer = SaveChangesAnswer::Yes;
        {
            // The braces end the watchdog right after the blocking call, so it covers the modal
            // loop and not the checks below.
            const test::Watchdog watchdog;
            answer = dialogs.askSaveChanges(nullptr, QPoint(40, 30));
        }
        QCOMPARE(caption, QStringLiteral("Information"));
        QCOMPARE(text, QStringLiteral("Save changes?"));
        QCOMPARE(icon, QMessageBox::Information);
        // The texts carry their mnemonic marks, and Cancel has none. The order is the one on
        // screen, from left to right.
        QCOMPARE(buttons, (QStringList{"&Yes", "&No", "Cancel"}));
        QCOMPARE(defaultButton, QStringLiteral("&Yes"));
        QVERIFY(modal);
        QCOMPARE(answer, expected);
        // A modal widget left behind would be picked up by the next whenShown in place of its own
        // dialog.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Every box is Qt's own, placed and drawn as designed: from Qt 6.6 on a platform theme may
    // show a message box of its own instead (KDE Plasma's does, which ignores the prompt's place),
    // and Qt then keeps its widget off the screen. Run under KDE Plasma 6's theme too
    // (dialogs_kde-breeze-dark, skipped where that theme is not installed).
    void boxesAreQtsOwn_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("the save prompt") << 0;
        QTest::newRow("the replace question") << 1;
        QTest::newRow("an error") << 2;
    }

    void boxesAreQtsOwn()
    {
        QFETCH(int, box);
        QtDialogs dialogs;
        bool shown = false;
        bool onScreen = false;
        whenShown<QMessageBox>([&](QMessageBox *shownBox) {
            shown = true;
            // The attribute is tested first, so a box kept off the screen is not waited for.
            // `shown` is set before this, which lets the checks tell a box that never came up from
            // one that came up hidden.
            onScreen =
                !shownBox->testAttribute(Qt::WA_DontShowOnScreen) && QTest::qWaitForWindowExposed(shownBox);
            reply(shownBox, Reply::Escape);
        });
        {
            const test::Watchdog watchdog;
            if (box == 0)
                dialogs.askSaveChanges(nullptr, QPoint(100, 120));
            else if (box == 1)
                dialogs.askReplace(nullptr, QStringLiteral("/tmp/art.wbmp"));
            else
                dialogs.showError(nullptr, QStringLiteral("Disk full."));
        }
        QVERIFY(shown);
        QVERIFY2(onScreen, "Qt's box was kept off the screen: another box showed in its place");
    }

    void savePromptPosition_data()
    {
        QTest::addColumn<QPoint>("topLeft");
        // clang-format off
        QTest::newRow("placed") << QPoint(100, 120);
        // Zero is a real place, not a request to centre: the limit is at >= 0.
        QTest::newRow("at the origin") << QPoint(0, 0);
        // Each axis is decided by itself: here the box is centred across, while its top must be
        // exactly at 120.
        QTest::newRow("x negative: centred across") << QPoint(-1, 120);
        QTest::newRow("y negative: centred up and down") << QPoint(100, -130);
        QTest::newRow("both negative: centred") << QPoint(-20, -5);
        // clang-format on
    }

    void savePromptPosition()
    {
        QFETCH(QPoint, topLeft);
        QtDialogs dialogs;
        QRect frame;
        QRect available;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            // The frame is measured, title bar included, and it has to be read while the box is
            // shown.
            frame = box->frameGeometry();
            available = box->screen()->availableGeometry();
            reply(box, Reply::Escape);
        });
        {
            const test::Watchdog watchdog;
            dialogs.askSaveChanges(nullptr, topLeft);
        }
        QVERIFY(frame.isValid());
        // One pixel of slack is for whole-number rounding: a box 301 wide on a screen 800 wide may
        // start at 249 or 250, so its centre is 399 or 400 against the screen's 399.
        const QPoint offCentre = frame.center() - available.center();
        if (topLeft.x() >= 0)
            QCOMPARE(frame.left(), topLeft.x());
        else
            QVERIFY2(qAbs(offCentre.x()) <= 1, qPrintable(QStringLiteral("%1 px off centre").arg(offCentre.x())));
        if (topLeft.y() >= 0)
            QCOMPARE(frame.top(), topLeft.y());
        else
            QVERIFY2(qAbs(offCentre.y()) <= 1, qPrintable(QStringLiteral("%1 px off centre").arg(offCentre.y())));
    }

    void replaceQuestion_data()
    {
        QTest::addColumn<Reply>("how");
        QTest::addColumn<bool>("replace");
        // clang-format off
        QTest::newRow("Enter answers No") << Reply::Enter << false;
        QTest::newRow("Esc answers No") << Reply::Escape << false;
        QTest::newRow("Yes") << Reply::ClickYes << true;
        QTest::newRow("No") << Reply::ClickNo << false;
        // clang-format on
    }

    void replaceQuestion()
    {
        QFETCH(Reply, how);
        QFETCH(bool, replace);
        QtDialogs dialogs;
        QString text;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            text = box->text();
            defaultButton = box->standardButton(box->defaultButton());
            reply(box, how);
        });
        // Starts as the opposite of what the row expects.
        bool answer = !replace;
        {
            const test::Watchdog watchdog;
            // The name looks like rich text on purpose: the question must hold it character for
            // character, neither escaped nor stripped of its tags.
            answer = dialogs.askReplace(nullptr, QStringLiteral("/tmp/<b>art</b>.wbmp"));
        }
        QCOMPARE(defaultButton, QMessageBox::No);
        QCOMPARE(text, QStringLiteral("/tmp/<b>art</b>.wbmp already exists.\nDo you want to replace it?"));
        QCOMPARE(answer, replace);
    }

    void errorBox()
    {
        QtDialogs dialogs;
        QString caption;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool closedByEnter = false;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            caption = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            icon = box->icon();
            reply(box, Reply::Enter);
            // The key is delivered synchronously, so the box is already hidden when reply()
            // returns. Reading this after showError() would not tell whether Enter closed it.
            closedByEnter = !box->isVisible();
        });
        {
            const test::Watchdog watchdog;
            dialogs.showError(nullptr, QStringLiteral("Disk full."));
        }
        QCOMPARE(caption, QStringLiteral("Bitloom"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(text, QStringLiteral("Disk full."));
        // With plain text, a message containing angle brackets is shown as it is; AutoText could
        // take it for markup.
        QCOMPARE(format, Qt::PlainText);
        QVERIFY(closedByEnter);
    }

    void saveDialogSettings()
    {
        QTemporaryDir folder;
        // The folder holds old.wbmp while the suggested name is "old", so the entry check below
        // also shows that the name is not completed to the existing file.
        QVERIFY(test::writeFile(folder.filePath("old.wbmp"), "x"));
        QtDialogs dialogs;
        QStringList filters;
        QString suffix;
        QString directory;
        QString entry;
        QFileDialog::Options options;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        bool resizable = false;
        int checkBoxes = -1;
        whenShown<QFileDialog>([&](QFileDialog *dialog) {
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            directory = dialog->directory().absolutePath();
            // The placeholder keeps an entry that was not found apart from one that is empty.
            entry = nameEntry(dialog) ? nameEntry(dialog)->text() : QStringLiteral("<no entry>");
            options = dialog->options();
            mode = dialog->acceptMode();
            // A size grip alone is not enough: with equal minimum and maximum sizes the dialog
            // could not be resized.
            resizable = dialog->isSizeGripEnabled() && dialog->minimumSize() != dialog->maximumSize();
            checkBoxes = int(dialog->findChildren<QCheckBox *>().size());
            dialog->reject();
        });
        std::optional<QString> chosen;
        {
            const test::Watchdog watchdog;
            chosen = dialogs.askSaveFileName(nullptr, folder.filePath("old"));
        }
        QCOMPARE(filters, QStringList{QStringLiteral("Wireless Bitmap (*.wbmp)")});
        // With no default suffix, Qt adds no extension to the name the user typed.
        QCOMPARE(suffix, QString());
        QCOMPARE(directory, folder.path());
        QCOMPARE(entry, QStringLiteral("old"));
        // Qt's own dialog is also what the helpers above rely on, since they look up its child
        // widgets by type and name.
        QVERIFY(options.testFlag(QFileDialog::DontUseNativeDialog));
        // The dialog itself doesn't ask about an existing file; QtDialogs has askReplace as a
        // separate question.
        QVERIFY(options.testFlag(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(mode, QFileDialog::AcceptSave);
        QVERIFY(resizable);
        QCOMPARE(checkBoxes, 0);
        // A rejected dialog must give no name at all, not an empty one.
        QVERIFY(!chosen);
    }

    // Reading /proc/kmsg as root waits for the next kernel message, for ever if none comes.
    void saveDialogKeepsAnsweringInProc()
    {
        const QString kmsg = QStringLiteral("/proc/kmsg");
        if (!QFileInfo::exists(kmsg))
            QSKIP("no /proc/kmsg here");
        QtDialogs dialogs;
        QString type;
        bool answering = false;
        bool closedByEscape = false;
        QElapsedTimer sinceEscape;
        whenShown<QFileDialog>([&](QFileDialog *dialog) {
            showDetails(dialog);
            // Entering the folder makes the dialog list it, and so work out a type for kmsg. The
            // result of the wait below is dropped because the check on `type` fails anyway if the
            // file was never listed.
            typeName(dialog, QStringLiteral("/proc/"));
            (void)QTest::qWaitFor([&] { return !listedType(dialog, kmsg).isEmpty(); }, 4000);
            type = listedType(dialog, kmsg);
            bool fired = false;
            // A probe of the event loop: a zero timer fires almost at once unless the GUI thread
            // is stuck, so one second is ample.
            QTimer::singleShot(0, dialog, [&fired] { fired = true; });
            answering = QTest::qWaitFor([&] { return fired; }, 1000);
            // Started just before Esc and read after askSaveFileName() has returned, so the time
            // includes whatever the call does to take the dialog down, such as waiting for a
            // thread still reading a file.
            sinceEscape.start();
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
            closedByEscape = !dialog->isVisible();
        });
        std::optional<QString> chosen;
        {
            const test::Watchdog watchdog;
            chosen = dialogs.askSaveFileName(nullptr, QString());
        }
        // -1 marks a callback that never got as far as Esc, and the check below rejects it.
        const qint64 teardown = sinceEscape.isValid() ? sinceEscape.elapsed() : -1;
        // The generic type is what a name without a known extension gives, with nothing read from
        // the file.
        QCOMPARE(type, mimeComment("application/octet-stream"));
        QVERIFY(answering);
        QVERIFY(closedByEscape);
        QVERIFY(!chosen);
        QVERIFY2(teardown >= 0 && teardown < 2000, qPrintable(QStringLiteral("closed in %1 ms").arg(teardown)));
    }

    void saveDialogTellsTypesByName()
    {
        QTemporaryDir folder;
        const QByteArray png = pngBytes();
        QVERIFY(png.startsWith("\x89PNG"));
        // Names and contents disagree on purpose: a PNG called notes.txt, a PNG without an
        // extension and plain words called picture.png. A type told from the contents would differ
        // from the expected one in each case.
        QVERIFY(test::writeFile(folder.filePath("notes.txt"), png));
        QVERIFY(test::writeFile(folder.filePath("noextension"), png));
        QVERIFY(test::writeFile(folder.filePath("picture.png"), "plain words, not an image\n"));
        QVERIFY(QDir(folder.path()).mkdir("folder"));
        // Opening a pipe to read blocks until something opens it to write, and nothing here does,
        // so a dialog that looked inside would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
        const QList<QPair<QString, QString>> expected = {
            {"notes.txt", mimeComment("text/plain")},  {"noextension", mimeComment("application/octet-stream")},
            {"picture.png", mimeComment("image/png")}, {"folder", mimeComment("inode/directory")},
            {"pipe", mimeComment("inode/fifo")},
        };
        QtDialogs dialogs;
        QStringList listed;
        whenShown<QFileDialog>([&](QFileDialog *dialog) {
            showDetails(dialog);
            (void)QTest::qWaitFor(
                [&] {
                    // The list fills in the background, so the wait goes on until every entry has
                    // a type. After a timeout the entries without one are recorded with an empty
                    // type and fail the comparison.
                    for (const auto &file : expected)
                        if (listedType(dialog, folder.filePath(file.first)).isEmpty())
                            return false;
                    return true;
                },
                4000);
            for (const auto &file : expected)
                listed << file.first + QStringLiteral(": ") + listedType(dialog, folder.filePath(file.first));
            dialog->reject();
        });
        {
            const test::Watchdog watchdog;
            dialogs.askSaveFileName(nullptr, folder.filePath("art"));
        }
        QStringList wanted;
        for (const auto &file : expected)
            wanted << file.first + QStringLiteral(": ") + file.second;
        QCOMPARE(listed, wanted);
        // Guards the comparison above: if the descriptions of plain text and PNG were the same
        // string, for instance both empty, it would prove nothing about notes.txt.
        QVERIFY(!listed.contains(QStringLiteral("notes.txt: ") + mimeComment("image/png")));
    }

    void typedNameIsTheName_data()
    {
        QTest::addColumn<QStringList>("typed"); // each followed by Enter; <dir> is the dialog's folder
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("quoted word inside") << QStringList{R"(say "hi" now)"} << R"(<dir>/say "hi" now)";
        QTest::newRow("quotes and an apostrophe") << QStringList{R"(my "art" it's)"} << R"(<dir>/my "art" it's)";
        QTest::newRow("all in quotes") << QStringList{R"("hi")"} << R"(<dir>/"hi")";
        QTest::newRow("plain") << QStringList{"drawing"} << "<dir>/drawing";
        QTest::newRow("absolute with quotes") << QStringList{R"(<dir>/sub/a "b" c)"} << R"(<dir>/sub/a "b" c)";
        QTest::newRow("absolute") << QStringList{"<dir>/sub/drawing"} << "<dir>/sub/drawing";
        // The first name matches an existing folder, quotes and all, so Enter goes into it and the
        // dialog stays open; "x" is then taken relative to that folder.
        QTest::newRow("quoted folder is entered") << QStringList{R"("q" dir)", "x"} << R"(<dir>/"q" dir/x)";
        QTest::newRow("folder is entered") << QStringList{"sub", R"(say "hi")"} << R"(<dir>/sub/say "hi")";
        // clang-format on
    }

    void typedNameIsTheName()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        // Both folders must exist beforehand, or Enter would accept their names as file names
        // instead of entering them.
        QVERIFY(QDir(folder.path()).mkdir("sub"));
        QVERIFY(QDir(folder.path()).mkdir(R"("q" dir)"));
        // The temporary folder's path is known only at run time, so the rows carry <dir> and it is
        // filled in here, in the typed texts and in the expected path.
        typed.replaceInStrings(QStringLiteral("<dir>"), folder.path());
        expected.replace(QStringLiteral("<dir>"), folder.path());
        QtDialogs dialogs;
        int entered = 0;
        whenShown<QFileDialog>([&](QFileDialog *dialog) {
            for (const QString &text : typed) {
                // A dialog that closed too early ends the typing, and the count then falls short.
                // For "sub" followed by say "hi", the first Enter must leave the dialog open and
                // the second must close it, giving 2.
                if (!dialog->isVisible())
                    return;
                typeName(dialog, text);
                ++entered;
            }
        });
        std::optional<QString> chosen;
        {
            const test::Watchdog watchdog;
            // The suggested name "art" must be gone from the result, as typeName() replaces the
            // whole entry.
            chosen = dialogs.askSaveFileName(nullptr, folder.filePath("art"));
        }
        QCOMPARE(entered, typed.size());
        // Checked before the value is read, because dereferencing an empty optional is undefined.
        QVERIFY(chosen);
        QCOMPARE(*chosen, expected);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
