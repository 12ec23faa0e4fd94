// The document window's line-entry paths: the article picker, the barcode
// box, a code typed into the grid, the bill of materials, an order's lines,
// line exchange files, and the amounts after each change.
#include "documentform.h"

#include "pickers.h"

#include "masterdata/common.h"
#include "platform/db/batch.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/os/csv.h"
#include "platform/os/files.h"
#include "platform/ui/busy.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/messages.h"
#include "shell/articlenames.h"
#include "shell/grobals.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <optional>

namespace documents {

namespace {

// The pointer is dereferenced unchecked, so the main connection must exist before a method here
// runs a query.
db::Connection& conn() { return *db::Connection::main(); }

}  // namespace

// A failed count is answered as "not on the document", so callers then go on to store the code and
// meet any lasting database error there.
bool DocumentForm::onDocument(const QString& code) const
{
    try {
        return conn().scalar(QStringLiteral("select count(*) from %1 where wz_code=?").arg(workTable_), {code}).toInt() > 0;
    } catch (const db::Error&) {
        return false;
    }
}

// The code must already be stored in the work table: the fill is told only the table, the key
// column and the code, never a row. That is why callers run putCode, or post the grid line, first.
void DocumentForm::fillArticle(const QString& code)
{
    if (kind_->purchaseDefaults)
        grobalsForm->seekwzdm1(workTable_, QStringLiteral("wz_code"), code);
    else
        grobalsForm->seekwzdm11(workTable_, QStringLiteral("wz_code"), code);
}

// Stores an article code in one line: updates the row when rowId names one, otherwise inserts a
// new row. Without a number the update leaves the line's code column alone, while an insert gives
// it an empty string.
void DocumentForm::putCode(const QString& code, qint64 rowId, const std::optional<QString>& number)
{
    // The line may be gone since the grid last read it: then a new one.
    if (rowId >= 0) {
        // The result of exec is taken as the count of changed rows. Zero means the row no longer
        // exists, and control falls through to the insert.
        const bool put = number ? conn().exec(QStringLiteral("update %1 set wz_code=?, code=? where %2=?")
                                                  .arg(workTable_, db::kRowId),
                                              {code, *number, rowId}) > 0
                                : conn().exec(QStringLiteral("update %1 set wz_code=? where %2=?")
                                                  .arg(workTable_, db::kRowId),
                                              {code, rowId}) > 0;
        if (put)
            return;
    }
    conn().exec(QStringLiteral("insert into %1(wz_code, code) values(?, ?)").arg(workTable_),
                {code, number.value_or(QString())});
}

// The first code that can be stored takes over the current line and the rest are appended. With
// current row 7 and codes A, B, C, where A is already on the document, A is reported, B goes into
// row 7 and C gets a new row. A code repeated in the list is caught too, because its first copy is
// already stored when the second is checked.
void DocumentForm::putCodes(const QStringList& codes, bool fromBom)
{
    // While this is off codeTyped returns at once, so codes written here are not handled a second
    // time as typed ones.
    codeEntry_ = false;
    qint64 target = currentLineId();
    for (const QString& code : codes) {
        if (onDocument(code)) {
            ui::inform(code + QStringLiteral("数据重复,不能存盘"));
            continue;
        }
        try {
            putCode(code, target, CodeEdit->text());
        } catch (const db::Error&) {
            refreshLines();
            continue;
        }
        // Reached only after a successful put: a duplicate or failed code leaves the current line
        // free for the next one.
        target = -1;
        if (fromBom) {
            grobalsForm->seekwzdm_bom_in(workTable_, QStringLiteral("wz_code"), code, kind_->bomPriceColumn);
            // Column names are spliced into the statement and so must come from the kind's own
            // data; the values are bound. Each column has its own try, so one that fails does not
            // stop the others.
            for (auto it = kind_->bomLineValues.cbegin(); it != kind_->bomLineValues.cend(); ++it) {
                try {
                    conn().exec(QStringLiteral("update %1 set %2=? where wz_code=?").arg(workTable_, it.key()),
                                {it.value(), code});
                } catch (const db::Error&) {
                }
            }
        } else {
            // Of the fills in these entry paths only this one runs with picking_ set; scanned and
            // typed codes call fillArticle without it.
            picking_ = true;
            fillArticle(code);
            picking_ = false;
        }
    }
    refreshLines();
    codeEntry_ = true;
}

QString DocumentForm::pickerStore() const { return storeBox->text(); }

void DocumentForm::DBGrid1DblClick()
{
    const QStringList codes = pickArticles(pickerStore());
    if (codes.isEmpty()) {
        ui::inform(QStringLiteral("你没有选择商品"));
        return;
    }
    putCodes(codes, false);
}

void DocumentForm::in_bomBitBtnClick()
{
    // The store is read straight from storeBox here, so a change to pickerStore affects the
    // article picker but not this one.
    const QStringList codes = pickBom(storeBox->text());
    if (codes.isEmpty()) {
        ui::inform(QStringLiteral("你没有选择商品"));
        return;
    }
    putCodes(codes, true);
}

// Looks the text up as an article code first and as a barcode second, then stores the article in
// the current line if that is free, or in a new one. Text that matches nothing changes no line and
// stays in the box.
void DocumentForm::txm_codeEditChange()
{
    const QString text = txm_codeEdit->text();
    // This return comes before codeEntry_ is touched, so a change signalled by the clear further
    // down ends here without disturbing the flag.
    if (text.isEmpty())
        return;
    codeEntry_ = false;
    bool found = false;
    try {
        // An exact article code wins over a barcode: if 100 is one article's code and another's
        // barcode, the first is taken. Of several articles sharing a barcode, the one with the
        // lowest row id is used.
        QString code = conn().scalar(QStringLiteral("select code from wzdm where code=?"), {text}).toString();
        if (code.isEmpty())
            code = conn().scalar(QStringLiteral("select code from wzdm where txm_code=? order by %1").arg(db::kRowId), {text}).toString();
        found = !code.isEmpty();
        if (found) {
            // A line still being edited has to reach the work table first, because onDocument
            // counts stored rows and refreshLines rereads them.
            if (lines->editing())
                lines->post();
            // Unless the kind adds a line for each scan, an article already on the document is
            // neither added nor changed; the grid is only refreshed and moved to its last line.
            if (kind_->scanRepeat == ScanRepeat::AddsLine || !onDocument(code)) {
                const qint64 current = currentLineId();
                // A line is free when it is stored and has no article yet. A row still in insert
                // state has no id, so the scan gets a new row instead.
                const bool currentFree = current >= 0 && lines->field(QStringLiteral("wz_code")).asString().isEmpty();
                const bool bare = kind_->scan == Scan::ArticleOnly;
                // The bare article leaves a free line's number as it was.
                putCode(code, currentFree ? current : -1,
                        bare ? std::nullopt : std::optional<QString>(CodeEdit->text()));
                fillArticle(code);
                if (!bare)
                    conn().exec(QStringLiteral("update %1 set wz_num=1 where wz_code=?").arg(workTable_), {code});
                lineScanned(code);
            }
            refreshLines();
            lines->last();
        }
    } catch (const db::Error&) {
        refreshLines();
    }
    if (found && kind_->scanBox == ScanBox::Cleared)
        txm_codeEdit->clear();
    codeEntry_ = true;
}

void DocumentForm::codeTyped()
{
    // Codes written by the picker, the bill of materials or the barcode box are already dealt with
    // there.
    if (!codeEntry_)
        return;
    try {
        const QString code = lines->field(QStringLiteral("wz_code")).asString();
        // Posting comes before the fill, which finds the line in the work table by its code.
        lines->post();
        if (kind_->typedCodeFills)
            fillArticle(code);
        refreshLines();
        // The grid drops this blank row again when the user leaves it.
        if (*kind_->typedCode == TypedCode::NewRow)
            lines->append();
    } catch (const db::Error&) {
        refreshLines();
    }
}

void DocumentForm::lineEdited(const QString& field)
{
    // An edit that cannot be stored is dropped: the grid rereads the table, and neither the
    // spreading nor the totals run.
    try {
        lines->post();
    } catch (const db::Error&) {
        refreshLines();
        return;
    }
    // This mode copies only the edited field. If an article stands on two lines and the price of
    // one is changed from 5 to 6, both get 6 and keep their own quantities. It runs before
    // lineChanged so that the totals include the other lines.
    if (kind_->articleUpdate == ArticleUpdate::EditedValue)
        spreadOverArticle({field});
    lineChanged(field);
}

void DocumentForm::lineChanged(const QString&)
{
    // This mode copies the line's whole set of figures, whichever field was edited, and must come
    // before the totals are computed.
    if (kind_->articleUpdate == ArticleUpdate::LineValues)
        spreadLine(currentLineId());
    All_money11();
}

// Copies the figures of one stored line to the other lines of the same article. The values are
// read from the work table, not from the grid, so the line must be posted before this is called.
void DocumentForm::spreadLine(qint64 rowId)
{
    if (rowId < 0)
        return;
    QStringList columns;
    for (const char* c : {"wz_num", "wz_price", "rate", "tax_rate", "wz_money", "tax_money", "all_money"})
        if (lines->hasField(QString::fromLatin1(c)))
            columns << QString::fromLatin1(c);
    try {
        db::Query line(QStringLiteral("select wz_code, %1 from %2 where %3=?").arg(columns.join(','), workTable_, db::kRowId),
                       {rowId}, &conn());
        line.open();
        const QString code = line.isEmpty() ? QString() : line.field(0).asString();
        // Covers a row that is gone as well as a blank line. Without it, a blank line's figures
        // would be written over the other blank lines.
        if (code.isEmpty())
            return;
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i) {
            sets << columns[i] + QStringLiteral("=?");
            // Field 0 is the article code, so column i of the list is found at i + 1.
            values << line.field(i + 1).variant();
        }
        // These two follow the column values because their placeholders stand in the where clause,
        // code first and row id second.
        values << code << rowId;
        conn().exec(QStringLiteral("update %1 set %2 where wz_code=? and %3<>?").arg(workTable_, sets.join(','), db::kRowId),
                    values);
    } catch (const db::Error&) {
    }
}

