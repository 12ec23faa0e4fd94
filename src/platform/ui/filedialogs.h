#pragma once
// Choosing comma-separated files to import or export. The working folder
// (the current directory) is the same after the dialog as before it, since
// the selection hand-over files are read from there.
#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

// The chosen file, or empty when the user cancelled. Filters: "*.csv" and
// all files. The dialogs go through showModal().
QString openCsvFile(QWidget* parent = nullptr, const QString& caption = QStringLiteral("打开"));
// Any existing file; the name filters ("exe file (*)"), or none.
QString openFile(QWidget* parent = nullptr, const QString& caption = QStringLiteral("打开"),
                 const QStringList& nameFilters = {});
QString saveCsvFile(QWidget* parent = nullptr, const QString& caption = QStringLiteral("另存为"));

}  // namespace ui
