/*
 * Lists a table page by page with ticks and writes the ticked codes to a file for the caller. A
 * search or the opening sets a condition and counts its rows once; each page then runs a query of
 * its own with that condition, a limit and an offset. The paging buttons rely on the stored count
 * and page number, so a new condition has to go through setResult. Subclasses can add texts to the
 * rows, such as the stock looked up here for a whole page at once.
 */
#include "pickerwindow.h"

#include "common.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/value.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"

#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace masterdata {

// The spec is moved into spec_ first, so the body has to read spec_ and not the emptied parameter.
PickerWindow::PickerWindow(PickerSpec spec, QWidget* parent) : ui::Window(parent), spec_(std::move(spec))
{
    setCaption(spec_.caption);
    auto* layout = new QVBoxLayout(this);
    filters_ = new QHBoxLayout;
    layout->addLayout(filters_);
    StringGrid1 = new ui::CheckGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setCaptions(spec_.captions);
    StringGrid1->setRows(spec_.pageRows);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(StringGrid1, 1);
    auto* row = new QHBoxLayout;
    pagesLabel = new QLabel(this);
    pageLabel = new QLabel(this);
    row->addWidget(pagesLabel);
    row->addWidget(pageLabel);
    row->addStretch();
    auto button = [this, row](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, an auto-default button would be pressed by Enter typed in a filter box.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    priorBitBtn = button(QStringLiteral("上一页"), "priorBitBtn");
    allBitBtn = button(QStringLiteral("全选"), "allBitBtn");
    noneBitBtn = button(QStringLiteral("全不选"), "noneBitBtn");
    okBitBtn = button(QStringLiteral("确定"), "okBitBtn");
    cancelBitBtn = button(QStringLiteral("取消"), "cancelBitBtn");
    addBitBtn = button(QStringLiteral("增加"), "addBitBtn");
    nextBitBtn = button(QStringLiteral("下一页"), "nextBitBtn");
    layout->addLayout(row);
    connect(priorBitBtn, &QPushButton::clicked, this, &PickerWindow::priorBitBtnClick);
    connect(nextBitBtn, &QPushButton::clicked, this, &PickerWindow::nextBitBtnClick);
    connect(allBitBtn, &QPushButton::clicked, this, &PickerWindow::allBitBtnClick);
    connect(noneBitBtn, &QPushButton::clicked, this, &PickerWindow::noneBitBtnClick);
    connect(okBitBtn, &QPushButton::clicked, this, &PickerWindow::okBitBtnClick);
    connect(addBitBtn, &QPushButton::clicked, this, [this] { addBitBtnClick(); });
    bindQuit(cancelBitBtn);
    bindEscape(cancelBitBtn);
    resize(720, 640);
}

void PickerWindow::activate()
{
    const QString codeFile = os::workFile(QStringLiteral("code.txt"));
    // Old codes are wiped on opening, so leaving without 确定 reads as nothing chosen. A missing
    // file is not created.
    if (os::fileExists(codeFile))
        ui::written(codeFile, os::writeLines(codeFile, {}));
    pagesLabel->clear();
    pageLabel->clear();
    // A picker that states no rights key leaves 增加 enabled for everyone.
    addBitBtn->setEnabled(spec_.rightsKey.isEmpty() || mayChange(spec_.rightsKey));
    // An empty condition lists the whole table.
    setResult(QString(), {});
}

// Condition and values are kept because later pages run the same search again. A count statement
// passed in must count the same rows, or pages() would not fit the pages shown.
void PickerWindow::setResult(const QString& condition, const QVariantList& values, const QString& count,
                             const QVariantList& countValues)
{
    condition_ = condition;
    values_ = values;
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    try {
        // A statement of its own each time, as the page's: planned for the
        // text typed, never with a plan a server kept from earlier texts.
        QSqlQuery q = count.isEmpty()
                          ? db::Connection::main()->run(QStringLiteral("select count(*) from %1%2").arg(spec_.table, where),
                                                        values)
                          : db::Connection::main()->run(count, countValues);
        size_ = q.next() ? q.value(0).toInt() : 0;
    } catch (const db::Error&) {
        ui::inform(kDbError);
        size_ = 0;
    }
    // Runs after a failed count too; the size is then 0 and the label gives one page.
    showPage(1);
}

// setResult reports its own database errors, so the catch here is for building the statements.
// When that fails, the list on show stays as it was.
void PickerWindow::searchFor(const QString& text)
{
    db::Connection& c = *db::Connection::main();
    try {
        const auto [condition, values] = c.dialect().containsAnySql(c, spec_.table, spec_.searchColumns, text);
        const auto [count, countValues] = c.dialect().containsAnyCountSql(c, spec_.table, spec_.searchColumns, text);
        setResult(condition, values, count, countValues);
    } catch (const db::Error&) {
        ui::inform(kDbError);
    }
}

// Reads the whole page into memory, then asks for the extra texts once with its codes, and fills
// the grid last. A failing query leaves the rows read so far.
void PickerWindow::showPage(int page)
{
    page_ = page;
    StringGrid1->clearRows();
    const QString where = condition_.isEmpty() ? QString() : QStringLiteral(" where ") + condition_;
    QList<QStringList> rows;
    QStringList codes;
    try {
        db::Connection& c = *db::Connection::main();
        QVariantList values = values_;
        // Limit and offset are the last marks in the statement, so their values follow those of
        // the condition. Page 3 with 30 rows a page skips 60.
        values << spec_.pageRows << (page - 1) * spec_.pageRows;
        // In code order a page walks the code's ordered index.
        const QString order =
            spec_.orderBy.isEmpty() ? c.dialect().textPageOrderSql(spec_.columns.first()) : spec_.orderBy;
        QSqlQuery q = c.run(QStringLiteral("select %1 from %2%3 order by %4 limit ? offset ?")
                                .arg(spec_.columns.join(QLatin1Char(',')), spec_.table, where, order),
                            values);
        while (q.next()) {
            QStringList texts;
            for (int i = 0; i < spec_.columns.size(); ++i)
                texts << db::FieldValue(q.value(i)).asString();
            // Codes and rows grow together, so index i means the same row in both and in the
            // extras.
            codes << texts.first();
            rows << texts;
        }
    } catch (const db::Error&) {
        ui::inform(kDbError);
    }
    const QList<QStringList> extras = extraTexts(codes);
    // value(i) gives an empty list where extras are missing, so a shorter answer from a subclass
    // does no harm.
    for (int i = 0; i < rows.size(); ++i)
        StringGrid1->setRowTexts(i, rows[i] + extras.value(i));
    pagesLabel->setText(QStringLiteral("共%1页").arg(pages()));
    pageLabel->setText(QStringLiteral("第%1页").arg(page_));
}

// With 65 rows at 30 a page, pages() is 65 / 30 + 1 = 3, so page 3 is the last and holds five
// rows. The empty result is tested first because pages() is 1 for it and the message would speak
// of a last page.
void PickerWindow::nextBitBtnClick()
{
    if (size_ == 0)
        ui::inform(QStringLiteral("没有记录"));
    else if (page_ >= pages())
        ui::inform(QStringLiteral("这是最后一页"));
    else
        showPage(page_ + 1);
}

void PickerWindow::priorBitBtnClick()
{
    if (size_ == 0)
        ui::inform(QStringLiteral("没有记录"));
    else if (page_ <= 1)
        ui::inform(QStringLiteral("这是第一页"));
    else
        showPage(page_ - 1);
}

// Ticks count for the page on show, since the grid holds no other rows. The window stays open when
// the file cannot be written or nothing was ticked; in the latter case the file has been emptied.
void PickerWindow::okBitBtnClick()
{
    QStringList codes;
    for (int row : StringGrid1->tickedRows()) {
        // Column 0 holds the ticks and column 1 the code. A ticked row beyond the end of a short
        // page has no code and is skipped.
        const QString code = StringGrid1->text(row, 1);
        if (!code.isEmpty())
            codes << code;
    }
    const QString codeFile = os::workFile(QStringLiteral("code.txt"));
    if (!ui::written(codeFile, os::writeLines(codeFile, codes)))
        return;
    if (codes.isEmpty()) {
        ui::inform(QStringLiteral("没有选择商品"));
        return;
    }
    accept();
}

QList<QStringList> PickerWindow::stockTexts(const QStringList& codes)
{
    // Each code starts with the text 0, which stays if the lookup fails.
    QList<QStringList> extras(codes.size(), QStringList{QStringLiteral("0")});
    // Without codes the statement would have an empty in () list.
    if (codes.isEmpty())
        return extras;
    const QString storeFile = os::workFile(QStringLiteral("code1.txt"));
    // A missing file is created with an empty line, which means that no warehouse is named.
    if (!os::fileExists(storeFile))
        ui::written(storeFile, os::writeLine(storeFile, QString()));
    const QString store = os::readFirstLine(storeFile);

    // The stock of all shown rows in one statement: in the warehouse, or
    // else the first row (table order) of each article.
    QStringList marks;
    // Marks and values must keep the same order: three codes give ?,?,? and the warehouse, if
    // named, is the fourth value.
    QVariantList values;
    for (const QString& c : codes) {
        marks << QStringLiteral("?");
        values << c;
    }
    QString sql = QStringLiteral("select code1, num from kc_name_all where code1 in (%1)").arg(marks.join(QLatin1Char(',')));
    if (!store.isEmpty()) {
        sql += QStringLiteral(" and store = ?");
        values << store;
    }
    sql += QStringLiteral(" order by _rid");
    QHash<QString, QString> stock;
    try {
        QSqlQuery q = db::Connection::main()->run(sql, values);
        while (q.next()) {
            const QString code = q.value(0).toString().toUpper();
            // The first row by _rid wins: for rows of 5 and then 9 under one code, 5 is shown.
            // Upper case on both sides lets codes pair that differ only in case.
            if (!stock.contains(code))
                stock.insert(code, db::FieldValue(q.value(1)).asString());
        }
    } catch (const db::Error&) {
        // A failing lookup shows as no stock.
    }
    // Answers in the order of the codes, as showPage matches extras to rows by index.
    for (int i = 0; i < codes.size(); ++i)
        extras[i] = QStringList{stock.value(codes[i].toUpper(), QStringLiteral("0"))};
    return extras;
}

}  // namespace masterdata
