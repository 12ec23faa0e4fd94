/*
 * Lets the user pick one file to open or save and returns its path, or an empty string on cancel.
 * The public functions differ only in the mode and filters they pass to chooseFile.
 */
#include "filedialogs.h"

#include "window.h"

#include <QDir>
#include <QFileDialog>

namespace ui {
namespace {

QString chooseFile(QWidget* parent, const QString& caption, QFileDialog::AcceptMode mode,
                   const QStringList& filters = {QStringLiteral("csv file (*.csv)"), QStringLiteral("所有文件 (*)")})
{
    const QString workDir = QDir::currentPath();
    QFileDialog dialog(parent, caption, workDir);
    // An empty list leaves the dialog without name filters of ours.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        // An export replaces the file without asking, and no box may show
        // outside the message functions.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    const int result = showModal(dialog);
    // Restored before the result is looked at, so a cancelled dialog is covered too. The selected
    // paths are absolute and do not depend on it.
    QDir::setCurrent(workDir);
    const QStringList files = dialog.selectedFiles();
    // The dialog can report a selection even when it was cancelled, so the result decides first.
    if (result != QDialog::Accepted || files.isEmpty())
        return {};
    return files.first();
}

}  // namespace

QString openCsvFile(QWidget* parent, const QString& caption) { return chooseFile(parent, caption, QFileDialog::AcceptOpen); }

QString openFile(QWidget* parent, const QString& caption, const QStringList& nameFilters)
{
    return chooseFile(parent, caption, QFileDialog::AcceptOpen, nameFilters);
}

QString saveCsvFile(QWidget* parent, const QString& caption) { return chooseFile(parent, caption, QFileDialog::AcceptSave); }

}  // namespace ui
