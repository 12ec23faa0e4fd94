#pragma once
// Work tables the query, price and settlement windows show read-only.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Table;
}
namespace ui {
class DataGrid;
}

namespace documents {

// Empties the template, copies it into a new private work table (its name
// into `name`) and shows that read-only in the grid. False when the copy
// failed.
bool openReadOnlyWorkTable(const QString& templ, QString& name, db::Table* table, ui::DataGrid* grid);

// The article master's text column for the line code `codeExpr`, '' where
// the master lacks the article (its first row where codes repeat).
QString articleText(const char* column, const QString& codeExpr);

// Replaces the work table's rows with the stored lines of document `code`
// (the columns of both tables) and names them from the article master.
// Throws db::Error.
void copyDocumentLines(db::Connection& c, const QString& workTable, const QString& lineTable,
                       const QStringList& columns, const QString& code);

// Shows the work table's lines anew: read again where the component is open,
// opened once the window has its work table; closed when that fails.
void showWorkLines(db::Table* lines, const QString& workTable);

}  // namespace documents
