// The one run-time error of the program. Every layer raises it, the grid and
// the arrays included, so a handler that traps errors catches them all with
// one catch and shows its own message. No Qt type shows here.
#pragma once

#include <stdexcept>
#include <string>

namespace values {

enum class ErrorKind {
    InvalidProcedureCall = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    BadFileName = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    DeviceIOError = 57,
    InputPastEndOfFile = 62,
    PermissionDenied = 70,
    PathNotFound = 76,
    // The grid's own: a row or column outside the grid.
    InvalidRowValue = 30009,
    InvalidColumnValue = 30010,
};

// The text the system gives each kind ("Overflow", "Subscript out of range", ...).
std::string errorDescription(ErrorKind kind);

// what() reads "Run-time error '6': Overflow".
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(ErrorKind kind);
    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_;
};

[[noreturn]] void raise(ErrorKind kind);

}  // namespace values
