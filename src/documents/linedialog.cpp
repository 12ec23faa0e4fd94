/*
 * Runs the entry dialog for one line of a document's work table, its boxes, their roles and
 * columns given by a LineBox list. activate() loads the host's current line, a typed or picked
 * code fills the article texts from wzdm, and number edits go through cacu1(). 存盘 then updates the
 * edited row in place, or deletes it through the host and appends a new one, as the LineTarget
 * says; after a write the host recomputes. editing_ ties the steps together: it holds the identity
 * of the row the next store works on, or -1 for a new line.
 */
#include "linedialog.h"

#include "pickers.h"
#include "save.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/number.h"
#include "platform/os/gbk.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace documents {

// The last text of a filled box is the wzdm column that wz_codeEditChange() copies into it. The
// code box comes first, and activate() relies on that order.
QList<LineBox> articleBoxes()
{
    return {
        {QStringLiteral("wz_codeEdit"), QStringLiteral("商品代码"), QStringLiteral("wz_code"), LineBox::Code},
        {QStringLiteral("wz_nameEdit"), QStringLiteral("商品名称"), QStringLiteral("wz_name"), LineBox::Filled,
         QStringLiteral("name")},
        {QStringLiteral("wz_typeEdit"), QStringLiteral("规格/型号"), QStringLiteral("wz_type"), LineBox::Filled,
         QStringLiteral("shape")},
        {QStringLiteral("wz_unitEdit"), QStringLiteral("计量单位"), QStringLiteral("wz_unit"), LineBox::Filled,
         QStringLiteral("units")},
    };
}

namespace {
// Dereferences the main connection unchecked, so it must exist before the dialog touches the
// database.
db::Connection& conn() { return *db::Connection::main(); }
const QString kNotANumber = QStringLiteral("请输入数字");
}  // namespace

