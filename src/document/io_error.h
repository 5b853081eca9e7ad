#pragma once

#include <stdexcept>
#include <string>

namespace bitloom {

// A failed file operation: the text shown to the user (without its full stop) and the system's
// error number behind it.
class IoError : public std::runtime_error {
public:
    explicit IoError(int errorNumber);

    int errorNumber() const { return m_errorNumber; }

    static std::string textFor(int errorNumber);

private:
    int m_errorNumber;
};

} // namespace bitloom
