/*
 * Turns report output back into text and queues answers for file dialogs. PDF text needs the
 * external pdftotext program; canReadPdf tells a missing tool from other causes of an empty
 * result.
 */
#include "reports.h"

#include "platform/os/gbk.h"
#include "platform/report/report.h"

#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>

namespace testing_support {

bool canReadPdf() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

QString pdfText(const report::Report& r, const QString& pdfPath)
{
    if (!canReadPdf() || !r.writePdf(pdfPath))
        return {};
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // No time limit: the output is read only once the process has ended.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList gbkLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = os::fromGbk(f.readAll()).split(QStringLiteral("\r\n"));
    // "A\r\nB\r\n" splits into "A", "B" and ""; just that one is dropped, so earlier blank lines
    // still count.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void saveAs(ScriptedModals& modals, const QString& path)
{
    modals.then<QFileDialog>([path](QFileDialog& d) {
        d.selectFile(path);
        // QFileDialog's accept is protected; the call through QDialog still dispatches to it.
        static_cast<QDialog&>(d).accept();
    });
}

void cancelSave(ScriptedModals& modals)
{
    modals.then<QFileDialog>([](QFileDialog& d) { static_cast<QDialog&>(d).reject(); });
}

}  // namespace testing_support