// Takes the values from the grid's current record, so the grid must still stand on the edited
// line. That line is matched by the update as well and simply gets its own value again.
void DocumentForm::spreadOverArticle(const QStringList& fields)
{
    const QString code = lines->field(QStringLiteral("wz_code")).asString();
    if (code.isEmpty())
        return;
    QStringList sets;
    QVariantList values;
    for (const QString& f : fields) {
        sets << f + QStringLiteral("=?");
        values << lines->field(f).variant();
    }
    values << code;
    try {
        conn().exec(QStringLiteral("update %1 set %2 where wz_code=?").arg(workTable_, sets.join(',')), values);
    } catch (const db::Error&) {
    }
}

// Each recomputation locks the total box; a kind that allows a typed total has to unlock it
// afterwards, as importedTotal does.
void DocumentForm::showTotal(double total)
{
    All_MoneyEdit->setText(db::floatText(total));
    All_MoneyEdit->setReadOnly(true);
}

void DocumentForm::addBitBtnClick()
{
    // Set before can_add1 is asked, so the button follows the user's right even when no line may
    // be added.
    writeBitBtn->setEnabled(mayUse(EditButton::EditLine));
    if (grobalsForm->can_add1(lines)) {
        insertBlankLine(kind_->addedLine == AddedLine::TheNumber ? CodeEdit->text() : QString());
        All_money11();
        lineAdded();
    }
}

