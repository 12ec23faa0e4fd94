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

    // Statements. True when the statement ran; a failure (a name the catalog
    // lacks included) points ADOTable2 at the table through error_db.
    bool renew1(const QString& table, const QString& column, const QString& value);
    bool update2(const QString& table, const QString& column, const QString& value, const QString& keyColumn,
                 const QString& keyValue);
    // The value as currency: four decimals.
    bool update21(const QString& table, const QString& column, double value, const QString& keyColumn,
                  const QString& keyValue);
    bool update22(const QString& table, const QString& column, double value, const QString& keyColumn,
                  const QString& keyValue);
    bool update23(const QString& table, const QString& column, const QDate& value, const QString& keyColumn,
                  const QString& keyValue);
    bool update33(const QString& table, const QString& column, double value, const QString& keyColumn1,
                  const QString& keyValue1, const QString& keyColumn2, const QString& keyValue2);
    bool update34(const QString& table, const QString& column, double value, const QString& keyColumn1,
                  const QString& keyValue1, const QString& keyColumn2, const QString& keyValue2,
                  const QString& keyColumn3, double keyValue3);
    // The component is not used; callers pass the one bound to the table.
    bool inserttocode(db::Table* component, const QString& table, const QString& column, const QString& value);
    bool deletefromtable3(const QString& table, const QString& column, const QString& value);
    bool deletefromtable4(const QString& table, const QString& column1, const QString& value1,
                          const QString& column2, double value2);
    // Deletes the rows whose two columns hold the same value; shows
    // "恢复原来数据库" on failure.
    bool deletefromtable5(const QString& table, const QString& column, const QString& otherColumn);
    // Shows "操作错误,恢复原来数据库" on failure.
    bool del_money_equ_0(const QString& table, const QString& column);
    // wz_price = wz_money / wz_num, 0 where wz_num is 0.
    bool cal_price(const QString& table);
    // Every row whose moneyed is empty gets 0.
    bool moneyed_equ_0(db::Table* component);
    // Empties the table and leaves the component open on it; on failure the
    // component stays closed, pointed at the name.
    bool db_clear(db::Table* component, const QString& table);
    void close_db1(db::Table* component, const QString& table);
    // Closes ADOTable2 and points it at the table; repairs nothing.
    void error_db(const QString& table);

    // Lookups: the rows found stay open in ADOQuery1 (seek12_1: in the query
    // passed), on the first row. seek21, seek22 and seek3 want exactly one
    // row, the others at least one.
    bool seek11(const QString& table, const QString& column, const QString& value);
    bool seek21(const QString& table, const QString& column, const QString& value);
    bool seek22(const QString& table, const QString& column1, const QString& value1, const QString& column2,
                const QString& value2);
    bool seek12(const QString& table, const QString& column, const QString& value);
    bool seek_upper21(const QString& table, const QString& column, const QString& value);
    bool seek12_1(db::Query* query, const QString& table, const QString& column, const QString& value);
    // The column contains the value, without regard to case.
    bool seek1(const QString& table, const QString& column, const QString& value);
    // The rights test: one row of empowers for operator, key and right.
    bool seek3(const QString& operatorName, const QString& key, const QString& right);

    // Sums over a table ("#T" work tables included): 0 over no rows and on
    // failure.
    double All_num1(const QString& table);
    double All_num2(const QString& table, const QString& column);
    // Rounded to four decimals, ties to even.
    double All_money1(const QString& table, const QString& column);
    // Sum of wz_money; on failure closes the component.
    double tj_money1(db::Table* component, const QString& table);
    // Rows with a code; shows "恢复原来数据库" on failure.
    int all_num(const QString& table);

    bool isint(const QString& text) const;
    bool isfloat(const QString& text) const;

    // Refills the box's list from the column: the values containing the
    // box's text, or every non-empty value when it has none. The text stays.
    bool select11(db::Table* component, const QString& column, QComboBox* box);

    // Work tables. The new "#T" name goes to `name` only on success.
    bool tonewtable(const QString& templ, QString& name);
    // Copies one document's lines (code, wz_code, wz_num, remark; the second
    // also wz_price and wz_money); stops at the first failure.
    bool alltabletotable1(const QString& source, const QString& target, const QString& code);
    bool alltabletotable2(const QString& source, const QString& target, const QString& code);

    // Numbering. True when a number was given; otherwise the out value is
    // left as it was.
    // [SHORT "-"] YYMMDD "0001" for the department named in the box.
    bool cac_codefirst(QComboBox* department, QString& number, const QDate& date);
    bool cac_codefirst1(QString& number, const QDate& date);
    // The successor of the last number of the day and department.
    bool codenext_table(const QString& table, const QString& department, const QDate& date, QString& number);
    // The last four characters counted on by one.
    bool codenext(const QString& number, QString& next);
    // The next free "C" + five digits.
    bool codenext_gxfdm(db::Table* component, const QString& table, QString& code);
    // PREFIX "-" five digits; empty (and false) past 99999.
    bool codenext_wzdm(db::Table* component, const QString& table, const QString& prefix, QString& code);


    // ---- running stock, article fill and prices, printing helpers,
    //      clearing and base-data check, dates, files and settings ----
    // (section B)
};

// The program's helper library; created at start-up.
extern TgrobalsForm* grobalsForm;
