/*
 * Each method forwards to the global POSIX function of the same name and leaves errno as that call
 * set it, so a caller must read errno before making another call.
 */
#include "document/file_system.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace bitloom {

int FileSystem::open(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileSystem::write(int fd, const void *data, size_t size) { return ::write(fd, data, size); }
int FileSystem::fsync(int fd) { return ::fsync(fd); }
int FileSystem::close(int fd) { return ::close(fd); }
int FileSystem::rename(const char *from, const char *to) { return ::rename(from, to); }
int FileSystem::unlink(const char *path) { return ::unlink(path); }
int FileSystem::access(const char *path, int mode) { return ::access(path, mode); }

FileSystem &FileSystem::posix()
{
    // Built on the first call, then shared by later ones.
    static FileSystem instance;
    return instance;
}

} // namespace bitloom
