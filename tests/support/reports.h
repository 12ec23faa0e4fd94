#pragma once
// Reading back what a report window printed and exported.
#include "modals.h"

#include <QString>
#include <QStringList>

namespace report {
class Report;
}

namespace testing_support {

// The report written to a PDF file and read back as text (layout kept);
// empty when the reader is not installed.
QString pdfText(const report::Report& r, const QString& pdfPath);
bool canReadPdf();
// The lines of a GBK file with CR LF line ends (the last, empty one dropped).
QStringList gbkLines(const QString& path);
// The next save dialog picks this file.
void saveAs(ScriptedModals& modals, const QString& path);
// The next save dialog is cancelled.
void cancelSave(ScriptedModals& modals);

}  // namespace testing_support
