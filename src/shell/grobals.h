#pragma once
// The shared helper library every window calls (`grobalsForm`). A plain
// object, not a window: it keeps its named query components because callers
// read the row a lookup leaves in ADOQuery1 before their next helper call.
//
// Helpers report failure through their result (bool, or an empty/zero value
// where the caller only needs the value); they show a message only where the
// system's own behaviour says so.
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;

class TgrobalsForm : public QObject {
public:
    explicit TgrobalsForm(QObject* parent = nullptr);
    ~TgrobalsForm() override;

    // Components (all on the program's connection).
    db::Query* ADOQuery1;       // scratch: lookups leave their rows here
    db::Query* ADOQuery2;       // second statement runner
    db::Query* ADOQuery3;       // running-stock insert
    db::Query* deleteADOQuery;  // emptying tables
    db::Query* countADOQuery;   // all_num
    db::Query* newfileADOQuery; // work tables
    db::Table* ADOTable1;
    db::Table* ADOTable2;       // error_db points it at the failing table
    db::Table* in_allADOTable;

    // Table and column names are inserted into statements only when the
    // catalog has them (work tables included); everything else is a failure.
    bool knownTable(const QString& table) const;
    bool knownColumns(const QString& table, const QStringList& columns) const;

    // ---- statements, lookups, sums, input tests, work tables, numbering ----
    // (section A)

    // ---- running stock, article fill and prices, printing helpers,
    //      clearing and base-data check, dates, files and settings ----
    // (section B)
};

// The program's helper library; created at start-up.
extern TgrobalsForm* grobalsForm;
