#pragma once
// The query window shared by every document kind's search: a date range and
// optional filters, the list built into a private work table by one
// INSERT ... SELECT, the grid, the lines of the clicked document below it,
// totals, the list print and the CSV export. A kind's query window is this
// base driven by its QueryKind (data); subclasses only name their controls.
#include "printlayout.h"

#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QDate>
#include <QHash>
#include <QVariantList>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
class FieldValue;
}

namespace documents {

struct GridColumn {
    QString column;
    QString caption;
    bool visible = true;
};

// A column of the list and the SQL that fills it from the searched table
// (alias h); {partner} stands for the partner's full name.
struct FillColumn {
    QString column;
    QString expression;
};

struct QueryTotal {
    enum Sum {
        Currency,  // the sum as a currency value (four decimals), plain text
        Plain,     // the sum as it comes
        Cents,     // rounded half to even to 0.01
    };
    QString name;     // the box's object name
    QString caption;
    QString column;
    bool overLines = false;  // the lines view instead of the list
    Sum sum = Currency;
};

struct QueryKind {
    QString key;           // rights key
    QString caption;
    QString searchTable;   // header (or payment) table
    QString dateColumn = QStringLiteral("date1");
    QString listTemplate;
    QList<GridColumn> listColumns;
    QList<FillColumn> fill;
    QString order = QStringLiteral("h.code");

    // The partner: its table, the searched table's column with its code,
    // the label of the check box and the control names.
    QString partnerTable = QStringLiteral("gfdm");
    QString partnerColumn = QStringLiteral("gfdm");
    QString partnerLabel = QStringLiteral("供货单位");
    QString partnerPrefix = QStringLiteral("gfmc");       // gfmcEdit, gfmcCheckBox
    QString partnerButton = QStringLiteral("selegfdmBitBtn");
    bool partnerStaysEditable = false;

    bool storeFilter = true;
    bool statusFilter = false;
    QString statusLabel = QStringLiteral("采购状况");
    QString statusColumn = QStringLiteral("status");
    QString statusItemsTable = QStringLiteral("base");
    QString statusItemsColumn = QStringLiteral("jh_status");
    // The department is a condition of its own when no 经手人 is chosen.
    bool departmentCondition = false;
    bool editablePersonBoxes = false;

    // The lines view: a copy of the template filled from the line table.
    QString linesTemplate;          // empty: no lines view
    QString lineTable;
    QStringList lineColumns;        // copied by name
    QList<GridColumn> lineGrid;
    bool linesOnLeave = false;      // shown when the list grid loses the focus
    bool linesOnLinesEnter = false; // also when the lines grid takes it

    // Orders: the list amount becomes the sum of the document's lines.
    QString amountColumn;           // list column
    QString lineAmountColumn;       // line-table column summed

    QString noMatch;                // empty: no message
    QList<QueryTotal> totals;
    bool totalsOnlyWhenFound = false;
    bool clearTotalsOnOpen = false;

    PrintLayout print;
    bool landscape = false;
    QString exportTitles;           // empty: no export
    QStringList exportColumns;
};

// The list of a search as SQL: one INSERT ... SELECT, and its bound values.
struct QuerySql {
    QString sql;
    QVariantList values;
};

// The search's filters, as the window's boxes hold them (ticked and not
// empty; otherwise empty).
struct QueryFilters {
    QDate from, to;
    QString partnerName;
    QString store;
    QString department;
    QString person;
    QString status;
};

// The statement that fills the list table; callable without the window
// (tests and benchmarks). A partner name that names no partner finds nothing.
QuerySql searchSql(db::Connection& conn, const QueryKind& kind, const QString& listTable,
                   const QueryFilters& filters);

// The partner's full name by code, as a correlated expression over `codeExpr`.
QString partnerNameSql(const QString& partnerTable, const QString& codeExpr);
// The code of the first partner whose full name is the text; empty when none.
QString partnerCode(db::Connection& conn, const QString& partnerTable, const QString& name);
// A field as the grids and the exports show it: dates yyyy-MM-dd, numbers
// in plain form.
QString displayText(const db::Dataset& data, int row, const QString& column);
QString displayText(const db::FieldValue& value);
// Writes the rows of the dataset as a comma-separated file (no quoting).
bool exportCsv(const QString& file, const QString& titles, const db::Dataset& data, const QStringList& columns);
// The own company name (userunit of table userunit).
QString ownCompany(db::Connection& conn);

class QueryWindow : public ui::Window {
    Q_OBJECT
public:
    explicit QueryWindow(const QueryKind& kind, QWidget* parent = nullptr);
    ~QueryWindow() override;

    const QueryKind& kind() const { return kind_; }
    QString listTable() const { return listTable_; }
    QString linesTable() const { return linesTable_; }
    QueryFilters filters() const;

    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* DateTimePicker2;
    QCheckBox* partnerCheckBox;
    QLineEdit* partnerEdit;
    QPushButton* partnerButton;
    QCheckBox* ckCheckBox;
    ui::ComboBox* storeBox;
    QCheckBox* departmentCheckBox;
    ui::ComboBox* departmentBox;
    ui::ComboBox* name1Box;
    QCheckBox* statusCheckBox;
    ui::ComboBox* statusBox;
    QPushButton* findBitBtn;
    QPushButton* printBitBtn;
    QPushButton* out_dataBitBtn;  // null without an export
    QPushButton* quitBitBtn;
    ui::DataGrid* DBGrid1;
    ui::DataGrid* DBGrid2;        // null without a lines view
    db::Table* list;
    db::Table* lines;             // null without a lines view
    // Total boxes by object name.
    QLineEdit* total(const QString& name) const { return totals_.value(name); }
    // The report being previewed, while its preview is open.
    report::Report* printing() const { return printing_; }

    void findBitBtnClick();
    void DBGrid1CellClick();
    void printBitBtnClick();
    void out_dataBitBtnClick();
    void selectPartner();
    void storeBoxEnter();
    void departmentBoxEnter();
    void name1BoxEnter();
    void statusBoxEnter();

protected:
    void activate() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void computeTotals();
    void showLines();

    const QueryKind& kind_;
    QString listTable_;
    QString linesTable_;
    QHash<QString, QLineEdit*> totals_;
    report::Report* printing_ = nullptr;
};

}  // namespace documents