// Has to run after All_money11, whose showTotal makes the box read-only again.
void DocumentForm::importedTotal() { All_MoneyEdit->setReadOnly(!kind_->typedTotal->afterImport); }

void DocumentForm::deleteBitBtnClick()
{
    if (lines->isEmpty())
        return;
    // Deletes by the kind's rule, which may take more than this row; gridDeleteLine removes just
    // the grid's current line.
    deleteLine(currentLineId());
}

void DocumentForm::gridDeleteLine()
{
    // The kind must state a gridDeletion, since it is dereferenced before anything else is tested.
    if (*kind_->gridDeletion == GridDeletion::None || DBGrid1->isReadOnly() || !lines->active() ||
        lines->isEmpty())
        return;
    if (*kind_->gridDeletion == GridDeletion::Asks && !ui::confirm(QStringLiteral("确定要删除吗?")))
        return;
    try {
        lines->remove();  // a line begun in the grid and never posted is only dropped
    } catch (const db::Error&) {
    }
    // Outside the try, so that after a failed removal the grid shows the line again.
    refreshLines();
    // The totals follow the lines left.
    All_money11();
}

// Deletes by what the line holds, not only by its identity. For article A with quantity 5, every
// line of A with quantity 5 goes and one with quantity 3 stays. With a zero or null quantity all
// lines of A go. A blank line is deleted alone, by its row id.
void DocumentForm::deleteLine(qint64 rowId)
{
    if (rowId < 0)
        return;
    try {
        db::Query line(
            QStringLiteral("select wz_code, coalesce(wz_num, 0) from %1 where %2=?").arg(workTable_, db::kRowId),
            {rowId}, &conn());
        line.open();
        const QString code = line.isEmpty() ? QString() : line.field(0).asString();
        const double quantity = line.isEmpty() ? 0 : line.field(1).asDouble();
        switch (*kind_->lineDeletion) {
        case LineDeletion::ArticleAndQuantity:
            if (code.isEmpty())
                conn().exec(QStringLiteral("delete from %1 where %2=?").arg(workTable_, db::kRowId), {rowId});
            else if (quantity != 0)
                conn().exec(QStringLiteral("delete from %1 where wz_code=? and wz_num=?").arg(workTable_),
                            {code, quantity});
            else
                conn().exec(QStringLiteral("delete from %1 where wz_code=?").arg(workTable_), {code});
            break;
        }
    } catch (const db::Error&) {
    }
    txm_codeEdit->clear();
    All_money11();
}

