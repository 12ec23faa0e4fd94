#pragma once
// A plain-text print job: lines drawn one under the other in a fixed-pitch
// font on the default printer, or written to a PDF when no printer is
// configured. Tests read the lines back through the hook.
#include "platform/os/files.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace report {

// Prints the lines as one job. pdfWhenNoPrinter: the file written when the
// system has no default printer. False when nothing could be printed.
bool printText(const QStringList& lines, const QString& pdfWhenNoPrinter);

// Takes every job instead of the printer (tests); its result is the job's.
using TextJobHook = std::function<bool(const QStringList& lines)>;
void setTextJobHook(TextJobHook hook);

// The PDF of the lines (also what printText writes without a printer),
// whole or not at all.
os::Written writeTextPdf(const QStringList& lines, const QString& path);

}  // namespace report