LineDialog::LineDialog(LineHost& host, const QString& caption, const QList<LineBox>& boxes, LineTarget target,
                       RefusedStore refused, QWidget* parent)
    : ui::Window(parent), host_(host), defs_(boxes), target_(target), refused_(refused)
{
    setCaption(caption);
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const LineBox& b : defs_) {
        auto* e = new QLineEdit(this);
        e->setObjectName(b.name);
        boxes_.insert(b.name, e);
        // Two boxes share a grid row, each with its label to the left: the third box (row = 2)
        // lands in grid row 1, columns 0 and 1.
        grid->addWidget(new QLabel(b.label, this), row / 2, (row % 2) * 2);
        grid->addWidget(e, row / 2, (row % 2) * 2 + 1);
        ++row;
        // Only boxes that are typed into join order_, the path of the arrow and Enter keys; filled
        // and computed boxes are passed over.
        if (b.role == LineBox::Code || b.role == LineBox::Number || b.role == LineBox::Remark) {
            order_ << e;
            e->installEventFilter(this);
        }
        // textChanged also fires for setText(), so a code set by the picker or by activate() fills
        // the article boxes just as a typed one does.
        if (b.role == LineBox::Code)
            connect(e, &QLineEdit::textChanged, this, &LineDialog::wz_codeEditChange);
        // textEdited fires for typing only. Resets, loading and show() can therefore set number
        // boxes without starting another calculation.
        if (b.role == LineBox::Number)
            connect(e, &QLineEdit::textEdited, this, [this, e] { numberChanged(e, false); });
        if (b.role == LineBox::Remark)
            connect(e, &QLineEdit::textEdited, this, [this, e] {
                // The limit is compared with the text's GBK length, not its count of characters.
                // The message does not cut the text.
                if (os::gbkLength(e->text()) > remarkLimit)
                    ui::inform(remarkTooLong);
            });
    }
    auto makeButton = [this](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    seek_cxBitBtn = makeButton(QStringLiteral("查找"), QStringLiteral("seek_cxBitBtn"));
    okBitBtn = makeButton(QStringLiteral("存盘"), QStringLiteral("okBitBtn"));
    addBitBtn = makeButton(QStringLiteral("增加"), QStringLiteral("addBitBtn"));
    deleteBitBtn = makeButton(QStringLiteral("取消"), QStringLiteral("deleteBitBtn"));
    quitBitBtn = makeButton(QStringLiteral("退出"), QStringLiteral("quitBitBtn"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {seek_cxBitBtn, okBitBtn, addBitBtn, deleteBitBtn, quitBitBtn})
        buttons->addWidget(b);
    // Rounds up to the first free grid row: five boxes fill rows 0 to 2 and the buttons go to row
    // 3, four boxes give row 2.
    grid->addLayout(buttons, (row + 1) / 2, 0, 1, 4);
    bindQuit(quitBitBtn);
    connect(seek_cxBitBtn, &QPushButton::clicked, this, &LineDialog::seek_cxBitBtnClick);
    connect(okBitBtn, &QPushButton::clicked, this, &LineDialog::okBitBtnClick);
    connect(addBitBtn, &QPushButton::clicked, this, &LineDialog::addBitBtnClick);
    connect(deleteBitBtn, &QPushButton::clicked, this, &LineDialog::deleteBitBtnClick);
}

void LineDialog::first()
{
    const QScopedValueRollback quiet(resetting_, true);
    for (const LineBox& b : defs_) {
        QLineEdit* e = boxes_.value(b.name);
        e->setText(b.role == LineBox::Number || b.role == LineBox::Computed ? QStringLiteral("0") : QString());
        // Filled and computed boxes take no typing, as their texts come from the article master
        // and the calculation.
        e->setEnabled(b.role != LineBox::Filled && b.role != LineBox::Computed);
        if (b.role == LineBox::Remark)
            grobalsForm->imefirst(e);
    }
}

void LineDialog::activate()
{
    // The reset comes before every early return below, so without a current line, or when the
    // query fails to open, the dialog stands ready for a new line.
    first();
    editing_ = -1;
    shown_ = false;
    const qint64 current = host_.currentLineId();
    if (current < 0)
        return;
    try {
        db::Query q(QStringLiteral("select * from %1 where %2=?").arg(host_.workTable(), db::kRowId), {current}, &conn());
        q.open();
        if (q.isEmpty())
            return;
        // In place, the dialog also fills the window's blank line.
        if (target_ == LineTarget::InPlace)
            editing_ = current;
        // A line without a code has nothing to load. In place, editing_ already points at it and
        // the store fills it; otherwise editing_ stays -1 and the store appends.
        if (q.field(QStringLiteral("wz_code")).asString().isEmpty())
            return;
        // Setting the code box runs wz_codeEditChange() at once, which puts the master's texts
        // into the filled boxes. Those follow the code box in articleBoxes(), so the line's own
        // stored texts are written last and win.
        for (const LineBox& b : defs_)
            if (!b.column.isEmpty())
                boxes_.value(b.name)->setText(q.field(b.column).asString());
        editing_ = current;
        shown_ = true;
    } catch (const db::Error&) {
    }
}

// Down and Enter go to the next box in order_ and from the last one to 存盘; Up goes back and does
// nothing special in the first box. Handled keys return true, so the box itself never sees them.
bool LineDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int at = int(order_.indexOf(static_cast<QLineEdit*>(watched)));
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (at >= 0 && (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Enter repeats the number reaction even when nothing was typed, because a text set by
            // the program raised no textEdited. The focus moves on whatever the reaction found.
            if (key != Qt::Key_Down)
                for (const LineBox& b : defs_)
                    if (b.name == order_[at]->objectName() && b.role == LineBox::Number)
                        numberChanged(order_[at], true);
            if (at + 1 < order_.size())
                order_[at + 1]->setFocus();
            else
                okBitBtn->setFocus();
            return true;
        }
        if (at > 0 && key == Qt::Key_Up) {
            order_[at - 1]->setFocus();
            return true;
        }
    }
    return ui::Window::eventFilter(watched, e);
}

// A text that is no number counts as 0. The name must be that of one of the dialog's boxes, since
// the looked-up box is used unchecked.
double LineDialog::value(const QString& name) const
{
    return db::readNumber(boxes_.value(name)->text()).value_or(0.0);
}

