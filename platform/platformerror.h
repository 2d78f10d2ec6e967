#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace quillo {

// A run-time error raised by a platform service (the spreadsheet, the
// printer, a dialog cancelled with its cancel-raises-error switch on). The
// number is what the program's error handlers tell apart.
class PlatformError : public std::exception {
public:
    PlatformError(int number, const QString &description)
        : m_number(number)
        , m_description(description)
        , m_what(description.toUtf8())
    {
    }

    int number() const { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

// Error numbers.
constexpr int kErrObjectRequired = 424;
// Automation finds no such file, or no application that opens it.
constexpr int kErrAutomationFile = 432;
constexpr int kErrPrinter = 482;
// A spreadsheet operation failed (a bad address, a cell outside the sheet).
constexpr int kErrSheetOperation = 1004;
// A dialog was cancelled.
constexpr int kErrCancel = 32755;

} // namespace quillo