void DocumentForm::writeBitBtnClick()
{
    // A null dialog means nothing is opened. The dialog is destroyed when the if statement ends.
    if (std::unique_ptr<QDialog> dialog = createLineDialog())
        ui::showModal(*dialog);
}

// Fills the order list for the partner named in the box: the name is turned into a code, the
// lowest row id winning among equal names, and the orders carrying that code are listed.
void DocumentForm::orderBoxEnter()
{
    QString partner;
    try {
        partner = conn().scalar(QStringLiteral("select code from %1 where unitname=? order by %2").arg(kind_->partnerTable, db::kRowId),
                                {partnerEdit->text()})
                      .toString();
        // Without a closing status every document of the partner is offered.
        const QString open = kind_->orderClosed.isEmpty() ? QString() : QStringLiteral(" and coalesce(status,'')<>?");
        QVariantList args{partner};
        if (!kind_->orderClosed.isEmpty())
            args << kind_->orderClosed;
        db::Query q(QStringLiteral("select code from %1 where %2=?%3 order by %4")
                        .arg(kind_->orderHeaderTable, kind_->partnerColumn, open, QString(db::kRowId)),
                    args, &conn());
        q.open();
        QStringList codes;
        const QString typed = orderBox->text();
        for (int r = 0; r < q.recordCount(); ++r) {
            const QString code = q.valueAt(r, 0).asString();
            // Typed text narrows the list by containment, ignoring case: "a12" keeps both A120 and
            // BA12.
            if (typed.isEmpty() || code.contains(typed, Qt::CaseInsensitive))
                codes << code;
        }
        orderBox->setItems(codes);
    } catch (const db::Error&) {
    }
}

void DocumentForm::orderBoxChange()
{
    const QString order = orderBox->text();
    if (order.isEmpty())
        return;
    // The order's lines replace the document's, so the work table is cleared before they are
    // copied in.
    clearWork();
    const QString columns = kind_->orderLineColumns.join(',');
    // Sources pair with the target columns by position, so both lists need the same length and
    // order. An empty source list means the order table uses the same column names.
    const QString sources = kind_->orderLineSources.isEmpty() ? columns : kind_->orderLineSources.join(',');
    try {
        conn().exec(QStringLiteral("insert into %1(%2) select %3 from %4 where code=? order by %5")
                        .arg(workTable_, columns, sources, kind_->orderLineTable, QString(db::kRowId)),
                    {order});
    } catch (const db::Error&) {
        grobalsForm->error_db(kind_->orderLineTable);
    }
    refreshLines();
    grobalsForm->towzdm(grobalsForm->ADOQuery1, lines, workTable_, QStringLiteral("wz_code"));
    All_money11();
    importedTotal();
    // The order's prices stand for the rest of the window's life.
    if (db::FieldDef* price = lines->fieldDef(QStringLiteral("wz_price")))
        price->readOnly = true;
    DBGrid1->refreshColumns();
}