namespace {
// Every number and computed box is empty or a number within the bound.
// Without anyText a number box that holds no number at all passes: that is
// the message of its own reaction.
bool numbersFit(const QList<LineBox>& defs, const QHash<QString, QLineEdit*>& boxes, bool anyText = true)
{
    for (const LineBox& b : defs) {
        const QString text = boxes.value(b.name)->text().trimmed();
        if ((b.role != LineBox::Number && b.role != LineBox::Computed) || text.isEmpty() || grobalsForm->isfloat(text))
            continue;
        bool number = false;
        text.toDouble(&number);
        if (anyText || b.role == LineBox::Computed || number)
            return false;
    }
    return true;
}
}  // namespace

void LineDialog::show(const QString& name, double v) { boxes_.value(name)->setText(db::floatText(v)); }

// An empty box is accepted silently and leaves the amounts as they were. A text that is no number
// brings the message but stays in the box for correction.
void LineDialog::numberChanged(QLineEdit* box, bool)
{
    const QString text = box->text();
    if (text.isEmpty())
        return;
    if (!grobalsForm->isfloat(text)) {
        ui::inform(kNotANumber);
        return;
    }
    cacu1();
    // A number that fits but whose amounts would not is refused as well.
    if (!numbersFit(defs_, boxes_, false)) {
        ui::inform(kNotANumber);
        box->clear();
        // clear() raises no textEdited, so the amounts must be calculated again here or they would
        // still belong to the refused number.
        cacu1();
    }
}

void LineDialog::wz_codeEditChange()
{
    const LineBox* codeBox = nullptr;
    for (const LineBox& b : defs_)
        if (b.role == LineBox::Code)
            codeBox = &b;
    if (!codeBox)
        return;
    const QString code = boxes_.value(codeBox->name)->text();
    try {
        // Only an exact code matches, so a half-typed one usually changes nothing. Should several
        // rows share a code, the order makes the one with the lowest identity count.
        db::Query q(QStringLiteral("select * from wzdm where code=? order by %1").arg(db::kRowId), {code}, &conn());
        q.open();
        if (q.isEmpty())
            return;
        for (const LineBox& b : defs_)
            if (!b.master.isEmpty())
                boxes_.value(b.name)->setText(q.field(b.master).asString());
    } catch (const db::Error&) {
    }
}

void LineDialog::seek_cxBitBtnClick()
{
    // The dialog's picker writes no code1.txt.
    const QStringList codes = pickArticles(QString());
    if (codes.isEmpty()) {
        ui::inform(QStringLiteral("你没有选择商品"));
        return;
    }
    for (const LineBox& b : defs_)
        if (b.role == LineBox::Code)
            for (const QString& code : codes)
                boxes_.value(b.name)->setText(code);
}

// Builds two parallel lists for the insert or update. The column "code" takes the document number,
// while the article's code goes to the code box's own column. The code and quantity handed back
// are the raw box texts, before written() and coerce(). Callers keep the call inside a try for
// db::Error.
void LineDialog::lineValues(QStringList& columns, QVariantList& values, QString& code, QString& quantity) const
{
    columns = QStringList{QStringLiteral("code")};
    values = QVariantList{host_.number()};
    for (const LineBox& b : defs_) {
        const QString text = boxes_.value(b.name)->text();
        if (b.role == LineBox::Code)
            code = text;
        if (b.column.compare(QLatin1String("wz_num"), Qt::CaseInsensitive) == 0)
            quantity = text;
        if (b.column.isEmpty())
            continue;
        columns << b.column;
        values << written(b.column, text);
    }
    const QString table = host_.workTable();
    for (int i = 0; i < columns.size(); ++i)
        values[i] = conn().coerce(table, columns[i], values[i]);
}

QString LineDialog::written(const QString&, const QString& text) const { return text; }

// Shows the message itself, so callers only have to stop. An empty code is never a duplicate,
// which lets blank lines stand side by side.
bool LineDialog::isDuplicate(const QString& code)
{
    if (code.isEmpty())
        return false;
    if (conn().scalar(QStringLiteral("select count(*) from %1 where wz_code=?").arg(host_.workTable()), {code}).toInt() ==
        0)
        return false;
    ui::inform(duplicate);
    return true;
}

