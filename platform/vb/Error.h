#pragma once
// Run-time errors as the original runtime raised them: a number, a source and a
// description.  One exception type for the whole system.
#include <QString>
#include <exception>
#include <string>

namespace vb {

// The base of the error numbers a component raises of its own (vbObjectError).
constexpr long vbObjectError = -2147221504;

class Error : public std::exception {
public:
    // An empty description is filled with the standard text of the number.
    explicit Error(long number, QString source = {}, QString description = {});

    long Number() const noexcept { return number; }
    const QString& Source() const noexcept { return source; }
    const QString& Description() const noexcept { return description; }

    // Adds a procedure's name to the source, as a handler does before passing
    // the error on: "Proc" for an empty source, else "Proc/<old source>".
    Error& AddSource(const QString& procName);

    const char* what() const noexcept override;

    long number = 0;
    QString source;
    QString description;

private:
    mutable std::string m_what;
};

// The standard description of a run-time or engine error number (e.g. 13 "Type mismatch").
QString ErrorDescription(long number);

[[noreturn]] void Raise(long number, const QString& source = {}, const QString& description = {});

// For use inside a catch block: adds procName to the source of the error being
// handled and rethrows it.  A non-vb exception becomes error 51 ("Internal error")
// carrying its what() text.
[[noreturn]] void Rethrow(const QString& procName);

} // namespace vb