void DocumentForm::in_dataBitBtnClick()
{
    // An empty article master, or one that cannot be read, ends the import here without a message
    // and before any line is touched.
    if (kind_->import->asks) {
        try {
            if (conn().scalar(QStringLiteral("select count(*) from wzdm")).toInt() == 0)
                return;
        } catch (const db::Error&) {
            return;
        }
        if (!ui::confirm(QStringLiteral("确定要导入数据吗?")))
            return;
        ui::inform(QStringLiteral("提示：导入数据后，请运行 系统维护-〉库存校验"));
    }
    clearWork();
    const QString file = ui::openCsvFile(this);
    if (file.isEmpty()) {
        if (kind_->import->closesAlways)
            ui::inform(kind_->import->done);
        return;
    }
    const QStringList text = os::readCsv(file);
    // The first line must hold the titles; it is only checked, and reading starts at index 1.
    if (text.isEmpty() || !text.first().contains(kind_->csvKeyTitle)) {
        ui::inform(QStringLiteral("你导入的文件的格式不正确"));
        if (kind_->import->closesAlways)
            ui::inform(kind_->import->done);
        return;
    }
    // Held in an optional so that the busy cursor can be ended before the closing messages instead
    // of at the end of the method.
    std::optional<ui::BusyCursor> busy(std::in_place);
    const QStringList& columns = kind_->csvColumns;
    QStringList inserted = columns;
    // The document number is the last column here and must also be the last value of each row
    // below.
    if (kind_->import->numbered)
        inserted << QStringLiteral("code");
    // The lines go in together; the first line of an article stays, as
    // taking them one by one, each only while its article is not yet on the
    // document, would leave.
    qint64 before = -1;
    try {
        before = conn().scalar(QStringLiteral("select coalesce(max(%1),-1) from %2").arg(db::kRowId, workTable_)).toLongLong();
    } catch (const db::Error&) {
    }
    QList<QVariantList> rows;
    QList<int> rowLine;   // the file line of each row
    QList<int> unread;    // file lines whose values could not be taken in
    const int n = int(columns.size());
    for (int i = 1; i < text.size(); ++i) {
        const QString& line = text[i];
        if (!line.contains(QLatin1Char(',')))
            continue;
        // The last field takes the rest of the line; a short line as the kind says.
        const QStringList fields = kind_->import->shortLine == Import::ShortLine::LastToLastColumn
                                       ? masterdata::splitToLast(line, n)
                                       : masterdata::splitFields(line, n);
        // The first CSV column must be the article code: this field is compared with wz_code
        // further down. Lines without a comma or without a code are passed over and not reported.
        if (fields.first().isEmpty())
            continue;
        QVariantList values;
        try {
            for (int c = 0; c < n; ++c)
                values << conn().normalize(conn().coerce(workTable_, columns[c], fields[c]));
            if (kind_->import->numbered)
                values << CodeEdit->text();
        } catch (const db::Error&) {
            // The values gathered so far are discarded with the line; only its index is kept for
            // the report.
            unread << i;
            continue;
        }
        rows << values;
        // Must grow together with rows: rowLine[r] is how a refused row r is traced back to its
        // file line.
        rowLine << i;
    }
    QList<int> refused;
    try {
        refused = db::insertRows(conn(), workTable_, inserted, rows);
    } catch (const db::Error&) {
        // When the whole insert throws, every row is treated as refused.
        refused.clear();
        for (int r = 0; r < rows.size(); ++r)
            refused << r;
    }
    for (int r : refused)
        unread << rowLine[r];
    // Conversion failures were collected before refused rows; sorting puts the report back in file
    // order.
    std::sort(unread.begin(), unread.end());
    QStringList skipped;
    try {
        // A line that could not be taken in is named only when its article
        // was not on the document by then.
        QList<int> stored;
        // Walks both lists in step, which needs refused in ascending order. With rowLine 1, 2, 4
        // and refused index 1, stored becomes 1, 4.
        for (int r = 0, k = 0; r < rowLine.size(); ++r) {
            if (k < refused.size() && refused[k] == r)
                ++k;
            else
                stored << rowLine[r];
        }
        // Read in ascending order so that rids[i] is the row made from file line stored[i]; this
        // relies on row ids rising in the order of insertion.
        QList<qint64> rids;
        conn().withRows(QStringLiteral("select %1 from %2 where %1>? order by %1").arg(db::kRowId, workTable_), {before},
                        [&rids](QSqlQuery& q) {
                            while (q.next())
                                rids << q.value(0).toLongLong();
                        });
        for (int line : unread) {
            const QString code = (kind_->import->shortLine == Import::ShortLine::LastToLastColumn
                                      ? masterdata::splitToLast(text[line], n)
                                      : masterdata::splitFields(text[line], n))
                                     .first();
            // The rows stored from the lines before it.
            const qint64 firstLater = std::lower_bound(stored.begin(), stored.end(), line) - stored.begin();
            const qint64 bound = firstLater < rids.size() ? rids[firstLater] : std::numeric_limits<qint64>::max();
            if (conn().scalar(QStringLiteral("select count(*) from %1 where %2<? and wz_code=?").arg(workTable_, db::kRowId),
                              {bound, code})
                    .toInt() == 0)
                skipped << text[line];
        }
        // Suppose before is 10, row 4 holds B, and the import added 11 A, 12 B and 13 A. Row 12
        // goes because B was there already, row 13 because 11 is the first A, and 11 stays.
        conn().exec(QStringLiteral("delete from %1 where %2>? and (wz_code in (select wz_code from %1 where %2<=?) or "
                                   "%2 not in (select min(%2) from %1 where %2>? group by wz_code))")
                        .arg(workTable_, db::kRowId),
                    {before, before, before});
    } catch (const db::Error&) {
    }
    if (kind_->import->names == Import::Names::FromMaster)
        helpers::namesFromMaster(workTable_, QStringLiteral("wz_code"), before);
    refreshLines();
    if (kind_->import->recomputes)
        All_money11();
    // Ended here so the message boxes do not appear under the busy cursor.
    busy.reset();
    masterdata::reportSkipped(skipped);
    ui::inform(kind_->import->done);
}

