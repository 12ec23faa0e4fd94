#pragma once
// The query window shared by every document kind's search: a date range and
// optional filters, the list built into a private work table by one
// INSERT ... SELECT, the grid, the lines of the clicked document below it,
// totals, the list print and the CSV export. A kind's query window is this
// base driven by its QueryKind (data); subclasses only name their controls.
#include "kind.h"
#include "printlayout.h"

#include "platform/db/table.h"
#include "platform/os/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QDate>
#include <QHash>
#include <QVariantList>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QProgressBar;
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
// (alias h); {partner} stands for the partner's full name (a join, added
// only where a column names it).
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

// A journal's source of lines: the line table (alias l) joined to its
// header (h) and to the article master (w); lines whose article is not in
// the master are left out. The fill expressions may use all three, and the
// aliases of the source's own lookups.
struct QuerySource {
    QString headerTable;
    QString lineTable;
    QList<FillColumn> fill;
    // Per sort choice: what orders lines of one date and article.
    QHash<QString, QString> tieOrder;
    // Further lookups, each a LEFT JOIN clause onto l or h (a join to a
    // grouped table, never a subquery per row).
    QStringList joins;
};

// Which of 部门 / 经手人 are conditions.
enum class PersonRule {
    PersonOnly,              // the department only narrows the 经手人 list
    DepartmentWhenNoPerson,  // the department when no 经手人 is chosen
    DepartmentAndPerson,     // the department, and the 经手人 when chosen
    Separate,                // each on its own (经手人 by its own check box
                             // when the kind has one, else whenever chosen)
};

// What besides a click in the list shows the clicked document's lines.
enum class LinesShown {
    OnClick,               // nothing
    OnListEnter,           // the list grid taking the focus
    OnListOrLinesEnter,    // either grid taking the focus
    OnListLeave,           // the list grid losing the focus
};

// A further warehouse filter on a column of its own; entering its box lists
// every warehouse.
struct StoreFilter {
    QString checkName;  // its check box, e.g. out_ckBox
    QString label;
    QString boxName;
    QString column;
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
    bool partnerFilter = true;

    // Without party filters the 部门/经手人 row is not shown.
    bool partyFilters = true;
    bool storeFilter = true;
    QString storeLabel = QStringLiteral("仓库");
    QList<StoreFilter> moreStores;
    QString departmentLabel = QStringLiteral("部门");
    QString personCheckLabel;       // non-empty: 经手人 has a check box
    bool personEnterClears = false; // entering 经手人 with a department empties it
    // A kind filter: a check box and one radio button per value.
    QString typeColumn;             // empty: none
    QString typeLabel = QStringLiteral("方式");
    QStringList typeCaptions;
    QStringList typeValues;
    bool statusFilter = false;
    QString statusLabel = QStringLiteral("采购状况");
    QString statusColumn = QStringLiteral("status");
    QString statusItemsTable = QStringLiteral("base");
    QString statusItemsColumn = QStringLiteral("jh_status");
    std::optional<PersonRule> personRule;  // no default: every kind with party filters states it
    bool editablePersonBoxes = false;
    // Entering 经手人 without a department says "请先选择部门".
    bool askDepartment = false;

    // Journals: lines of several sources, with a sort choice and an
    // article search; the list is in date, then article order.
    QList<QuerySource> sources;
    QStringList sortItems;          // non-empty: a sort must be chosen
    bool articleSearch = false;
    // When the second source (returns) has lines in the search, this column
    // of every row is computed from the row's other list columns instead.
    FillColumn returnsRecompute;
    QString note;                   // under the grid
    // The caption takes the program title and a status line shows the
    // operator and today's date.
    bool statusLine = false;
    // The status line begins with this caption and the second footer text;
    // empty: it has neither.
    QString signerCaption;

    // The lines view: a copy of the template filled from the line table.
    QString linesTemplate;          // empty: no lines view
    QString lineTable;
    QStringList lineColumns;        // copied by name
    QList<GridColumn> lineGrid;
    std::optional<LinesShown> linesShown;  // no default: every kind with a lines view states it
    // Line columns rounded half to even to these decimals (2, 3 or 4).
    QHash<QString, int> lineDecimals;

