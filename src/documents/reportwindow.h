#pragma once
// What every report window shares: private work tables copied from shared
// templates, a tally that fills the result by set-based SQL, a read-only
// grid with totals under it, the print through a report form and its
// preview, and the comma-separated export. Each report states only its
// inputs, checks, statements, totals, print layout and export lines.
#include "platform/db/table.h"
#include "documents/kind.h"
#include "documents/printlayout.h"
#include "platform/os/files.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QHBoxLayout;

namespace ui {
class ComboBox;
}

namespace documents {

// Texts the report windows share.
inline const QString kNoResult = QStringLiteral("统计结果，无业务数据");
inline const QString kCannotPrint = QStringLiteral("没有数据，不能打印");
inline const QString kBadDates = QStringLiteral("请重新选择日期");
inline const QString kReportDbError = QStringLiteral("数据库出错，恢复原来数据库");
inline const QString kExported = QStringLiteral("数据导出完毕");
inline const QString kTallying = QStringLiteral("正在统计，请稍候...");
inline const QString kAllStores = QStringLiteral("全部仓库");

// The tally button's caption.
enum class TallyButton {
    Query,  // "查询"
    Tally,  // "统计"
};

// What a tally that finds no rows shows.
enum class EmptyTally {
    NoResultMessage,  // "统计结果，无业务数据"
    ReportDecides,    // nothing from the frame: the report tells its own, or nothing
};

// What 打印 does while the result holds no rows.
enum class EmptyResultPrint {
    Refused,    // "没有数据，不能打印"
    Previewed,  // the empty form's preview
};

// The export button, and what follows a written file.
enum class Export {
    None,       // no button
    Quiet,      // nothing
    Announced,  // "数据导出完毕"
};

// How the window closes.
enum class Quit {
    Button,        // "退出", and the title bar
    TitleBarOnly,  // no "退出" button
};

// When the result template is emptied.
enum class TemplateEmptying {
    ActivationAndClose,
    ActivationOnly,
    CloseOnly,
};

// The status label at the end of a tally.
enum class DoneText {
    Finished,   // "统计完毕"
    Completed,  // "统计完成"
    None,       // left empty
};

// A report's print: the shared print layout's parts, one text per title
// and summary row, on A4 upright or sideways.
struct ReportPrint {
    QString caption;
    bool landscape = false;
    QString title;
    QStringList titleLines;
    // The title lines print above the column captions on every page instead
    // of once on the first.
    bool titleLinesRepeat = false;
    QList<PrintColumn> columns;  // numbers are right-aligned by column type
    QStringList summaryLines;
    std::optional<PageCaption> pageCaption;  // no default: every report states it
};

class ReportWindow : public ui::Window {
    Q_OBJECT
public:
    struct Options {
        QString caption;
        std::optional<ui::CaptionSuffix> captionSuffix;  // no default: each window states it
        QString resultTemplate;
        // Further templates copied at each activation (scratch tables).
        QStringList scratchTemplates;
        QList<db::FieldDef> columns;
        // The reports differ in each of these: every report states them.
        std::optional<TallyButton> tallyButton;
        std::optional<EmptyTally> emptyTally;
        std::optional<EmptyResultPrint> emptyPrint;
        std::optional<Export> exportChoice;
        std::optional<Quit> quit;
        std::optional<TemplateEmptying> templateEmptying;
        std::optional<DoneText> doneText;
        // What closing the print preview does: the opening again (the
        // defaults, new empty work tables), or the window as it was. Every
        // report says.
        std::optional<AfterPreview> afterPreview;
    };

    explicit ReportWindow(Options options, QWidget* parent = nullptr);

    ui::DataGrid* DBGrid1;
    db::Table* resultTable;  // the grid's dataset, on the result work table
    QPushButton* findBitBtn;
    QPushButton* printBitBtn;
    QPushButton* out_dataBitBtn = nullptr;
    QPushButton* quitBitBtn = nullptr;
    QLabel* tjLabel;
    QProgressBar* ProgressBar1;

    const Options& options() const { return options_; }
    // The work table the grid shows, and the copy made of another template.
    QString resultName() const { return resultName_; }
    QString workName(const QString& templ) const;

    // The tally ("查询" / "统计"): false when a check stopped it or a
    // statement failed.
    bool tally();
    // "打印": the print form's preview.
    virtual void print();
    // "导出数据": asks for a file, then writes it.
    virtual void exportData();
    // Writes the export to the file, whole or not at all.
    os::Written writeExport(const QString& file) const;
    // The print form as the preview would show it (tests read it back).
    std::unique_ptr<report::Report> printForm();
    QStringList exportLines() const;
    int rows() const;

    // The export's field text of a value, and the program's text of a number.
    static QString fieldText(const db::FieldValue& v);
    static QString number(double v);

    // SQL rounding of an expression to n decimals, ties to the even
    // neighbour as helpers::round2/round3 do in C++.
    static QString roundSql(const QString& expr, int decimals);
    // The article master joined once to rows by their code (the first
    // master row of that code, as a lookup finds it), and a column of it
    // ('' when the master lacks the code).
    static QString articleJoin(const QString& codeExpr, const QString& alias = QStringLiteral("m"));
    // Any table joined the same way: the first row (by row identity) whose
    // keyColumn equals keyExpr, under `alias` (its first row identity under
    // alias_.mrid); no row when none matches.
    static QString firstRowJoin(const QString& table, const QString& keyColumn, const QString& keyExpr,
                                const QString& alias);
    static QString articleField(const QString& column, const QString& alias = QStringLiteral("m"));
    // An ORDER BY key for a text column: the column's own order, cheap on
    // the engine in use.
    static QString textOrder(const QString& column);
    // A "contains the text, any case" condition on an expression and its
    // bound pattern.
    static QString containsSql(const QString& expr);
    static QString containsPattern(const QString& text);

protected:
    // Where each report puts its inputs, and its totals under the grid.
    QGridLayout* inputs() const { return inputs_; }
    QHBoxLayout* totalsRow() const { return totals_; }
    QLineEdit* addTotal(const QString& label);
    static void setBox(QLineEdit* box, const QString& text);

    // The report's own parts.
    virtual void setDefaults() {}
    // Shows its own message and returns false to stop the tally.
    virtual bool checkInputs() { return true; }
    // Fills the emptied work tables; throws db::Error.
    virtual void fill() = 0;
    virtual void showTotals() {}
    virtual ReportPrint printSpec() = 0;
    virtual QStringList exportHeader() const;
    virtual QStringList exportFields(int row) const;
    // After a tally, before the empty-result message: a report that ends
    // with its own message says so here.
    virtual void afterTally(bool /*ok*/) {}

    // Statements of the tally on the program's connection.
    int exec(const QString& sql, const QVariantList& values = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // Sum of a column of the result (0 over no rows).
    double resultSum(const QString& column) const;

    // The own company's name and the mycompany row's fields for prints.
    static QString companyName();
    static QStringList companyLines();
    static QString today();
    static QString day(const QDate& d);  // yyyy-MM-dd
    // The warehouse list: the leading entries, then every warehouse.
    static void fillStores(ui::ComboBox* box, const QStringList& leading);

    // A report with several result tables: the grid shows the work copy
    // of this template, with these columns, until the next activation.
    void showResult(const QString& templ, const QList<db::FieldDef>& columns);

    void activate() override;
    void closing() override;

private:
    void makeWorkTables();
    void bindResult(bool readOnly);

    Options options_;
    QGridLayout* inputs_;
    QHBoxLayout* totals_;
    QString resultName_;
    QHash<QString, QString> scratch_;
};

}  // namespace documents
