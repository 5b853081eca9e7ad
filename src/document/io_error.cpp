/*
 * Maps an error number to the text a user sees; the constructor hands that text to
 * std::runtime_error, so what() returns it.
 */
#include "document/io_error.h"

#include <cerrno>

namespace bitloom {

IoError::IoError(int errorNumber) : std::runtime_error(textFor(errorNumber)), m_errorNumber(errorNumber) {}

std::string IoError::textFor(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "Disk full";
    // Other numbers appear in the text itself: 5 gives "I/O error 5".
    default:
        return "I/O error " + std::to_string(errorNumber);
    }
}

} // namespace bitloom
