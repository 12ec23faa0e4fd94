/*
 * Prepares work tables for read-only display: a template is emptied and copied, SQL fills the copy
 * with one document's lines, and the table behind the grid is read again. Errors while showing a
 * table are absorbed here, while those of the filling SQL reach the caller.
 */
#include "worktables.h"

#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "platform/ui/datagrid.h"
#include "shell/grobals.h"

namespace documents {

bool openReadOnlyWorkTable(const QString& templ, QString& name, db::Table* table, ui::DataGrid* grid)
{
    grobalsForm->db_clear(grobalsForm->ADOTable1, templ);
    if (!grobalsForm->tonewtable(templ, name))
        return false;
    table->setTableName(name);
    table->setReadOnly(true);
    // A failed open still gives true; the grid is then bound to a closed table.
    try {
        table->open();
    } catch (const db::Error&) {
    }
    grid->setDataset(table);
    grid->setReadOnly(true);
    return true;
}

// codeExpr is spliced in as SQL text, so it must be an expression such as a qualified column.
// Where a code repeats, min picks one value for each column separately.
QString articleText(const char* column, const QString& codeExpr)
{
    return QStringLiteral("coalesce((select min(w.%1) from wzdm w where w.code = %2), '')")
        .arg(QString::fromLatin1(column), codeExpr);
}

void copyDocumentLines(db::Connection& c, const QString& workTable, const QString& lineTable,
                       const QStringList& columns, const QString& code)
{
    c.exec(QStringLiteral("delete from %1").arg(workTable));
    const QString cols = columns.join(QLatin1Char(','));
    c.exec(QStringLiteral("insert into %1 (%2) select %2 from %3 where code = ? order by %4")
               .arg(workTable, cols, lineTable, db::kRowId),
           {code});
    // The table name in front ties each subquery to the row being updated.
    const QString lineCode = workTable + QStringLiteral(".wz_code");
    c.exec(QStringLiteral("update %1 set wz_name = %2, wz_type = %3, wz_unit = %4")
               .arg(workTable, articleText("name", lineCode), articleText("shape", lineCode),
                    articleText("units", lineCode)));
}

void showWorkLines(db::Table* lines, const QString& workTable)
{
    try {
        if (lines->active())
            lines->refresh();
        else if (!workTable.isEmpty())
            lines->open();
    } catch (const db::Error&) {
        // Closing keeps the previous document's lines from staying on show.
        lines->close();
    }
}

}  // namespace documents
