#include "document/wbmp.h"

#include "document/io_error.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace bitloom {

void EncodeWbmpData(Document &document)
{
    const int bytesPerRow = (document.ImageWidth + 7) / 8;
    std::size_t next = 0;
    for (int y = 0; y < document.ImageHeight; ++y) {
        for (int byte = 0; byte < bytesPerRow && next < document.WbmpData.size(); ++byte, ++next) {
            int value = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                if (x < document.ImageWidth && document.Boxi.pixel(x, y) == clWhite)
                    value |= 0x80 >> bit;
            }
            document.WbmpData[next] = value;
        }
    }
}

std::string TargetPath(const std::string &fileName)
{
    const std::size_t slash = fileName.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (fileName.find(".wbmp", nameStart) != std::string::npos)
        return fileName;
    return fileName + ".wbmp";
}

std::vector<unsigned char> WbmpFileBytes(const Document &document)
{
    std::vector<unsigned char> bytes{0x00, 0x00, static_cast<unsigned char>(document.ImageWidth),
                                     static_cast<unsigned char>(document.ImageHeight)};
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(document.ByteCount), document.WbmpData.size());
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<unsigned char>(document.WbmpData[i]));
    return bytes;
}

namespace {

[[noreturn]] void failWith(int errorNumber) { throw IoError(errorNumber); }

void writeAll(FileSystem &fileSystem, int fd, const std::vector<unsigned char> &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = fileSystem.write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            failWith(errno);
        if (written == 0)
            failWith(ENOSPC);
        done += static_cast<std::size_t>(written);
    }
}

std::string folderOf(const std::string &path);

// Symbolic links are followed, so the file they point to is the one replaced, also when that
// file does not exist yet.
std::string resolvedTarget(const std::string &path)
{
    std::string target = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        if (char *real = realpath(target.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real);
            return resolved;
        }
        // A link to a file that does not exist yet: follow it by hand.
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length <= 0)
            return target;
        link.resize(static_cast<std::size_t>(length));
        target = link.front() == '/' ? link : folderOf(target) + "/" + link;
    }
    failWith(ELOOP); // a loop of links names no file to write
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string temporaryName(const std::string &folder)
{
    static std::mt19937 generator{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = folder + "/.bitloom-";
    for (int i = 0; i < 8; ++i)
        name += letters[generator() % (sizeof letters - 1)];
    return name + ".tmp";
}

void syncFolder(const std::string &folder)
{
    // Best effort: the new file is already in place, a failure here cannot be undone.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// While a pipe is written, a reader that goes away must give an error, not end the program
// with SIGPIPE.
class BrokenPipeIgnored {
public:
    BrokenPipeIgnored()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &m_previous);
    }
    ~BrokenPipeIgnored() { sigaction(SIGPIPE, &m_previous, nullptr); }
    BrokenPipeIgnored(const BrokenPipeIgnored &) = delete;
    BrokenPipeIgnored &operator=(const BrokenPipeIgnored &) = delete;

private:
    struct sigaction m_previous {};
};

// Used where no temporary file can serve: devices and pipes, and a folder that refuses new
// files while the file itself may be written.
void writeInPlace(FileSystem &fileSystem, const std::string &path, const std::vector<unsigned char> &bytes,
                  bool regular)
{
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (regular ? 0 : O_NONBLOCK);
    const int fd = fileSystem.open(path.c_str(), flags, 0666);
    if (fd < 0)
        failWith(errno);
    // Opening without blocking only keeps a pipe with no reader from freezing the window; the
    // writes themselves may wait for a slow reader.
    if (!regular)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const BrokenPipeIgnored brokenPipeIgnored;
    try {
        writeAll(fileSystem, fd, bytes);
        if (regular && fileSystem.fsync(fd) != 0)
            failWith(errno);
    } catch (const IoError &) {
        fileSystem.close(fd);
        throw;
    }
    if (fileSystem.close(fd) != 0)
        failWith(errno);
}

} // namespace

void WriteWbmpFile(const Document &document, const std::string &path, FileSystem &fileSystem)
{
    const std::vector<unsigned char> bytes = WbmpFileBytes(document);
    const std::string target = resolvedTarget(path);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        failWith(errno);
    if (exists && S_ISDIR(existing.st_mode))
        failWith(EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) {
        writeInPlace(fileSystem, target, bytes, false);
        return;
    }
    // A file the user may not write stays as it is, as an in-place write would leave it: the
    // rename below needs only the folder's permission.
    if (exists && fileSystem.access(target.c_str(), W_OK) != 0)
        failWith(errno);

    const std::string folder = folderOf(target);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(folder);
        fd = fileSystem.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        const bool folderRefuses = error == EACCES || error == EPERM || error == EROFS;
        if (folderRefuses && exists) {
            writeInPlace(fileSystem, target, bytes, true);
            return;
        }
        failWith(error);
    }

    bool open = true;
    try {
        if (exists) {
            if (::fchmod(fd, existing.st_mode & 07777) != 0)
                failWith(errno);
            // Keeping the owner needs privileges we may lack; the contents matter more.
            [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
        }
        writeAll(fileSystem, fd, bytes);
        if (fileSystem.fsync(fd) != 0)
            failWith(errno);
        open = false;
        if (fileSystem.close(fd) != 0)
            failWith(errno);
        if (fileSystem.rename(temporary.c_str(), target.c_str()) != 0)
            failWith(errno);
    } catch (const IoError &) {
        if (open)
            fileSystem.close(fd);
        fileSystem.unlink(temporary.c_str());
        throw;
    }
    syncFolder(folder);
}

} // namespace bitloom
