#pragma once
// What the warehouse document queries share: no partner, the list of
// date / number / warehouse / department / handler, three ticked filters,
// the lines of the clicked document, and the list print.
#include "documents/querywindow.h"

namespace warehouse {

// The shared description of a query over `kind`_name / `kind`_all, listed
// into the template `kind`_cx and the lines into `linesTemplate`.
documents::QueryKind storeQuery(const QString& kind, const QString& caption, const QString& linesTemplate);

// The list print: its form, caption and title after the own company, the
// title band's second row, and the columns.
documents::PrintLayout storeQueryPrint(const QString& formName, const QString& caption, const QString& title,
                                       const documents::PrintRow& filters);

// Columns of the list print (日期, 单据号, 仓库, 部门, 经手人).
QList<documents::PrintColumn> storeQueryPrintColumns();

}  // namespace warehouse

namespace warehouse {

// The kinds of a two-kind document (方式): the radio buttons' captions and
// the type1 values they stand for; the list carries Type1.
void addKindFilter(documents::QueryKind& k, const QStringList& captions, const QStringList& values);

// The list print of a two-kind document: the handler, warehouse,
// department and kind in the title band, 方式 after 经手人.
documents::PrintLayout kindQueryPrint(const QString& formName, const QString& caption, const QString& title);

}  // namespace warehouse
