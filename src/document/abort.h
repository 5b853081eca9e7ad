#pragma once

#include <exception>

namespace bitloom {

// Ends the current command without a message; the handler guard swallows it.
struct EAbort : std::exception {
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort{}; }

} // namespace bitloom
