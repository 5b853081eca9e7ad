#pragma once

#include <sys/types.h>

namespace bitloom {

// The POSIX calls the WBMP writer makes, as a seam: tests replace single steps to make them
// fail with a chosen error number. Each returns what the POSIX call returns and sets errno.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open(const char *path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void *data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    virtual int unlink(const char *path);
    virtual int access(const char *path, int mode);

    static FileSystem &posix();
};

} // namespace bitloom
