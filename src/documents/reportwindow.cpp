/*
 * Runs a report from opening to export on tables of its own. Activation sets the defaults, then
 * copies the templates and records each copy in scratch_, with the one on show in resultName_. A
 * tally empties those copies, lets the report's fill() write them by SQL and rebinds resultTable
 * so that the grid sees the new rows. Printing, export and rows() then read resultTable as it
 * stands, so they depend on the last activation or tally. options_.columns describes the grid and
 * the export alike, and the static helpers at the end build SQL pieces and texts for the reports.
 */
#include "reportwindow.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/value.h"
#include "platform/os/csv.h"
#include "platform/os/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"

#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <cmath>

namespace documents {
namespace {

// Dereferences the main connection without a check, so that connection must exist before a report
// window is built or a static helper here that uses it is called.
db::Connection& connection() { return *db::Connection::main(); }

}  // namespace

ReportWindow::ReportWindow(Options options, QWidget* parent) : ui::Window(parent), options_(std::move(options))
{
    // The optionals are checked before anything is built, because later code dereferences them
    // with * and reading an empty optional is undefined. A report that forgets a choice ends the
    // program here with its caption and the missing choice.
    if (!options_.afterPreview)
        qFatal("report %s states no afterPreview", qPrintable(options_.caption));
    if (!options_.captionSuffix)
        qFatal("report window %s states no caption suffix", qPrintable(options_.caption));
    auto stated = [this](bool set, const char* choice) {
        if (!set)
            qFatal("report %s states no %s", qPrintable(options_.caption), choice);
    };
    stated(options_.tallyButton.has_value(), "tallyButton");
    stated(options_.emptyTally.has_value(), "emptyTally");
    stated(options_.emptyPrint.has_value(), "emptyPrint");
    stated(options_.exportChoice.has_value(), "exportChoice");
    stated(options_.quit.has_value(), "quit");
    stated(options_.templateEmptying.has_value(), "templateEmptying");
    stated(options_.doneText.has_value(), "doneText");
    setCaption(options_.caption);
    setReactivateAfterPreview(*options_.afterPreview == AfterPreview::OpensAgain);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    findBitBtn = new QPushButton(
        *options_.tallyButton == TallyButton::Tally ? QStringLiteral("统计") : QStringLiteral("查询"), this);
    printBitBtn = new QPushButton(QStringLiteral("打印"), this);
    buttons->addWidget(findBitBtn);
    buttons->addWidget(printBitBtn);
    if (*options_.exportChoice != Export::None) {
        out_dataBitBtn = new QPushButton(QStringLiteral("导出数据"), this);
        buttons->addWidget(out_dataBitBtn);
        connect(out_dataBitBtn, &QPushButton::clicked, this, [this] { exportData(); });
    }
    if (*options_.quit == Quit::Button) {
        quitBitBtn = new QPushButton(QStringLiteral("退出"), this);
        buttons->addWidget(quitBitBtn);
        bindQuit(quitBitBtn);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Clicks go through lambdas so that the bool of clicked() is dropped and virtual calls such as
    // print() reach the report's own override.
    connect(findBitBtn, &QPushButton::clicked, this, [this] { tally(); });
    connect(printBitBtn, &QPushButton::clicked, this, [this] { print(); });

    inputs_ = new QGridLayout;
    layout->addLayout(inputs_);

    // The table has no name yet. It gets one in bindResult() once activation has made the work
    // copies, and until then rows() has no open result to count.
    resultTable = new db::Table(db::Connection::main(), QString(), this);
    resultTable->setFieldDefs(options_.columns);
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setDataset(resultTable);
    DBGrid1->setReadOnly(true);
    layout->addWidget(DBGrid1, 1);

    totals_ = new QHBoxLayout;
    layout->addLayout(totals_);

    auto* status = new QHBoxLayout;
    tjLabel = new QLabel(this);
    ProgressBar1 = new QProgressBar(this);
    status->addWidget(tjLabel);
    status->addWidget(ProgressBar1, 1);
    layout->addLayout(status);
    resize(860, 560);
}

// Keys of scratch_ are lower-cased when stored and when looked up, so the case of a template name
// does not matter. An empty text means that no copy of that template was made.
QString ReportWindow::workName(const QString& templ) const { return scratch_.value(templ.toLower()); }

QLineEdit* ReportWindow::addTotal(const QString& label)
{
    totals_->addWidget(new QLabel(label, this));
    auto* box = new QLineEdit(this);
    box->setReadOnly(true);
    totals_->addWidget(box);
    return box;
}

void ReportWindow::setBox(QLineEdit* box, const QString& text)
{
    // The box ends read-only whatever its state was before the call.
    box->setReadOnly(false);
    box->clear();
    box->setText(text);
    box->setReadOnly(true);
}

void ReportWindow::activate()
{
    if (*options_.captionSuffix == ui::CaptionSuffix::ProductName)
        setCaptionSuffix(QStringLiteral("-") + grobalsForm->get_software_name());
    // The defaults come before the work tables, so a report's setDefaults() must not read a work
    // table: on the first opening none exists, and on a later one the old copies are about to be
    // dropped.
    setDefaults();
    makeWorkTables();
}

void ReportWindow::closing()
{
    // Closing empties the result template only, while makeWorkTables() empties the scratch
    // templates as well. The private copies are left alone here and are dropped at the next
    // activation.
    if (*options_.templateEmptying != TemplateEmptying::ActivationOnly) {
        db::Table spare(db::Connection::main());
        grobalsForm->db_clear(&spare, options_.resultTemplate);
    }
}

void ReportWindow::makeWorkTables()
{
    // The result template is first in the list and is copied just like the scratch templates, so
    // scratch_ holds its copy too.
    QStringList templates{options_.resultTemplate};
    templates += options_.scratchTemplates;
    db::Table spare(db::Connection::main());
    if (*options_.templateEmptying != TemplateEmptying::CloseOnly)
        for (const QString& t : templates)
            grobalsForm->db_clear(&spare, t);

    // The copies of an earlier activation are of no further use.
    resultTable->close();
    QStringList old = scratch_.values();
    for (const QString& name : old) {
        // A failed drop is ignored so that one old copy that cannot be removed does not keep the
        // window from getting its new ones.
        try {
            connection().exec(QStringLiteral("drop table %1").arg(name));
        } catch (const db::Error&) {
        }
        // Column information kept for the dropped table is discarded, since printForm() asks the
        // connection for the columns of a work table by name.
        connection().forgetColumns(name);
    }
    scratch_.clear();
    resultName_.clear();
    for (const QString& t : templates) {
        QString name;
        // A template that could not be copied gets no entry in scratch_. If it is the result
        // template, resultName_ stays empty, bindResult() leaves the table closed and rows()
        // returns 0.
        if (grobalsForm->tonewtable(t, name))
            scratch_.insert(t.toLower(), name);
    }
    resultName_ = scratch_.value(options_.resultTemplate.toLower());
    bindResult(true);
}

void ReportWindow::showResult(const QString& templ, const QList<db::FieldDef>& columns)
{
    resultTable->close();
    // The columns are stored in options_ as well as in the dataset, because exportHeader() and
    // exportFields() walk options_.columns and must match the table now on show.
    options_.columns = columns;
    resultTable->setFieldDefs(columns);
    resultName_ = scratch_.value(templ.toLower());
    bindResult(true);
}

void ReportWindow::bindResult(bool readOnly)
{
    // Closing and opening again is what brings rows written by plain SQL into the dataset. A
    // failure to open is shown and not thrown, so callers go on.
    resultTable->close();
    resultTable->setTableName(resultName_);
    resultTable->setReadOnly(readOnly);
    if (resultName_.isEmpty())
        return;
    try {
        resultTable->open();
    } catch (const db::Error& e) {
        ui::inform(QString::fromUtf8(e.what()));
    }
}

bool ReportWindow::tally()
{
    // The checks run before anything is emptied, so a refused tally leaves the previous result and
    // totals in place.
    if (!checkInputs())
        return false;
    tjLabel->setText(kTallying);
    ProgressBar1->setRange(0, 3);
    ProgressBar1->setValue(0);
    DBGrid1->setReadOnly(false);
    db::Table spare(db::Connection::main());
    // Empties every private copy, the result included, so fill() can insert without meeting rows
    // of the previous tally.
    for (const QString& name : scratch_)
        grobalsForm->db_clear(&spare, name);
    ProgressBar1->setValue(1);
    bool ok = true;
    // Only db::Error is caught, and only around fill(). The overrides of showTotals() and
    // afterTally() run outside this block and must deal with their own database errors.
    try {
        fill();
    } catch (const db::Error&) {
        ok = false;
        ui::inform(kReportDbError);
    }
    ProgressBar1->setValue(2);
    // Rebinds after a failure too, so the grid shows what the table really holds. The totals are
    // computed only after success, and only once the new rows are bound.
    bindResult(true);
    if (ok)
        showTotals();
    DBGrid1->setReadOnly(true);
    ProgressBar1->setValue(3);
    switch (*options_.doneText) {
    case DoneText::Finished:
        tjLabel->setText(QStringLiteral("统计完毕"));
        break;
    case DoneText::Completed:
        tjLabel->setText(QStringLiteral("统计完成"));
        break;
    case DoneText::None:
        tjLabel->clear();
        break;
    }
    afterTally(ok);
    // Comes after afterTally(), so a report's own closing message appears before this one. rows()
    // counts the result bound above.
    if (ok && *options_.emptyTally == EmptyTally::NoResultMessage && rows() == 0)
        ui::inform(kNoResult);
    return ok;
}

int ReportWindow::rows() const { return resultTable->active() ? resultTable->recordCount() : 0; }

void ReportWindow::print()
{
    if (*options_.emptyPrint == EmptyResultPrint::Refused && rows() == 0) {
        ui::inform(kCannotPrint);
        return;
    }
    // The report is owned here and destroyed when this method returns, after preview() has come
    // back.
    std::unique_ptr<report::Report> form = printForm();
    try {
        form->preview(this);
    } catch (const db::Error& e) {
        ui::inform(QString::fromUtf8(e.what()));
    }
}

std::unique_ptr<report::Report> ReportWindow::printForm()
{
    const ReportPrint spec = printSpec();
    if (!spec.pageCaption)
        qFatal("report %s states no page caption", qPrintable(options_.caption));
    // Inside this method the name rows means this lambda, which turns each text into a print row
    // of one cell, and not the member that counts the result.
    auto rows = [](const QStringList& texts) {
        QList<PrintRow> out;
        for (const QString& t : texts)
            out << PrintRow{PrintCell{t}};
        return out;
    };
    // Numbers stand to the right of their boxes.
    QSet<QString> numbers;
    // Column types are read from the work table itself, so a report need not mark its numeric
    // columns. Names are lower-cased on both sides to match in any case. Without a result table no
    // column is treated as a number.
    if (!resultName_.isEmpty())
        for (const db::ColumnInfo& c : connection().columns(resultName_))
            if (c.type == db::ColumnType::Float || c.type == db::ColumnType::Int)
                numbers.insert(c.name.toLower());
    PrintLayout layout;
    layout.caption = spec.caption;
    layout.title = spec.title;
    (spec.titleLinesRepeat ? layout.headerRows : layout.titleRows) = rows(spec.titleLines);
    layout.columns = spec.columns;
    for (PrintColumn& c : layout.columns)
        if (numbers.contains(c.column.toLower()))
            c.text = ColumnText::Figure;
    layout.summaryRows = rows(spec.summaryLines);
    layout.paperHeight = spec.landscape ? 210.0 : 297.0;

    std::unique_ptr<report::Report> r = buildReport(layout, {}, resultTable);
    // A4 as the printers know it; sideways, the title and page number span
    // the wider body.
    r->page = spec.landscape ? report::PageSetup::a4Landscape() : report::PageSetup::a4Portrait();
    // The body width is taken after the page is set, because it depends on the orientation. The
    // title is widened to it, and each page number is moved so that its right edge meets the
    // body's: a 30 wide number on a 190 wide body starts at 160.
    const double width = r->page.body().width();
    if (report::Item* title = r->pageHeader().find(QStringLiteral("titlename")))
        title->rect.setWidth(width);
    for (const auto& item : r->pageFooter().items())
        if (auto* number = dynamic_cast<report::PageNumber*>(item.get())) {
            number->rect.moveLeft(width - number->rect.width());
            number->prefix = pageCaptionText(*spec.pageCaption);
        }
    return r;
}

QStringList ReportWindow::exportHeader() const
{
    // Walks the same visible columns in the same order as exportFields(), which keeps titles over
    // their values. An override of one usually needs a matching override of the other. A column
    // without a label is titled by its name.
    QStringList titles;
    for (const db::FieldDef& d : options_.columns)
        if (d.visible)
            titles << (d.label.isEmpty() ? d.name : d.label);
    return titles;
}

QStringList ReportWindow::exportFields(int row) const
{
    QStringList fields;
    for (const db::FieldDef& d : options_.columns)
        if (d.visible)
            fields << fieldText(resultTable->valueAt(row, d.name));
    return fields;
}

QStringList ReportWindow::exportLines() const
{
    // The titles are joined as they are, while the rows go through csvLine(), so a column label
    // should hold no comma. With no rows the result is the header line alone.
    QStringList lines{exportHeader().join(QLatin1Char(','))};
    const int n = rows();
    for (int row = 0; row < n; ++row)
        lines << os::csvLine(exportFields(row), os::CsvLast::Quoted);
    return lines;
}

os::Written ReportWindow::writeExport(const QString& file) const { return os::writeLines(file, exportLines()); }

void ReportWindow::exportData()
{
    // The working folder is remembered because a file dialog can change it, and it is put back on
    // the failure path as well. A failed write returns before the closing message.
    const QString folder = QDir::currentPath();
    if (rows() > 0) {
        const QString file = ui::saveCsvFile(this);
        if (!file.isEmpty() && !ui::written(file, writeExport(file))) {
            QDir::setCurrent(folder);
            return;
        }
    }
    QDir::setCurrent(folder);
    if (*options_.exportChoice == Export::Announced)
        ui::inform(kExported);
}

QString ReportWindow::fieldText(const db::FieldValue& v) { return v.asString(); }

QString ReportWindow::number(double v) { return db::floatText(v); }

int ReportWindow::exec(const QString& sql, const QVariantList& values) const
{
    return connection().exec(sql, values);
}

QVariant ReportWindow::scalar(const QString& sql, const QVariantList& values) const
{
    return connection().scalar(sql, values);
}

double ReportWindow::resultSum(const QString& column) const
{
    // Without a work table there is nothing to sum, so 0 is returned before a statement with an
    // empty table name could be built.
    if (resultName_.isEmpty())
        return 0.0;
    return grobalsForm->All_num2(resultName_, column);
}

QString ReportWindow::roundSql(const QString& expr, int decimals)
{
    // One decimal is written on purpose, as in 100.0, so that the product and the final division
    // are not done in whole numbers when the expression is an integer.
    const QString scale = QString::number(std::pow(10.0, decimals), 'f', 1);
    const QString y = QStringLiteral("((%1)*%2)").arg(expr, scale);
    const QString f = QStringLiteral("floor%1").arg(y);
    // Scales, compares the part above the floor with 0.5, and on a tie keeps the floor if it is
    // even. With 2 decimals, 0.125 becomes 12.5, the floor 12 is even and the result is 0.12;
    // 0.375 becomes 37.5, the floor 37 is odd and the result is 0.38. The expression is repeated
    // many times in the text, so it must give the same value each time and hold no bound "?".
    return QStringLiteral("((case when %1-%2>0.5 then %2+1 when %1-%2<0.5 then %2 "
                          "when %2-2*floor(%2/2)=0 then %2 else %2+1 end)/%3)")
        .arg(y, f, scale);
}

QString ReportWindow::articleJoin(const QString& codeExpr, const QString& alias)
{
    return firstRowJoin(QStringLiteral("wzdm"), QStringLiteral("code"), codeExpr, alias);
}

QString ReportWindow::firstRowJoin(const QString& table, const QString& keyColumn, const QString& keyExpr,
                                   const QString& alias)
{
    // One join instead of a lookup per row and column.
    return QStringLiteral(" left join (select %1 as mcode,min(%2) as mrid from %3 group by %1) %4_ on %4_.mcode=%5"
                          " left join %3 %4 on %4.%2=%4_.mrid")
        .arg(keyColumn, QString::fromLatin1(db::kRowId), table, alias, keyExpr);
}

QString ReportWindow::articleField(const QString& column, const QString& alias)
{
    // An unmatched left join gives null, which would otherwise spread through any text the column
    // is joined to. The alias must be the one passed to articleJoin().
    return QStringLiteral("coalesce(%1.%2,'')").arg(alias, column);
}

QString ReportWindow::textOrder(const QString& column) { return connection().dialect().textOrderSql(column); }

QString ReportWindow::containsSql(const QString& expr)
{
    // Holds one "?", to be bound to containsPattern() of the search text. Both sides are
    // upper-cased, and a null column counts as empty text.
    return QStringLiteral("upper(coalesce(%1,'')) like ? escape '\\'").arg(expr);
}

QString ReportWindow::containsPattern(const QString& text)
{
    return db::Dialect::containsPattern(text.toUpper());
}

QString ReportWindow::companyName()
{
    try {
        return connection().scalar(QStringLiteral("select userunit from userunit")).toString();
    } catch (const db::Error&) {
        return {};
    }
}

QStringList ReportWindow::companyLines()
{
    // Four empty texts stand ready, so a failed query or an empty table still gives the four
    // labelled lines and the print keeps its shape. Only the first row is read.
    QStringList values{QString(), QString(), QString(), QString()};
    try {
        QSqlQuery q = connection().run(QStringLiteral("select address,tel,email,fax from mycompany"));
        if (q.next())
            for (int i = 0; i < 4; ++i)
                values[i] = q.value(i).toString();
    } catch (const db::Error&) {
    }
    return {QStringLiteral("本单位地址：") + values[0], QStringLiteral("本单位电话：") + values[1],
            QStringLiteral("e-mail：") + values[2], QStringLiteral("传真：") + values[3]};
}

// An invalid date gives an empty text.
QString ReportWindow::day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString ReportWindow::today() { return day(QDate::currentDate()); }

void ReportWindow::fillStores(ui::ComboBox* box, const QStringList& leading)
{
    QStringList items = leading;
    try {
        QSqlQuery q = connection().run(QStringLiteral("select storename from ck"));
        while (q.next())
            items << q.value(0).toString();
    } catch (const db::Error&) {
    }
    // Set after the try block, so a failed query still offers the leading entries. Index -1 then
    // leaves nothing chosen, and a report that wants a default must select it after this call.
    box->setItems(items);
    box->setCurrentIndex(-1);
}

}  // namespace documents
