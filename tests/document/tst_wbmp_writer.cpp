/*
 * Checks what WriteWbmpFile leaves on disk, both when it succeeds and when a system call fails. An
 * ordinary file must be replaced whole or not touched, a link must be followed to the file it
 * names, and a pipe must be written in place. The writer makes its system calls through a
 * FileSystem, so a test can pass one that breaks a single step and leaves the others real.
 * Failures come back as an IoError, whose number and text the tests compare. The images are packed
 * by hand, so the encoder plays no part here.
 */
#include "document/io_error.h"
#include "document/wbmp.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace bitloom;
using Bytes = std::vector<unsigned char>;

namespace {

// Three pixels fit in one byte a row, so two rows make a ByteCount of 2. The rows are 101 and 010,
// padded to 0xA0 and 0x40.
Document smallImage()
{
    Document document;
    document.ImageWidth = 3;
    document.ImageHeight = 2;
    document.ByteCount = 2;
    document.WbmpData = {0xA0, 0x40};
    document.ImageRect = Rect{0, 0, 3, 2};
    return document;
}

const Bytes SmallImageBytes{0, 0, 3, 2, 0xA0, 0x40};
// Seven bytes, one more than the new file has, so overwriting in place without cutting the file
// short would leave a stray 'r' at the end.
const Bytes EarlierBytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'};

Bytes readFile(const QString &path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fails one step of the writer with a chosen error number; a write that fails after writing
// part of the data shows that partial output never reaches the target.
class FailingFileSystem : public FileSystem {
public:
    // Create fails every open, while CreateTemporary fails only those that insist on a new file.
    // PartialWrite lets some data through before it fails.
    enum Step { Create, CreateTemporary, Access, Write, PartialWrite, Sync, Close, Rename };

    FailingFileSystem(Step step, int error) : m_step(step), m_error(error) {}

    int open(const char *path, int flags, mode_t mode) override
    {
        // O_EXCL tells the temporary file's open from that of an existing target, which must still
        // succeed under CreateTemporary.
        if (m_step == Create || (m_step == CreateTemporary && (flags & O_EXCL)))
            return fail();
        return FileSystem::open(path, flags, mode);
    }
    int access(const char *path, int mode) override
    {
        return m_step == Access ? fail() : FileSystem::access(path, mode);
    }
    ssize_t write(int fd, const void *data, size_t size) override
    {
        // The first call under PartialWrite passes on just 3 bytes. The image file has 6, so the
        // writer has to call again, and that call fails.
        if (m_step == Write || (m_step == PartialWrite && m_written > 0))
            return fail();
        const ssize_t written = FileSystem::write(fd, data, m_step == PartialWrite ? 3 : size);
        m_written += written;
        return written;
    }
    int fsync(int fd) override { return m_step == Sync ? fail() : FileSystem::fsync(fd); }
    int close(int fd) override
    {
        // The descriptor is really closed even when a failure is reported, so the test leaks none.
        const int result = FileSystem::close(fd);
        return m_step == Close ? fail() : result;
    }
    int rename(const char *from, const char *to) override
    {
        return m_step == Rename ? fail() : FileSystem::rename(from, to);
    }

private:
    int fail()
    {
        // Follows the POSIX convention of -1 with the reason in errno, set last so that no other
        // call can change it before the writer looks.
        errno = m_error;
        return -1;
    }
    Step m_step;
    int m_error;
    ssize_t m_written = 0;
};

// The error the write raises; IoError(0) when it raises none, which no test expects.
IoError writeFailure(const Document &document, const std::string &path, FileSystem &fileSystem = FileSystem::posix())
{
    try {
        WriteWbmpFile(document, path, fileSystem);
    } catch (const IoError &error) {
        return error;
    }
    return IoError(0);
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which must be
// done at global scope.
Q_DECLARE_METATYPE(FailingFileSystem::Step)

class TestWbmpWriter : public QObject {
    Q_OBJECT

private slots:
    // Several error numbers share one text. A number without a text of its own, such as EIO, falls
    // back to "I/O error" and the number, built here from the macro because its value belongs to
    // the platform.
    void errorTexts_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("ENOENT") << ENOENT << "Invalid filename";
        QTest::newRow("ENOTDIR") << ENOTDIR << "Invalid filename";
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "Invalid filename";
        QTest::newRow("EINVAL") << EINVAL << "Invalid filename";
        QTest::newRow("EILSEQ") << EILSEQ << "Invalid filename";
        QTest::newRow("EMFILE") << EMFILE << "Too many open files";
        QTest::newRow("ENFILE") << ENFILE << "Too many open files";
        QTest::newRow("EACCES") << EACCES << "File access denied";
        QTest::newRow("EPERM") << EPERM << "File access denied";
        QTest::newRow("EROFS") << EROFS << "File access denied";
        QTest::newRow("EISDIR") << EISDIR << "File access denied";
        QTest::newRow("ENOSPC") << ENOSPC << "Disk full";
        QTest::newRow("EDQUOT") << EDQUOT << "Disk full";
        QTest::newRow("EFBIG") << EFBIG << "Disk full";
        QTest::newRow("EIO") << EIO << QStringLiteral("I/O error %1").arg(EIO);
        // clang-format on
    }

    void errorTexts()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        const IoError ioError(error);
        QCOMPARE(QString::fromStdString(ioError.what()), text);
        QCOMPARE(ioError.errorNumber(), error);
    }

    // The rows follow the order of a save, from making the file to renaming it. EXDEV has no text
    // of its own, so that row also covers the numbered fallback.
    void failedStepLeavesTheEarlierFile_data()
    {
        QTest::addColumn<FailingFileSystem::Step>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("create") << FailingFileSystem::Create << EMFILE << "Too many open files";
        QTest::newRow("write") << FailingFileSystem::Write << ENOSPC << "Disk full";
        QTest::newRow("partial write") << FailingFileSystem::PartialWrite << EFBIG << "Disk full";
        QTest::newRow("sync") << FailingFileSystem::Sync << EIO << QStringLiteral("I/O error %1").arg(EIO);
        QTest::newRow("close") << FailingFileSystem::Close << EDQUOT << "Disk full";
        QTest::newRow("rename") << FailingFileSystem::Rename << EXDEV << QStringLiteral("I/O error %1").arg(EXDEV);
        // clang-format on
    }

    void failedStepLeavesTheEarlierFile()
    {
        QFETCH(FailingFileSystem::Step, step);
        QFETCH(int, error);
        QFETCH(QString, text);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("art.wbmp"));
        QVERIFY(test::writeFile(target, EarlierBytes));

        FailingFileSystem failing(step, error);
        const IoError ioError = writeFailure(smallImage(), target.toStdString(), failing);
        QCOMPARE(ioError.errorNumber(), error);
        QCOMPARE(QString::fromStdString(ioError.what()), text);
        // The old bytes must survive whichever step failed, so the target may not be touched
        // before the rename.
        QCOMPARE(readFile(target), EarlierBytes);
        // Hidden files are listed too, so a temporary file left behind shows up even if its name
        // starts with a dot.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"art.wbmp"});
    }