void LineDialog::refusedStore()
{
    if (refused_ == RefusedStore::Recomputes)
        host_.recomputeLines();
}

void LineDialog::storeInPlace()
{
    const QString table = host_.workTable();
    try {
        const QString stored =
            editing_ < 0 ? QString()
                         : conn().scalar(QStringLiteral("select wz_code from %1 where %2=?").arg(table, db::kRowId),
                                         {editing_})
                               .toString();
        QStringList columns;
        QVariantList values;
        QString code, quantity;
        lineValues(columns, values, code, quantity);
        // Only a new or still blank line is tested. A row that already holds a code would be
        // counted against itself when just its quantity changes.
        if (stored.isEmpty() && isDuplicate(code)) {
            refusedStore();
            return;
        }
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral("=?");
        // An update that reaches no row means the edited line has gone from the work table, so its
        // values are inserted as a new line instead.
        if (editing_ < 0 || conn().exec(QStringLiteral("update %1 set %2 where %3=?").arg(table, sets.join(','), db::kRowId),
                                        values + QVariantList{editing_}) == 0) {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            conn().exec(QStringLiteral("insert into %1(%2) values(%3)").arg(table, columns.join(','), marks.join(',')),
                        values);
            // Identities grow, so the highest is the row just inserted; the next 存盘 updates it
            // rather than adding another.
            editing_ = conn().scalar(QStringLiteral("select max(%1) from %2").arg(db::kRowId, table)).toLongLong();
        }
    } catch (const db::Error&) {
        return;
    }
    host_.recomputeLines();
}

bool LineDialog::inserttoin()
{
    QString code, quantity;
    QStringList columns;
    QVariantList values;
    try {
        lineValues(columns, values, code, quantity);
    } catch (const db::Error&) {
        return false;
    }
    // The quantity is compared as text. A dialog without a wz_num box leaves it empty and is not
    // stopped here.
    if (code.isEmpty() || quantity == QLatin1String("0"))
        return false;
    try {
        const QString table = host_.workTable();
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        conn().exec(QStringLiteral("insert into %1(%2) values(%3)").arg(table, columns.join(','), marks.join(',')),
                    values);
        editing_ = editing_ >= 0 || target_ == LineTarget::AtTheEndFollows
                       ? conn().scalar(QStringLiteral("select max(%1) from %2").arg(db::kRowId, table)).toLongLong()
                       : -1;
    } catch (const db::Error&) {
        ui::inform(kDatabaseError);
        return false;
    }
    host_.recomputeLines();
    return true;
}

void LineDialog::okBitBtnClick()
{
    // Stricter than the check while typing: here a number box holding any text that is no number
    // also refuses the store.
    if (!numbersFit(defs_, boxes_)) {
        ui::inform(kNotANumber);
        return;
    }
    if (target_ == LineTarget::InPlace) {
        storeInPlace();
        addBitBtn->setFocus();
        return;
    }
    if (editing_ >= 0) {
        // The old row goes before the new one is inserted, and this path makes no duplicate test.
        host_.deleteLine(editing_);
    } else {
        QString code;
        for (const LineBox& b : defs_)
            if (b.role == LineBox::Code)
                code = boxes_.value(b.name)->text();
        try {
            if (isDuplicate(code)) {
                refusedStore();
                return;
            }
        } catch (const db::Error&) {
            return;
        }
    }
    inserttoin();
    addBitBtn->setFocus();
}

void LineDialog::addBitBtnClick()
{
    first();
    // With -1 the next store makes a new line, also in place, where it would otherwise overwrite
    // the line just stored.
    editing_ = -1;
    shown_ = false;
}

// Empties the boxes but keeps editing_, so unlike after 增加 the next 存盘 still works on the same
// line.
void LineDialog::deleteBitBtnClick()
{
    const QScopedValueRollback quiet(resetting_, true);
    for (const LineBox& b : defs_)
        boxes_.value(b.name)->setText(b.role == LineBox::Number || b.role == LineBox::Computed ? QStringLiteral("0")
                                                                                                : QString());
}

}  // namespace documents
