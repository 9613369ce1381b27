/*
 * Gives each error kind its text and throws it as a RuntimeError, whose message joins the kind's
 * number and that text. Code elsewhere calls raise, which builds the exception; a handler can then
 * read what() or branch on kind().
 */
#include "values/RuntimeError.h"

namespace values {

std::string errorDescription(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::InvalidProcedureCall:
            return "Invalid procedure call or argument";
        case ErrorKind::Overflow:
            return "Overflow";
        case ErrorKind::SubscriptOutOfRange:
            return "Subscript out of range";
        case ErrorKind::DivisionByZero:
            return "Division by zero";
        case ErrorKind::TypeMismatch:
            return "Type mismatch";
        case ErrorKind::BadFileName:
            return "Bad file name or number";
        case ErrorKind::FileNotFound:
            return "File not found";
        case ErrorKind::BadFileMode:
            return "Bad file mode";
        case ErrorKind::DeviceIOError:
            return "Device I/O error";
        case ErrorKind::InputPastEndOfFile:
            return "Input past end of file";
        case ErrorKind::PermissionDenied:
            return "Permission denied";
        case ErrorKind::PathNotFound:
            return "Path not found";
        case ErrorKind::InvalidRowValue:
            return "Invalid Row value";
        case ErrorKind::InvalidColumnValue:
            return "Invalid Column value";
    }
    // Reached by a value cast to ErrorKind that has no case above. The switch has no default, so a
    // compiler can warn when a new kind is left out.
    return "Application-defined or object-defined error";
}

// The enumerator's value becomes the number in the message, so renumbering a kind changes what the
// user reads.
RuntimeError::RuntimeError(ErrorKind kind)
    : std::runtime_error("Run-time error '" + std::to_string(static_cast<int>(kind)) + "': " + errorDescription(kind)),
      kind_(kind) {}

void raise(ErrorKind kind) {
    throw RuntimeError(kind);
}

}  // namespace values