    void failedStepCreatesNoFile()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("new.wbmp"));
        // The open succeeds and the write fails, so there is a file to clean up. With no earlier
        // target, the folder must end up empty.
        FailingFileSystem failing(FailingFileSystem::Write, ENOSPC);
        QVERIFY_THROWS_EXCEPTION(IoError, WriteWbmpFile(smallImage(), target.toStdString(), failing));
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The real file system is used here, so this also checks that the system's own error number
    // reaches the right text.
    void missingFolderIsAnInvalidFilename()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("no/such/folder/art.wbmp"));
        const IoError ioError = writeFailure(smallImage(), target.toStdString());
        QCOMPARE(QString::fromStdString(ioError.what()), QStringLiteral("Invalid filename"));
    }

    void folderAsTargetIsAccessDenied()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("art.wbmp")));
        const IoError ioError = writeFailure(smallImage(), folder.filePath(QStringLiteral("art.wbmp")).toStdString());
        QCOMPARE(QString::fromStdString(ioError.what()), QStringLiteral("File access denied"));
    }

    void replacesAndKeepsTheMode()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("art.wbmp"));
        QVERIFY(test::writeFile(target, EarlierBytes));
        // 0640 differs from the 0644 a new file gets under the common umask of 022, so a
        // replacement that took the default mode would be noticed.
        QCOMPARE(::chmod(target.toLocal8Bit().constData(), 0640), 0);
        WriteWbmpFile(smallImage(), target.toStdString());
        QCOMPARE(readFile(target), SmallImageBytes);
        struct stat info {};
        QCOMPARE(::stat(target.toLocal8Bit().constData(), &info), 0);
        // The mask drops the file type bits, which st_mode also carries, and keeps the permissions
        // with the set-id and sticky bits.
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"art.wbmp"});
    }

    void newFileGetsTheUsualMode()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("art.wbmp"));
        // The umask belongs to the whole process. It is fixed so that 0666 less 022 gives 0644 on
        // any machine, and put back before the checks because a failed QCOMPARE returns from the
        // function.
        const mode_t mask = ::umask(022);
        WriteWbmpFile(smallImage(), target.toStdString());
        ::umask(mask);
        struct stat info {};
        QCOMPARE(::stat(target.toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0644));
    }

    // Renaming onto the link's own path would replace the link with a plain file and leave the
    // real one stale, so the writer has to find the file behind it first.
    void symbolicLinkKeepsPointingAtTheReplacedFile()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("real")));
        const QString real = folder.filePath(QStringLiteral("real/art.wbmp"));
        const QString link = folder.filePath(QStringLiteral("link.wbmp"));
        QVERIFY(test::writeFile(real, EarlierBytes));
        QCOMPARE(::symlink(real.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
        WriteWbmpFile(smallImage(), link.toStdString());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(real), SmallImageBytes);
    }

    // Opening a pipe for writing normally waits until someone reads it, which would hang the
    // program. A non-blocking open fails with ENXIO instead.
    void pipeWithoutReaderFailsAtOnce()
    {
        QTemporaryDir folder;
        const QString pipe = folder.filePath(QStringLiteral("pipe.wbmp"));
        QCOMPARE(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
        const IoError ioError = writeFailure(smallImage(), pipe.toStdString());
        QCOMPARE(ioError.errorNumber(), ENXIO);
    }

    void pipeWithAReaderIsWrittenInPlace()
    {
        QTemporaryDir folder;
        const QByteArray pipe = folder.filePath(QStringLiteral("pipe.wbmp")).toLocal8Bit();
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        // O_NONBLOCK lets the reading end open before there is a writer. Six bytes fit in the
        // pipe's buffer, so the write can finish before this same thread reads them.
        const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        WriteWbmpFile(smallImage(), pipe.toStdString());
        Bytes received(64);
        const ssize_t count = ::read(reader, received.data(), received.size());
        ::close(reader);
        // Has to come before the resize: a count of -1 would turn into an enormous size.
        QVERIFY(count >= 0);
        received.resize(std::size_t(count));
        QCOMPARE(received, SmallImageBytes);
        struct stat info {};
        // Still a pipe, so the writer did not rename an ordinary file over it.
        QCOMPARE(::lstat(pipe.constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }

    void fileTheUserMayNotWriteStays()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("art.wbmp"));
        QVERIFY(test::writeFile(target, EarlierBytes));
        // A rename needs write permission on the folder only, so the writer must ask about the
        // file itself or it would replace one the user may not write. Faking the refusal also
        // makes the test work for root, whom file modes do not stop.
        FailingFileSystem readOnly(FailingFileSystem::Access, EACCES);
        const IoError ioError = writeFailure(smallImage(), target.toStdString(), readOnly);
        QCOMPARE(QString::fromStdString(ioError.what()), QStringLiteral("File access denied"));
        QCOMPARE(readFile(target), EarlierBytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"art.wbmp"});
    }

    void folderRefusingNewFiles_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("existing file is written in place") << true;
        QTest::newRow("new file cannot be made") << false;
    }

    // With no temporary file possible, an existing target is overwritten directly and must hold
    // exactly the new bytes. A target that does not exist yet is an error and must not appear.
    void folderRefusingNewFiles()
    {
        QFETCH(bool, exists);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("art.wbmp"));
        if (exists)
            QVERIFY(test::writeFile(target, EarlierBytes));
        FailingFileSystem refusing(FailingFileSystem::CreateTemporary, EACCES);
        if (exists) {
            WriteWbmpFile(smallImage(), target.toStdString(), refusing);
            QCOMPARE(readFile(target), SmallImageBytes);
        } else {
            QVERIFY_THROWS_EXCEPTION(IoError, WriteWbmpFile(smallImage(), target.toStdString(), refusing));
            QVERIFY(!QFile::exists(target));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), exists ? 1 : 0);
    }

    // The two links name each other, so following them never reaches a file. The writer must give
    // up with ELOOP and must not replace either link.
    void loopOfLinksIsRefusedAndKept()
    {
        QTemporaryDir folder;
        const QByteArray a = folder.filePath(QStringLiteral("a.wbmp")).toLocal8Bit();
        const QByteArray b = folder.filePath(QStringLiteral("b.wbmp")).toLocal8Bit();
        QCOMPARE(::symlink(b.constData(), a.constData()), 0);
        QCOMPARE(::symlink(a.constData(), b.constData()), 0);
        const IoError ioError = writeFailure(smallImage(), a.toStdString());
        QCOMPARE(ioError.errorNumber(), ELOOP);
        QVERIFY(QFileInfo(QString::fromLocal8Bit(a)).isSymLink());
        QVERIFY(QFileInfo(QString::fromLocal8Bit(b)).isSymLink());
    }

    void readerLeavingThePipeIsAnError()
    {
        QTemporaryDir folder;
        const QByteArray pipe = folder.filePath(QStringLiteral("pipe.wbmp")).toLocal8Bit();
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        // The reader goes away between the open and the write.
        class ReaderLeaves : public FileSystem {
        public:
            int reader;
            explicit ReaderLeaves(int fd) : reader(fd) {}
            ssize_t write(int fd, const void *data, size_t size) override
            {
                // Closes the reader just before the first write and only once, since the number
                // could belong to another file later. A write to a pipe nobody reads gives EPIPE,
                // and the SIGPIPE that goes with it would by default end the whole test run.
                if (reader >= 0) {
                    ::close(reader);
                    reader = -1;
                }
                return FileSystem::write(fd, data, size);
            }
        } leaving(reader);
        const IoError ioError = writeFailure(smallImage(), pipe.toStdString(), leaving);
        QCOMPARE(ioError.errorNumber(), EPIPE);
    }

    void slowReaderIsWaitedFor()
    {
        QTemporaryDir folder;
        const QByteArray pipe = folder.filePath(QStringLiteral("pipe.wbmp")).toLocal8Bit();
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        // The reader has to be opened first: a non-blocking open for writing fails with ENXIO
        // while nobody reads.
        const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
        const int filler = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        QVERIFY(reader >= 0 && filler >= 0);
        // A pipe with room for fewer bytes than the file: the write must wait, not fail.
        const int capacity = ::fcntl(filler, F_SETPIPE_SZ, 4096);
        // The kernel may grant more than was asked for, so the filling is measured by the size it
        // returns.
        QVERIFY(capacity > 0);
        // Leaves room for 2 bytes, fewer than the 6 to come. With a capacity of 4096 that is 4094
        // bytes of filling. So small a write to a pipe is all or nothing, so a non-blocking one
        // gets EAGAIN and not a partial count.
        const std::vector<char> fill(std::size_t(capacity - 2), 'x');
        QCOMPARE(::write(filler, fill.data(), fill.size()), ssize_t(fill.size()));
        ::close(filler);
        Bytes received;
        // The pause lets the writer meet the full pipe before anything is drained.
        std::thread drain([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            char buffer[8192];
            // The number of rounds is limited so that a writer that gave up cannot leave this
            // thread waiting for ever. Reads do not block, and an empty pipe gives 0 or -1, hence
            // the test for a positive count.
            for (int round = 0; round < 100; ++round) {
                const ssize_t count = ::read(reader, buffer, sizeof buffer);
                if (count > 0)
                    received.insert(received.end(), buffer, buffer + count);
                if (received.size() >= fill.size() + SmallImageBytes.size())
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        // The failure is only noted here. Leaving the function with the thread still running would
        // end the program, as a std::thread must be joined before it is destroyed.
        bool failed = false;
        try {
            WriteWbmpFile(smallImage(), pipe.toStdString());
        } catch (const IoError &) {
            failed = true;
        }
        // After the join, `received` belongs to this thread alone and the reader can be closed.
        drain.join();
        ::close(reader);
        QVERIFY(!failed);
        QCOMPARE(received.size(), fill.size() + SmallImageBytes.size());
        // The filling went in first, so the image must be the last six bytes, whole and in order.
        QCOMPARE(Bytes(received.end() - long(SmallImageBytes.size()), received.end()), SmallImageBytes);
    }

    // The link's text is relative and counts from the folder that holds the link, not from the
    // current directory. The file it names does not exist yet, so the writer must create it there
    // and keep the link.
    void danglingLinkCreatesTheFileItNames()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("real")));
        const QString link = folder.filePath(QStringLiteral("link.wbmp"));
        QCOMPARE(::symlink("real/new.wbmp", link.toLocal8Bit().constData()), 0);
        WriteWbmpFile(smallImage(), link.toStdString());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(folder.filePath(QStringLiteral("real/new.wbmp"))), SmallImageBytes);
    }
};

QTEST_GUILESS_MAIN(TestWbmpWriter)
#include "tst_wbmp_writer.moc"
