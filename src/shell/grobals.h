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
#include "platform/report/page.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;

namespace report {
class Report;
}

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

    // Table and column names are inserted into statements only when they are
    // plain identifiers the catalog has (work tables included).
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

    // Running stock (kc_name_all, one row per article and warehouse). Every
    // line's change is one add-or-insert statement; the changes of one call
    // land together or not at all (inside the caller's transaction when it
    // has one). A new row takes the article's name, shape and units; a line
    // whose article is neither stocked in the warehouse nor in the article
    // master moves nothing. False when a statement failed: the call's
    // changes are rolled back. The lines are read in `query` (the caller's;
    // a scratch one when null), which is left closed.
    bool cacu_kc_name_all1(db::Query* query, const QString& lineTable, const QString& code, const QString& store,
                           int sign);
    // Only the lines whose type1 is the line type.
    bool cacu_kc_name_all2(db::Query* query, const QString& lineTable, const QString& code, const QString& store,
                           int sign, const QString& lineType);
    // A transfer (chg_all): sign x wz_num added at in_store, taken at out_store.
    bool cacu_kc_name_all_chg(db::Query* query, const QString& code, int sign);
    // Adds the quantity to the article's row in the warehouse, creating it
    // when missing. False when nothing was written.
    bool inserttokc_name_all(const QString& articleCode, const QString& store, double quantity);
    // Each line on its own against the stock of the warehouse (no row is 0);
    // shows "代码…数量超出库存,不能存盘" for the first line over it.
    bool check_num(db::Table* lines, const QString& store);
    // Every line has an article code (blanks trimmed); an empty table passes.
    bool can_add1(db::Table* lines);
    // False for no line, or one line without article code.
    bool can_save(db::Table* lines);

    // Article fill: the article's columns from wzdm into every row of the
    // table whose key column holds the code (empty values for an unknown
    // code). The article is read in ADOQuery1 (seekwzdm: in the query
    // passed), which is left closed.
    bool seekwzdm11(const QString& table, const QString& keyColumn, const QString& code);
    bool seekwzdm(db::Query* query, const QString& table, const QString& keyColumn, const QString& code);
    // ... and the purchase defaults: wz_price, tax_rate.
    bool seekwzdm1(const QString& table, const QString& keyColumn, const QString& code);
    // ... and the sales defaults: wz_price, rate (a rate of 0 means 100).
    bool seekwzdm2(const QString& table, const QString& keyColumn, const QString& code);
    // ... as seekwzdm2, and tax_rate.
    bool seekwzdm2_show_rate(const QString& table, const QString& keyColumn, const QString& code);
    // ... and in_price, show_price.
    bool seekwzdm_bom(const QString& table, const QString& keyColumn, const QString& code);
    // From the first bom row of the article: names and the price column as
    // wz_price.
    bool seekwzdm_bom_in(const QString& table, const QString& keyColumn, const QString& code,
                         const QString& priceColumn);
    // seekwzdm for every row of the component's work table, then reopens it.
    bool towzdm(db::Query* query, db::Table* component, const QString& table, const QString& keyColumn);
    // Average purchase price over the article's stock-in lines (in_all):
    // money summed to cents line by line over the quantity of priced lines,
    // to three decimals; 0 without priced quantity.
    double jj_price(const QString& code);
    // max/min/avg of the column as text (empty over no rows); the text is
    // left as it was on failure.
    bool max_price(const QString& table, const QString& column, QString& text);
    bool min_price(const QString& table, const QString& column, QString& text);
    bool average_price(const QString& table, const QString& column, QString& text);
    // Every row's price, to three decimals, into the table's rows of its key.
    bool get_price_2(db::Table* component, const QString& table, const QString& keyColumn,
                     const QString& priceColumn);

    // Amount in capital numerals for printed totals.
    QString SmallTOBig(double amount) const;

    // Printing. A short paper is the page of the next print job only; the
    // printer's own settings are never changed. A4 wide, the length clamped
    // to 27..432 mm.
    report::PageSetup SetPaperHeight(double mm);
    // 240 x 93 mm.
    report::PageSetup A4pagesize();
    // Gives the report the paper chosen for the next job (if any) and
    // forgets it.
    void usePaper(report::Report& form);
    std::optional<report::PageSetup> nextPaper;
    // Numbers the rows 1, 2, ... in n_code and appends numbered blank rows
    // up to a whole number of pages.
    bool get_n_code(db::Table* table, int rowsPerPage);
    QString get_software_name() const;
    QString get_print_label() const;
    QString get_print_label1() const;

    // Clearing the database, in one transaction after the confirmation.
    struct ClearResult {
        bool cleared = false;     // confirmed and committed
        QStringList passedOver;   // tables the catalog lacks
    };
    // Master data, documents, stock and derived tables.
    ClearResult clear_db_all();
    // Documents, stock and derived tables; master data stay.
    ClearResult clear_db_all1();
    // Empties attend_sc_all and gz_scjj_all.
    bool close_db_all();
    // True when none of the fourteen base lists is empty; each empty one
    // shows its message and its list window (through openListWindow).
    bool base_writed();
    // Opens the list window of a rights key modally; filled by the main
    // window. Empty: no window to open.
    std::function<bool(const QString& rightsKey)> openListWindow;

    // Dates, the working folder and settings. The formats are the
    // program's own; the system's are never changed.
    QString shortDateFormat = QStringLiteral("yyyy-MM-dd");
    QString longDateFormat = QStringLiteral("yyyy-MM-dd");
    QString shortTimeFormat = QStringLiteral("hh:mm:ss");
    QString longTimeFormat = QStringLiteral("hh:mm:ss");
    QChar dateSeparator = QLatin1Char('-');  // stands for '/' in a date format
    QChar timeSeparator = QLatin1Char(':');
    void SetSysDateFormat();
    // The date in the short date format, cut before a weekday name.
    QString datetostr2(const QDate& date);
    int monthday(int year, int month) const;
    QString getdir() const;
    // The operator who logged in (kept in memory, never read from a file).
    QString get_Operator() const;
    // The operator of the last login as name.txt records it; grants nothing.
    QString lastLoginOperator() const;
    // First line of ime.txt.
    QString imename() const;
    void imefirst(QWidget* edit) const;
    // Employees of the department (or, when the name box holds text, every
    // employee whose name contains it) into the name box's list; shows
    // "请先选择部门" without a department.
    bool get_department_name(QComboBox* department, QComboBox* names);
    // The task-switching keys while the main window is open: a flag of the
    // program only.
    void notsystembottom();
    void yessystembottom();
    bool systemKeysOff = false;
    void screen_size();
};

// The program's helper library; created at start-up.
extern TgrobalsForm* grobalsForm;
