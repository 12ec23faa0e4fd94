#include "kc_selection.h"

#include "documents/reportwindow.h"
#include "platform/db/connection.h"

namespace warehouse {

bool carriedStock()
{
    try {
        return !db::Connection::main()->scalar(QStringLiteral("select 1 from kc_lastnum limit 1")).isNull();
    } catch (const db::Error&) {
        return false;
    }
}

Statement stockRows(const QString& choice, const QString& search, const QStringList& searched)
{
    Statement s;
    s.sql = QStringLiteral("select distinct k.code1,k.wz_name,k.wz_type,k.wz_unit,k.num,k.store from kc_name_all k "
                           "where coalesce(k.code1,'')<>''");
    if (choice != kAllSummary && choice != kAllDetail) {
        s.sql += QStringLiteral(" and k.store=?");
        s.values << choice;
    }
    if (!search.isEmpty() && !searched.isEmpty()) {
        QStringList any;
        // An expression that is a whole condition (an exists) takes the
        // pattern as it is.
        for (const QString& e : searched) {
            any << (e.startsWith(QLatin1String("exists")) ? e : documents::ReportWindow::containsSql(e));
            s.values << documents::ReportWindow::containsPattern(search);
        }
        s.sql += QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    return s;
}

QString sortColumn(const QString& choice)
{
    const int i = kSortChoices.indexOf(choice);
    return i == 0 ? QStringLiteral("code1") : i == 1 ? QStringLiteral("wz_name") : i == 2 ? QStringLiteral("num") : QString();
}

}  // namespace warehouse