void DocumentForm::out_dataBitBtnClick()
{
    // The export reads the work table, not the grid, so a pending edit has to be settled first.
    try {
        lines->settle();
    } catch (const db::Error&) {
    }
    // The closing message comes also when no file was chosen, never after a
    // failed write.
    const QString file = lines->isEmpty() ? QString() : ui::saveCsvFile(this);
    if (file.isEmpty()) {
        ui::inform(QStringLiteral("数据导出完毕"));
        return;
    }
    QStringList out{kind_->csvTitles};
    try {
        // Writes the same columns in the same order as the import reads them, with the lines in
        // row id order.
        db::Query q(QStringLiteral("select %1 from %2 order by %3")
                        .arg(kind_->csvColumns.join(','), workTable_, QString(db::kRowId)),
                    {}, &conn());
        q.open();
        for (int row = 0; row < q.recordCount(); ++row) {
            QStringList fields;
            for (int c = 0; c < kind_->csvColumns.size(); ++c)
                fields << q.valueAt(row, c).asString();
            out << os::csvLine(fields, os::CsvLast::Rest);
        }
    } catch (const db::Error&) {
    }
    if (!ui::written(file, os::writeLines(file, out)))
        return;
    ui::inform(QStringLiteral("数据导出完毕"));
}

// Does nothing, not even a refresh, without a work table or when the kind has no recomputation.
void DocumentForm::All_money11()
{
    if (workTable_.isEmpty() || !kind_->recompute)
        return;
    try {
        // The recomputation works through the connection, so figures still pending in the grid
        // must be settled before it runs.
        lines->settle();
        showTotal(kind_->recompute(conn(), workTable_));
    } catch (const db::Error&) {
    }
    // The grid rereads the table even when the recomputation failed; the total box then keeps its
    // former text.
    refreshLines();
}

QString DocumentForm::number() const { return CodeEdit->text(); }

QString DocumentForm::store() const { return storeBox->text(); }

// Gives -1 when the grid is closed, has no current line, or stands on a row not yet posted.
// Callers rely on a negative id meaning "no stored line": putCode then inserts, while spreadLine
// and deleteLine return.
qint64 DocumentForm::currentLineId() const
{
    if (!lines->active() || lines->currentIndex() < 0 || lines->state() == db::DatasetState::Insert)
        return -1;
    return lines->rowIdAt(lines->currentIndex());
}

}  // namespace documents