    // Statements run on the filled list ({list} is its name).
    QStringList afterFill;

    // A keyword box (findEdit): rows whose columns contain it, any case.
    QStringList keywordColumns;
    QString keywordLabel;

    QString noMatch;                // empty: no message
    // A failing search is recorded (error_db) without a message.
    bool quietErrors = false;
    QList<QueryTotal> totals;
    bool totalsOnlyWhenFound = false;
    bool clearTotalsOnOpen = false;

    QList<PrintLayout> prints;      // more than one: a menu of them
    // What closing the list print's preview does: the window as it was, or
    // the opening again (today's dates, a new empty list). Every kind says.
    std::optional<AfterPreview> afterPreview;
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
    QString sort;
    QString searchItem;  // 查询项目
    QString searchText;
    QString keyword;
    QHash<QString, QString> stores;  // further warehouse filters by column
    QString type;
};

// The article column a search item looks in.
QString searchColumn(const QString& item);

// The statement that fills the list table; callable without the window
// (tests and benchmarks). A partner name that names no partner finds nothing.
QuerySql searchSql(db::Connection& conn, const QueryKind& kind, const QString& listTable,
                   const QueryFilters& filters);

// One source's SELECT of a journal; appends its bound values.
QString journalSourceSql(db::Connection& conn, const QueryKind& kind, int index, const QueryFilters& filters,
                         QVariantList& values);

// The partner's full name by code: a LEFT JOIN clause that brings in alias
// `alias` for `codeExpr`, and the name's expression over it ('' when none).
QString partnerJoinSql(const QString& partnerTable, const QString& codeExpr, const QString& alias);
QString partnerNameSql(const QString& alias);
// The code of the first partner whose full name is the text; empty when none.
QString partnerCode(db::Connection& conn, const QString& partnerTable, const QString& name);
// The employees of a department, in table order.
QStringList departmentStaff(db::Connection& conn, const QString& department);
// A field as the grids and the exports show it: dates yyyy-MM-dd, numbers
// in plain form.
QString displayText(const db::Dataset& data, int row, const QString& column);
QString displayText(const db::FieldValue& value);
// Writes the rows of the dataset as a comma-separated file, whole or not at
// all.
os::Written exportCsv(const QString& file, const QString& titles, const db::Dataset& data, const QStringList& columns);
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
    QCheckBox* nameCheckBox;      // null unless 经手人 has a check box
    QCheckBox* typeCheckBox;      // null without a kind filter
    QList<QRadioButton*> typeButtons;
    // The further warehouse filters by their control names.
    QCheckBox* storeCheck(const QString& name) const { return storeChecks_.value(name); }
    ui::ComboBox* storeFilterBox(const QString& name) const { return storeBoxes_.value(name); }
    QCheckBox* statusCheckBox;
    ui::ComboBox* statusBox;
    ui::ComboBox* sortBox;        // null unless the kind sorts
    ui::ComboBox* seleBox;        // null without an article search
    QLineEdit* nameEdit;
    QLineEdit* findEdit;          // null without a keyword search
    QLabel* tjLabel;              // null unless the kind sorts
    QProgressBar* ProgressBar1;
    QLabel* operatorLabel;        // null without a status line
    QLabel* now_date;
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
    void print(const PrintLayout& layout);
    void seleBoxEnter();
    void out_dataBitBtnClick();
    void selectPartner();
    void storeBoxEnter();
    void departmentBoxEnter();
    void name1BoxEnter();
    void statusBoxEnter();
    void moreStoreEnter(ui::ComboBox* box);

protected:
    void activate() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void computeTotals();
    bool fill();
    void roundLines();
    QString typeValue() const;
    void showLines();

    const QueryKind& kind_;
    QString listTable_;
    QString linesTable_;
    QHash<QString, QLineEdit*> totals_;
    QHash<QString, QCheckBox*> storeChecks_;
    QHash<QString, ui::ComboBox*> storeBoxes_;
    report::Report* printing_ = nullptr;
};

}  // namespace documents
