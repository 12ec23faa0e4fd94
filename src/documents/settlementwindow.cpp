/*
 * Runs the window in which a partner's payments are entered, stored, looked up and printed. One
 * private work table feeds the grid: buildOpenList fills it with the partner's open documents for
 * a new settlement, load fills it with the rows of a stored one, and the amounts typed into it
 * become the stored rows. A save passes settlementChecks first and then storeSettlement, which
 * tests the number a second time under a lock. The SettlementKind supplies table names, column
 * names, messages and rules. Methods that change the work table by SQL close the list dataset
 * before and end with reopenList. shown_ names the stored settlement on display, and day_ with
 * dayPos_ drives the stepping buttons.
 */
#include "settlementwindow.h"
#include "save.h"
#include "widgets.h"
#include "worktables.h"

#include "pickers.h"
#include "pricewindow.h"
#include "querywindow.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "shell/amountwords.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace documents {

namespace {

// Dereferences the main connection without a test, so it must exist before a method that reaches
// the database runs.
db::Connection& conn() { return *db::Connection::main(); }

const QString kPartnerUnknown = QStringLiteral("供方单位不存在或不唯一，不能存盘");

// Whether a settlement of that number is stored (throws db::Error).
bool numberStored(db::Connection& c, const SettlementKind& k, const QString& number)
{
    // A settlement has one row for each document it pays, so the count may well be above 1; just
    // its being above 0 matters.
    return c.scalar(QStringLiteral("select count(*) from %1 where code = ?").arg(k.key), {number}).toInt() > 0;
}

QList<db::FieldDef> defs(const QList<QPair<QString, QString>>& columns)
{
    QList<db::FieldDef> out;
    for (const auto& [column, caption] : columns)
        out << db::FieldDef{column, caption};
    return out;
}

}  // namespace

// The code of the one partner bearing the name, or a null string when there is none or more than
// one. Because of the distinct, two rows with the same name and the same code still count as one
// partner, while the same name under codes 01 and 02 gives null. Callers test the result with
// isNull.
QString uniquePartnerCode(db::Connection& c, const QString& partnerTable, const QString& name)
{
    QStringList codes;
    c.withRows(QStringLiteral("select distinct code from %1 where unitname = ?").arg(partnerTable), {name},
               [&](QSqlQuery& q) {
                   while (q.next())
                       codes << q.value(0).toString();
               });
    return codes.size() == 1 ? codes.first() : QString();
}

// Collects the messages that stand against a save; an empty result means it may go on. The chain
// adds at most one message, that of its first failed test, while the three tests of the number's
// form after it each add their own. An empty number therefore brings the chain's message and also
// the one for a short number. Amounts in the list are not looked at here.
QStringList settlementChecks(db::Connection& c, const SettlementKind& k, const SettlementHeader& h,
                             const QString& partnerName, bool partnerResolved)
{
    QStringList out;
    // The order decides which message the user sees when several fields are missing. The number is
    // looked up in the database just when the fields before it are filled, so an empty number
    // never reaches the query.
    auto chain = [&]() -> QString {
        if (h.department.isEmpty())
            return k.departmentEmpty;
        if (h.person.isEmpty())
            return k.personEmpty;
        if (h.number.isEmpty())
            return k.numberEmpty;
        if (partnerName.isEmpty())
            return k.partnerEmpty;
        if (!partnerResolved)
            return kPartnerUnknown;
        if (h.lx.isEmpty())
            return k.lxEmpty;
        if (h.type.isEmpty())
            return k.typeEmpty;
        if (h.source.isEmpty())
            return k.sourceEmpty;
        try {
            if (numberStored(c, k, h.number))
                return k.exists;
        } catch (const db::Error&) {
            // A number that could not be looked up is not taken as free.
            return QStringLiteral("数据重复,恢复原来数据库");
        }
        // The cheque number is required for payments of this type alone; other types pass with it
        // empty.
        if (h.type == QStringLiteral("支票") && h.check.isEmpty())
            return k.checkEmpty;
        return QString();
    };
    const QString first = chain();
    if (!first.isEmpty())
        out << first;
    // Five characters leave room for the four that the next test wants as digits and at least one
    // before them: "1234" is too short, "A1234" is long enough.
    if (h.number.size() < 5)
        out << k.numberShort;
    // For a number shorter than four characters right(4) yields the whole of it, so this test
    // needs no length check of its own.
    if (!grobalsForm->isint(h.number.right(4)))
        out << k.numberNoDigits;
    if (h.number.startsWith(QLatin1Char(' ')))
        out << QStringLiteral("单号不能为空");
    return out;
}

// Writes one row per paid document of the list, all under one number and in one unit. Every path
// runs to the commit, and `taken` then tells a refused number from a failed statement. The work
// table is read inside the insert itself, so amounts still being edited in the grid must have been
// posted before.
SettlementStore storeSettlement(db::Connection& c, const SettlementKind& k, const SettlementHeader& h,
                                const QString& listTable)
{
    db::SaveUnit unit(c);
    bool taken = false;
    try {
        // A number stored since the checks (another workstation) is refused,
        // never written over; under the numbering lock a save of the same
        // number at another workstation waits for this one and then finds it.
        c.dialect().lockForNumbering(c, k.key);
        // Has to come after the lock: tested before it, the number could be taken by another save
        // between the test and the insert. `taken` is declared outside the try so that the return
        // at the end can still read it.
        taken = numberStored(c, k, h.number);
        if (taken) {
            unit.fail();
        } else {
            // Each row is stored under the partner of the document it pays
            // (a return naming no document is its own), whatever the partner
            // box holds; the box's partner only for a row naming neither.
            const QString partner =
                QStringLiteral("coalesce((select min(d.%1) from %2 d where d.code = t.Code), "
                               "(select min(r.%1) from %3 r where r.code = t.Code or r.%4 = t.Code), ?)")
                    .arg(k.partnerColumn, k.docTable, k.returnTable, k.returnRef);
            // Both amounts come from the list, not from bound values: the one
            // of larger size is read back against the number bound.
            const QString amounts = QStringLiteral("case when abs(coalesce(%1, 0)) >= abs(coalesce(all_money, 0)) "
                                                   "then %1 else all_money end")
                                        .arg(k.moneyColumn);
            // The bound values follow the order of the question marks in the finished text, and
            // the last one, partnerCode, belongs to the mark inside the partner expression. The
            // first arg call fills %1 to %9, the second %10 to %13, so a column added here shifts
            // both. Rows whose Sfk_money is null or 0 are left out; negative amounts are stored.
            // Ordering by row identity keeps the order of the list, in which load reads the rows
            // back.
            c.execBounded(
                QStringLiteral("insert into %1 (code, %2, all_money, %3, %4, %5, %6, remark, %7, name1, input_name, %8, "
                               "%9, input_date, department, %10) "
                               "select ?, ?, t.All_money, t.Sfk_money, ?, ?, ?, ?, t.Code, ?, ?, ?, t.Date1, ?, ?, %11 "
                               "from %12 t where coalesce(t.Sfk_money, 0) <> 0 order by t.%13")
                    .arg(k.key, k.dateColumn, k.moneyColumn, k.lxColumn, k.sourceColumn, k.checkColumn, k.docColumn,
                         k.typeColumn, k.docDateColumn)
                    .arg(k.partnerColumn, partner, listTable, QString::fromLatin1(db::kRowId)),
                {h.number, h.date, h.lx, h.source, h.check, h.remark, h.person, h.operatorName, h.type, h.inputDate,
                 h.department, h.partnerCode},
                amounts);
        }
    } catch (const db::Error&) {
        unit.fail();
    }
    if (unit.commit())
        return SettlementStore::Stored;
    return taken ? SettlementStore::NumberTaken : SettlementStore::Failed;
}

// Rebuilds the list of what one partner's documents amount to, less returns, and drops the settled
// ones as the kind and includeSettled say. The old content goes first, so the caller must have its
// dataset on the table closed and must open it again afterwards.
void buildOpenList(db::Connection& c, const SettlementKind& k, const QString& listTable, const QString& partnerCode,
                   bool includeSettled)
{
    c.exec(QStringLiteral("delete from %1").arg(listTable));
    // Returns enter as negative amounts under the document they refer to, or under their own
    // number when they name none. A document A of 100 and a return of 30 naming A become one row A
    // with 70; a return of 30 naming nothing becomes a row of its own with -30. Null amounts count
    // as 0. Both halves of the union bind the partner code, hence the value is passed twice.
    c.exec(QStringLiteral("insert into %1 (Code, All_money) select code, sum(amount) from ("
                          "select d.code as code, coalesce(d.%2, 0) as amount from %3 d where d.%4 = ? "
                          "union all "
                          "select case when coalesce(r.%5, '') = '' then r.code else r.%5 end, "
                          "0 - coalesce(r.all_money, 0) from %6 r where r.%4 = ?"
                          ") x group by code order by code")
               .arg(listTable, k.docAmount, k.docTable, k.partnerColumn, k.returnRef, k.returnTable),
           {partnerCode, partnerCode});
    // A return's date wins over a document's of the same number (joins of
    // the listed numbers, not a lookup per row).
    c.exec(QStringLiteral("update %1 set Date1 = g.d from (select t.Code as c, coalesce(min(r.date1), min(d.date1)) "
                          "as d from %1 t left join %2 r on r.code = t.Code left join %3 d on d.code = t.Code "
                          "group by t.Code) g where g.c = %1.Code")
               .arg(listTable, k.returnTable, k.docTable));
    // Must run before the two deletions below, which read the Unmoney and Moneyed it writes.
    computeUnpaid(c, k, listTable);
    // Under this rule settled rows leave the list even when includeSettled asks for them.
    if (k.settled == SettlementKind::Settled::AlwaysLeave)
        c.exec(QStringLiteral("delete from %1 where Unmoney = 0").arg(listTable));
    // A document with no payment yet has a null Moneyed, for which this comparison is not true, so
    // it stays in the list.
    if (!includeSettled)
        c.exec(QStringLiteral("delete from %1 where All_money = Moneyed").arg(listTable));
}

// Fills Moneyed and Unmoney of the rows in the list from the stored settlements. Shared by the
// open list and by load, so it goes by Code alone and expects Code and All_money to be filled
// already.
void computeUnpaid(db::Connection& c, const SettlementKind& k, const QString& listTable)
{
    // Paid so far: the settlements of the listed documents, summed once.
    c.exec(QStringLiteral("update %1 set Moneyed = null").arg(listTable));
    // Updates just the rows that have a stored payment; the others keep the null set above, which
    // is why that reset has to come first. Payments of the same document under several settlement
    // numbers are added together.
    c.exec(QStringLiteral("update %1 set Moneyed = g.m from (select p.%2 as c, sum(p.%3) as m from %4 p where p.%2 in "
                          "(select Code from %1) group by p.%2) g where g.c = %1.Code")
               .arg(listTable, k.docColumn, k.moneyColumn, k.key));
    // Both amounts are rounded before the subtraction and the difference again after it, so that
    // small remainders of floating point sums do not keep a settled document from comparing equal
    // to 0. Nulls read as 0: 100 with nothing paid leaves 100, and 100 with 70 paid leaves 30.
    const QString unpaid = halfEvenSql(QStringLiteral("%1 - %2").arg(halfEvenSql(QStringLiteral("coalesce(All_money, 0)"), 2),
                                                                     halfEvenSql(QStringLiteral("coalesce(Moneyed, 0)"), 2)),
                                       2);
    // Touches every row of the list, paid or not, so none keeps an unpaid amount from an earlier
    // calculation.
    c.exec(QStringLiteral("update %1 set Unmoney = %2").arg(listTable, unpaid));
}

// Refuses a kind that leaves one of its rules open, then builds the controls, the layout and the
// connections. The work tables do not exist yet at this point: both datasets start without a table
// name and get it in activate.
SettlementWindow::SettlementWindow(const SettlementKind& kind, QWidget* parent) : ui::Window(parent), kind_(kind)
{
    // qFatal ends the program, so the code further down may rely on each tested rule being stated.
    // A new rule without a sensible default belongs in this row of tests.
    if (kind.afterSave == SettlementKind::AfterSave::Unstated)
        qFatal("settlement kind %s states no afterSave", qPrintable(kind.key));
    if (!kind.settled)
        qFatal("settlement kind %s states no settled rule", qPrintable(kind.key));
    if (!kind.emptyPartner)
        qFatal("settlement kind %s states no empty-partner rule", qPrintable(kind.key));
    if (kind.printUnstored == SettlementKind::PrintUnstored::Unstated)
        qFatal("settlement kind %s states no printUnstored", qPrintable(kind.key));
    if (kind.statusLine == SettlementKind::StatusLine::Unstated)
        qFatal("settlement kind %s states no statusLine", qPrintable(kind.key));
    if (kind.unpaidRowsPrint == SettlementKind::UnpaidRowsPrint::Unstated)
        qFatal("settlement kind %s states no unpaidRowsPrint", qPrintable(kind.key));
    if (!kind.afterPreview)
        qFatal("settlement kind %s states no afterPreview", qPrintable(kind.key));
    // The optional may be dereferenced here because the test just above has ended the program if
    // it was unset.
    setReactivateAfterPreview(*kind.afterPreview == AfterPreview::OpensAgain);
    // The handler of name1Box dereferences personList without asking again and depends on this
    // test.
    if (!kind.personList)
        qFatal("settlement kind %s states no personList", qPrintable(kind.key));
    requireStated(kind.prints, kind.caption);
    setCaption(kind.caption);
    DateTimePicker1 = named(new ui::DateEdit(this), QStringLiteral("DateTimePicker1"));
    inputDateTimePicker = named(new ui::DateEdit(this), QStringLiteral("inputDateTimePicker"));
    departmentBox = named(new ui::ComboBox(this), QStringLiteral("departmentBox"));
    CodeEdit = named(new QLineEdit(this), QStringLiteral("CodeEdit"));
    findBitBtn = button(this, QStringLiteral("查找单号"), QStringLiteral("findBitBtn"));
    partnerEdit = named(new QLineEdit(this), kind.partnerPrefix + QStringLiteral("Edit"));
    partnerEdit->setToolTip(QStringLiteral("可以按关键字查找"));
    selegfdmBitBtn = button(this, QStringLiteral("选择"), QStringLiteral("selegfdmBitBtn"));
    name1Box = named(new ui::ComboBox(this), QStringLiteral("name1Box"));
    checkcodeEdit = named(new QLineEdit(this), QStringLiteral("checkcodeEdit"));
    sfk_statusBox = named(new ui::ComboBox(this), QStringLiteral("sfk_statusBox"));
    // A fixed choice, because partnerChange goes by the index and not by the text: entry 0 lists
    // open documents, any later entry asks for the settled ones too. The order of the kind's
    // statusItems therefore carries meaning.
    sfk_statusBox->setEditable(false);
    sfk_statusBox->setItems(kind.statusItems);
    sfk_typeBox = named(new ui::ComboBox(this), QStringLiteral("sfk_typeBox"));
    sfk_sourceBox = named(new ui::ComboBox(this), QStringLiteral("sfk_sourceBox"));
    sfk_lxBox = named(new ui::ComboBox(this), QStringLiteral("sfk_lxBox"));
    ExplainEdit = named(new QLineEdit(this), QStringLiteral("ExplainEdit"));
    sfk_moneyEdit = named(new QLineEdit(this), QStringLiteral("sfk_moneyEdit"));
    DBGrid1 = named(new ui::DataGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setNumberCheck(kind.amountWrong);
    // The datasets are children of the window and go with it. Both are shown in turn by the single
    // grid: `list` for the documents being paid, `lines` for the goods lines of one of them.
    list = new db::Table(db::Connection::main(), QString(), this);
    list->setFieldDefs(defs(kind.listGrid));
    lines = new db::Table(db::Connection::main(), QString(), this);
    lines->setFieldDefs(defs(kind.lineGrid));
    okBitBtn = button(this, QStringLiteral("存盘"), QStringLiteral("okBitBtn"));
    printBitBtn = button(this, QStringLiteral("打印"), QStringLiteral("printBitBtn"));
    quitBitBtn = button(this, QStringLiteral("退出"), QStringLiteral("quitBitBtn"));
    firstBitBtn = button(this, QStringLiteral("第一张单"), QStringLiteral("firstBitBtn"));
    priorSpeedButton = button(this, QStringLiteral("上一张单"), QStringLiteral("priorSpeedButton"));
    nextBitBtn = button(this, QStringLiteral("下一张单"), QStringLiteral("nextBitBtn"));
    lastBitBtn = button(this, QStringLiteral("最后一张单"), QStringLiteral("lastBitBtn"));
    appendBitBtn = button(this, QStringLiteral("增加一张单"), QStringLiteral("appendBitBtn"));
    inBitBtn = button(this, kind.linesButton, QStringLiteral("inBitBtn"));
    seek_cxBitBtn = button(this, QStringLiteral("查找单据"), QStringLiteral("seek_cxBitBtn"));
    operatorLabel = named(new QLabel(this), QStringLiteral("operator"));
    now_date = named(new QLabel(this), QStringLiteral("now_date"));
    operatorLabel->setMinimumWidth(100);
    now_date->setMinimumWidth(100);
    bindQuit(quitBitBtn);

    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    // Each field takes two grid columns, the label and its control, so field column 3 lies in grid
    // columns 6 and 7.
    auto put = [&](int row, int col, const QString& label, QWidget* w) {
        head->addWidget(new QLabel(label, this), row, col * 2);
        head->addWidget(w, row, col * 2 + 1);
    };
    auto* number = new QHBoxLayout;
    number->setContentsMargins(0, 0, 0, 0);
    number->addWidget(CodeEdit);
    number->addWidget(findBitBtn);
    auto* numberBox = new QWidget(this);
    numberBox->setLayout(number);
    auto* partner = new QHBoxLayout;
    partner->setContentsMargins(0, 0, 0, 0);
    partner->addWidget(partnerEdit);
    partner->addWidget(selegfdmBitBtn);
    auto* partnerBox = new QWidget(this);
    partnerBox->setLayout(partner);
    put(0, 0, QStringLiteral("日期"), DateTimePicker1);
    put(0, 1, QStringLiteral("录入日期"), inputDateTimePicker);
    put(0, 2, kind.departmentLabel, departmentBox);
    put(0, 3, kind.numberLabel, numberBox);
    put(1, 0, kind.partnerLabel, partnerBox);
    put(1, 1, QStringLiteral("经手人"), name1Box);
    put(1, 2, QStringLiteral("支票号"), checkcodeEdit);
    put(1, 3, kind.statusLabel, sfk_statusBox);
    put(2, 0, kind.typeLabel, sfk_typeBox);
    put(2, 1, kind.sourceLabel, sfk_sourceBox);
    put(2, 2, kind.lxLabel, sfk_lxBox);
    put(3, 0, QStringLiteral("备注"), ExplainEdit);
    put(3, 1, kind.moneyLabel, sfk_moneyEdit);
    top->addLayout(head);
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBGrid1, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {firstBitBtn, priorSpeedButton, nextBitBtn, lastBitBtn, appendBitBtn, inBitBtn, seek_cxBitBtn})
        side->addWidget(b);
    side->addStretch();
    middle->addLayout(side);
    top->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {okBitBtn, printBitBtn, quitBitBtn})
        bottom->addWidget(b);
    bottom->addStretch();
    top->addLayout(bottom);
    auto* status = new QHBoxLayout;
    if (kind.statusLine == SettlementKind::StatusLine::FooterFirst) {
        status->addWidget(named(new QLabel(grobalsForm->get_print_label1(), this), QStringLiteral("signer")));
        status->addSpacing(20);
    }
    status->addWidget(new QLabel(QStringLiteral("操作员："), this));
    status->addWidget(operatorLabel);
    status->addSpacing(20);
    status->addWidget(new QLabel(QStringLiteral("日期："), this));
    status->addWidget(now_date);
    status->addStretch();
    top->addLayout(status);
    resize(900, 600);

    connect(okBitBtn, &QPushButton::clicked, this, &SettlementWindow::okBitBtnClick);
    connect(printBitBtn, &QPushButton::clicked, this, &SettlementWindow::printBitBtnClick);
    connect(findBitBtn, &QPushButton::clicked, this, &SettlementWindow::findBitBtnClick);
    connect(firstBitBtn, &QPushButton::clicked, this, &SettlementWindow::firstBitBtnClick);
    connect(priorSpeedButton, &QPushButton::clicked, this, &SettlementWindow::priorSpeedButtonClick);
    connect(nextBitBtn, &QPushButton::clicked, this, &SettlementWindow::nextBitBtnClick);
    connect(lastBitBtn, &QPushButton::clicked, this, &SettlementWindow::lastBitBtnClick);
    connect(appendBitBtn, &QPushButton::clicked, this, &SettlementWindow::appendBitBtnClick);
    connect(inBitBtn, &QPushButton::clicked, this, &SettlementWindow::inBitBtnClick);
    connect(seek_cxBitBtn, &QPushButton::clicked, this, [this] { openers::show(kind_.key + QStringLiteral("_cx")); });
    connect(selegfdmBitBtn, &QPushButton::clicked, this, &SettlementWindow::selectPartner);
    // textEdited is sent for typing but not for setText, so load and selectPartner can fill the
    // box without starting this handler. While loaded_ is set, typing leaves the list alone.
    connect(partnerEdit, &QLineEdit::textEdited, this, [this] {
        if (!loaded_)
            partnerChange();
    });
    // Again textEdited, so that the clear() inside the handler does not call it a second time.
    connect(sfk_moneyEdit, &QLineEdit::textEdited, this, &SettlementWindow::sfk_moneyEditChange);
    connect(DateTimePicker1, &ui::DateEdit::changed, this, &SettlementWindow::DateTimePicker1Change);
    // Both date boxes share the handler, but it reads the day of DateTimePicker1 whichever of the
    // two has changed.
    connect(inputDateTimePicker, &ui::DateEdit::changed, this, &SettlementWindow::DateTimePicker1Change);
    connect(departmentBox, &ui::ComboBox::changed, this, &SettlementWindow::departmentBoxChange);
    // The choices of this and the following boxes are asked for when the box is entered, not when
    // the window is built; the employees are listed with the department box at hand.
    connect(departmentBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->departmentADOTable, QStringLiteral("department"), departmentBox); });
    connect(name1Box, &ui::ComboBox::entered, this,
            [this] { listEmployees(*kind_.personList, departmentBox, name1Box); });
    connect(sfk_typeBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->sfkADOTable, QStringLiteral("sfk_name"), sfk_typeBox); });
    connect(sfk_sourceBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->sfkADOTable, QStringLiteral("bank_name"), sfk_sourceBox); });
    connect(sfk_lxBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->baseADOTable, kind_.lxItemsColumn, sfk_lxBox); });
}

// Gathers the fields as they stand in the window. partnerCode is left unset, because finding it
// needs the database; store() fills it in.
SettlementHeader SettlementWindow::header() const
{
    SettlementHeader h;
    h.number = CodeEdit->text();
    h.date = DateTimePicker1->date();
    h.inputDate = inputDateTimePicker->date();
    h.department = departmentBox->text();
    h.person = name1Box->text();
    h.check = checkcodeEdit->text();
    h.type = sfk_typeBox->text();
    h.source = sfk_sourceBox->text();
    h.lx = sfk_lxBox->text();
    h.remark = ExplainEdit->text();
    h.operatorName = session::operatorName();
    return h;
}

// Brings the window to its starting state for today. The order matters: the work tables must be
// named before DateTimePicker1Change, which empties and fills them, and the dates must be set
// before it, since it reads the day's settlements by them.
void SettlementWindow::activate()
{
    setCaptionSuffix(QStringLiteral("-") + grobalsForm->get_software_name());
    operatorLabel->setText(session::operatorName());
    now_date->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Kept as a member because load and appendBitBtnClick decide later whether the save button may
    // be enabled.
    mayEdit_ = openers::hasRight(kind_.key, openers::kEntry);
    okBitBtn->setEnabled(mayEdit_);
    grobalsForm->imefirst(ExplainEdit);
    grobalsForm->db_clear(grobalsForm->ADOTable1, kind_.listTemplate);
    grobalsForm->db_clear(grobalsForm->ADOTable1, kind_.linesTemplate);
    list->close();
    lines->close();
    // The dataset gets its table name just when the work table could be made; partnerChange and
    // inBitBtnClick test the names for being empty.
    if (grobalsForm->tonewtable(kind_.listTemplate, listTable_))
        list->setTableName(listTable_);
    if (grobalsForm->tonewtable(kind_.linesTemplate, linesTable_))
        lines->setTableName(linesTable_);
    editfirst();
    DateTimePicker1->setDate(QDate::currentDate());
    inputDateTimePicker->setDate(QDate::currentDate());
    // Puts back the number of the last print. It survives the next call only when today has no
    // stored settlement, since otherwise the first one of the day replaces it.
    CodeEdit->setText(remembered_);
    DateTimePicker1Change();
}

void SettlementWindow::closing() { grobalsForm->db_clear(grobalsForm->ADOTable1, kind_.listTemplate); }

// Resets the payment fields but leaves number, dates and partner as they are. The boxes with a
// default are blanked first and then filled; the cash default for the type means that no cheque
// number is asked for.
void SettlementWindow::editfirst()
{
    for (ui::ComboBox* b : {name1Box, sfk_typeBox, sfk_sourceBox, sfk_lxBox, departmentBox})
        b->setText(QString());
    checkcodeEdit->clear();
    ExplainEdit->clear();
    sfk_moneyEdit->clear();
    sfk_statusBox->setCurrentIndex(0);
    sfk_typeBox->setText(QStringLiteral("现金"));
    sfk_sourceBox->setText(QStringLiteral("现金—人民币"));
    sfk_lxBox->setText(kind_.lxDefault);
}

// Closes and opens the dataset so that the grid shows what SQL has changed in the work table. A
// failure is not reported here and leaves the list closed.
void SettlementWindow::reopenList()
{
    const int at = list->active() ? list->currentIndex() : 0;
    try {
        list->close();
        list->open();
        if (at > 0 && at < list->recordCount())
            list->moveTo(at);
    } catch (const db::Error&) {
    }
}

// Brings the grid back from the goods lines to the documents. Handlers that go on to work with the
// list call it first; the test avoids setting the same dataset again.
void SettlementWindow::showList()
{
    if (DBGrid1->dataset() != list)
        DBGrid1->setDataset(list);
}

void SettlementWindow::clearList()
{
    // With shown_ empty, print no longer takes the window for a stored settlement.
    shown_.clear();
    try {
        list->close();
        conn().exec(QStringLiteral("delete from %1").arg(listTable_));
    } catch (const db::Error&) {
        ui::inform(kDatabaseError);
    }
    reopenList();
}

// Rebuilds the open list for the name in the partner box. Called for typing, after a pick and for
// a new settlement.
void SettlementWindow::partnerChange()
{
    showList();
    // Without a work table there is nothing to fill, and the statements below would name no table.
    if (listTable_.isEmpty())
        return;
    shown_.clear();
    db::Connection& c = conn();
    try {
        list->close();
        const QString name = partnerEdit->text();
        // Only a name that is exactly one partner's lists anything; an empty
        // box lists the documents without a partner.
        const QString code = name.isEmpty() ? (kind_.emptyPartner == SettlementKind::EmptyPartner::Nothing
                                                   ? QString()
                                                   : QStringLiteral(""))
                                            : uniquePartnerCode(c, kind_.partnerTable, name);
        // The test is for null, not for empty. Null means that no partner is to be listed: the
        // name is unknown or ambiguous, or the box is empty and the kind lists nothing then. An
        // empty code that is not null goes on to buildOpenList.
        if (code.isNull())
            c.exec(QStringLiteral("delete from %1").arg(listTable_));
        else
            buildOpenList(c, kind_, listTable_, code, sfk_statusBox->currentIndex() > 0);
    } catch (const db::Error&) {
        ui::inform(QStringLiteral("恢复原来数据库"));
    }
    reopenList();
}

void SettlementWindow::selectPartner()
{
    // The partner table decides which picker opens: customers for xfdm, suppliers for any other.
    const QString code = kind_.partnerTable == QLatin1String("xfdm") ? pickCustomer() : pickSupplier();
    if (code.isEmpty())
        return;
    try {
        const QString name = partnerNameFor(conn(), kind_.partnerTable, code);
        if (name.isNull())
            return;
        partnerEdit->setText(name);
        // A picked name can no longer be typed over; another pick still replaces it.
        partnerEdit->setReadOnly(true);
    } catch (const db::Error&) {
        return;
    }
    // Needed because setText does not send textEdited, so the typing handler has not run.
    partnerChange();
}

// Writes the amount typed above the grid into the work table for the current document. An empty
// box changes nothing, so clearing it does not take back an amount already written.
void SettlementWindow::sfk_moneyEditChange()
{
    const QString text = sfk_moneyEdit->text();
    if (text.isEmpty())
        return;
    if (!grobalsForm->isfloat(text)) {
        ui::inform(kind_.amountWrong);
        sfk_moneyEdit->clear();
        return;
    }
    // While the grid shows goods lines there is no document row the user could mean, so nothing is
    // written.
    if (DBGrid1->dataset() != list || list->isEmpty() || list->currentIndex() < 0)
        return;
    try {
        // An edit still open in the grid is posted first; closing the dataset further down would
        // otherwise drop it. The code is also read before the close, because a closed dataset has
        // no current row.
        if (list->editing())
            list->post();
        const QString code = list->field(QStringLiteral("Code")).asString();
        list->close();
        conn().exec(QStringLiteral("update %1 set Sfk_money = ? where Code = ?").arg(listTable_), {text.toDouble(), code});
    } catch (const db::Error&) {
    }
    reopenList();
}

// Runs the checks for the window as it stands and shows their messages one after another. A grid
// edit still open is posted first, so that an amount typed without leaving its cell can reach the
// work table before the save reads it.
bool SettlementWindow::cansave1()
{
    try {
        if (list->editing())
            list->post();
    } catch (const db::Error&) {
    }
    const QString name = partnerEdit->text();
    QString code;
    try {
        code = name.isEmpty() ? QString() : uniquePartnerCode(conn(), kind_.partnerTable, name);
    } catch (const db::Error&) {
    }
    // If the partner lookup fails, code stays null and the name counts as unresolved, so the save
    // is refused. An empty name gives null as well, but the checks report that case with its own
    // message first.
    const QStringList messages = settlementChecks(conn(), kind_, header(), name, !code.isNull());
    for (const QString& m : messages)
        ui::inform(m);
    return messages.isEmpty();
}

// Stores the settlement without asking; both callers run cansave1 before. The partner code is
// looked up here because header() does not hold it. The list is closed while the insert reads its
// table and opened again whatever the outcome, so after a refusal the user still has the entered
// rows.
bool SettlementWindow::store()
{
    SettlementHeader h = header();
    try {
        h.partnerCode = uniquePartnerCode(conn(), kind_.partnerTable, partnerEdit->text());
    } catch (const db::Error&) {
        ui::inform(kDatabaseError);
        return false;
    }
    list->close();
    const SettlementStore result = storeSettlement(conn(), kind_, h, listTable_);
    reopenList();
    if (result == SettlementStore::NumberTaken)
        ui::inform(kind_.exists);
    else if (result == SettlementStore::Failed)
        ui::inform(kDatabaseError);
    return result == SettlementStore::Stored;
}

// Saves on the user's request: data test, checks, question, store. The rows stay in the work table
// until the store has succeeded, so leaving at an earlier step loses nothing typed.
void SettlementWindow::okBitBtnClick()
{
    showList();
    if (list->isEmpty()) {
        ui::inform(QStringLiteral("没有数据, 不能存盘"));
        return;
    }
    if (!cansave1())
        return;
    if (!ui::confirm(QStringLiteral("确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?")))
        return;
    if (!store())
        return;
    const QString saved = CodeEdit->text();
    // Reads the day again so that the stepping buttons also reach the settlement just stored.
    readDay(DateTimePicker1->date());
    if (kind_.afterSave == SettlementKind::AfterSave::ResetHeader)
        editfirst();
    clearList();
    QString next;
    // Proposes the number after the one saved; when codenext gives none, the box keeps the saved
    // number.
    if (grobalsForm->codenext(saved, next))
        CodeEdit->setText(next);
}

// Loads the numbers stored for a day for the stepping buttons. There is one entry per stored row,
// so a settlement paying three documents appears three times in a row order query; the buttons
// step over equal neighbours. Whenever day_ has entries dayPos_ is a valid index into it, which
// those buttons rely on; for an empty day it is -1.
void SettlementWindow::readDay(const QDate& date)
{
    day_.clear();
    dayPos_ = -1;
    try {
        conn().withRows(QStringLiteral("select code from %1 where %2 = ? order by %3").arg(kind_.key, kind_.dateColumn, db::kRowId),
                        {date}, [&](QSqlQuery& q) {
                            while (q.next())
                                day_ << q.value(0).toString();
                        });
    } catch (const db::Error&) {
    }
    if (!day_.isEmpty())
        dayPos_ = 0;
}

// Shows the stored settlement under the number, or an empty list if there is none. The header
// comes from the first row, which suffices since storeSettlement writes the same header values to
// each row of a number. The work table then receives all its rows.
void SettlementWindow::load(const QString& number)
{
    loaded_ = true;
    shown_.clear();
    showList();
    db::Connection& c = conn();
    bool found = false;
    try {
        list->close();
        c.exec(QStringLiteral("delete from %1").arg(listTable_));
        QVariantList row;
        QStringList names;
        // The row is copied out with its column names before the controls are filled, so the query
        // is finished when the next statements run on the same connection.
        c.withRows(QStringLiteral("select * from %1 where code = ? order by %2").arg(kind_.key, db::kRowId), {number},
                   [&](QSqlQuery& q) {
                       if (q.next()) {
                           found = true;
                           for (int i = 0; i < q.record().count(); ++i) {
                               names << q.record().fieldName(i).toLower();
                               row << q.value(i);
                           }
                       }
                   });
        if (found) {
            // Names are compared in lower case, so the spelling the database returns does not
            // matter. A column that is not there gives an invalid value, which reads as an empty
            // text or date.
            auto value = [&](const QString& column) { return row.value(names.indexOf(column.toLower())); };
            // Takes the number as stored rather than as typed; print uses it for the query and on
            // the paper.
            shown_ = value(QStringLiteral("code")).toString();
            editfirst();
            DateTimePicker1->setDate(value(kind_.dateColumn).toDate());
            inputDateTimePicker->setDate(value(QStringLiteral("input_date")).toDate());
            name1Box->setText(value(QStringLiteral("name1")).toString());
            checkcodeEdit->setText(value(kind_.checkColumn).toString());
            sfk_typeBox->setText(value(kind_.typeColumn).toString());
            sfk_lxBox->setText(value(kind_.lxColumn).toString());
            sfk_sourceBox->setText(value(kind_.sourceColumn).toString());
            ExplainEdit->setText(value(QStringLiteral("remark")).toString());
            departmentBox->setText(value(QStringLiteral("department")).toString());
            partnerEdit->setText(c.scalar(QStringLiteral("select unitname from %1 where code = ? order by %2")
                                              .arg(kind_.partnerTable, db::kRowId),
                                          {value(kind_.partnerColumn)})
                                     .toString());
            // The limit is the day after the settlement's date, so rows with a time of day are
            // included: for the 5th, everything before the 6th at 0:00. It is read from
            // DateTimePicker1 and so must follow the setting of that box above.
            c.exec(QStringLiteral("insert into %1 (Code, Date1, All_money, Sfk_money) select %2, %3, all_money, %4 "
                                  "from %5 where code = ? and %6 < ? order by %7")
                       .arg(listTable_, kind_.docColumn, kind_.docDateColumn, kind_.moneyColumn, kind_.key,
                            kind_.dateColumn, QString::fromLatin1(db::kRowId)),
                   {number, DateTimePicker1->date().addDays(1)});
            // The sums include this settlement's own payments. A document of 100 paid in full by
            // it shows 0 unpaid, and the row stays, since load removes no settled rows.
            computeUnpaid(c, kind_, listTable_);
        }
    } catch (const db::Error&) {
    }
    reopenList();
    // A stored settlement cannot be saved again. A number that was not found leaves saving open to
    // those with the right to enter.
    okBitBtn->setEnabled(!found && mayEdit_);
}

// dayPos_ is not moved, so the stepping buttons go on from their place in the day and not from the
// number found here.
void SettlementWindow::findBitBtnClick() { load(CodeEdit->text()); }

void SettlementWindow::firstBitBtnClick()
{
    if (day_.isEmpty())
        return;
    dayPos_ = 0;
    CodeEdit->setText(day_.first());
    load(day_.first());
}

void SettlementWindow::lastBitBtnClick()
{
    if (day_.isEmpty()) {
        ui::inform(kind_.noPayments);
        return;
    }
    // The last row belongs to the last number stored that day, so stepping back from here leaves
    // its other rows behind first.
    dayPos_ = day_.size() - 1;
    CodeEdit->setText(day_.last());
    load(day_.last());
}

void SettlementWindow::nextBitBtnClick()
{
    if (day_.isEmpty()) {
        ui::inform(kind_.noPayments);
        return;
    }
    // Already on the last row: tell the user and keep the window as it is, without loading again.
    if (dayPos_ >= day_.size() - 1) {
        ui::inform(QStringLiteral("这是最后一张单"));
        return;
    }
    const QString current = day_.at(dayPos_);
    // Skips the remaining rows of the number shown. With A, A, B and position 0 it moves to 2 and
    // shows B. The bound comes first in the condition and keeps the index inside the list.
    while (dayPos_ < day_.size() - 1 && day_.at(dayPos_) == current)
        ++dayPos_;
    if (dayPos_ == day_.size() - 1)
        ui::inform(QStringLiteral("这是最后一张单"));
    CodeEdit->setText(day_.at(dayPos_));
    load(day_.at(dayPos_));
}

void SettlementWindow::priorSpeedButtonClick()
{
    if (day_.isEmpty()) {
        ui::inform(kind_.noPayments);
        return;
    }
    const QString current = day_.at(dayPos_);
    // Walks back to the nearest row of another number, which is the last row of the settlement
    // before. With A, A, B and position 2 it stops at 1 and shows A; at position 0 it stops in any
    // case.
    while (dayPos_ > 0 && day_.at(dayPos_) == current)
        --dayPos_;
    if (dayPos_ == 0)
        ui::inform(QStringLiteral("这是第一张单"));
    CodeEdit->setText(day_.at(dayPos_));
    load(day_.at(dayPos_));
}

// Starts a new settlement after a stored one was shown. clearList also empties shown_, so a print
// then treats the window as a new payment, and the final partnerChange lists the open documents of
// the partner still in the box.
void SettlementWindow::appendBitBtnClick()
{
    okBitBtn->setEnabled(mayEdit_);
    DBGrid1->setReadOnly(false);
    showList();
    clearList();
    QString next;
    // The next number is derived from the one in the box; with an empty box there is nothing to
    // count on from, and it stays empty until a department is chosen or a number typed.
    if (!CodeEdit->text().isEmpty() && grobalsForm->codenext(CodeEdit->text(), next))
        CodeEdit->setText(next);
    partnerChange();
}

// Starts over for the chosen day: header and list are reset, the day's numbers are read, and the
// first settlement is shown if there is one. Amounts entered but not stored are dropped with the
// list. On a day without settlements the number box keeps its content.
void SettlementWindow::DateTimePicker1Change()
{
    showList();
    editfirst();
    clearList();
    readDay(DateTimePicker1->date());
    if (!day_.isEmpty()) {
        CodeEdit->setText(day_.first());
        load(day_.first());
    }
}

void SettlementWindow::departmentBoxChange()
{
    // A number already in the box, whether typed, loaded or proposed, is never replaced by
    // choosing a department.
    if (!CodeEdit->text().isEmpty())
        return;
    QString number;
    if (grobalsForm->cac_codefirst(departmentBox, number, DateTimePicker1->date()))
        CodeEdit->setText(number);
}

// Shows the goods lines of the current document in place of the list. The code is read from the
// list, the lines dataset is closed while its work table is refilled, and the next showList brings
// the documents back.
void SettlementWindow::inBitBtnClick()
{
    if (list->isEmpty() || list->currentIndex() < 0 || linesTable_.isEmpty())
        return;
    db::Connection& c = conn();
    try {
        const QString code = list->field(QStringLiteral("Code")).asString();
        lines->close();
        copyDocumentLines(c, linesTable_, kind_.docLines, kind_.lineColumns, code);
        lines->open();
    } catch (const db::Error&) {
        grobalsForm->error_db(kind_.docLines);
    }
    DBGrid1->setDataset(lines);
}

void SettlementWindow::printBitBtnClick()
{
    choosePrint(printBitBtn, kind_.prints, [this](const PrintLayout& l) { print(l); });
}

// Prints the settlement in the chosen layout. A payment that may still be saved is stored first, a
// stored one prints under its own number, and for anything else the kind decides. The paper takes
// its rows from the list dataset and its header from `values`.
void SettlementWindow::print(const PrintLayout& layout)
{
    showList();
    try {
        if (list->editing())
            list->post();
    } catch (const db::Error&) {
    }
    // Just a layout that states a text for this case stops at an empty list.
    if (list->isEmpty() && !layout.empty->noLines.isEmpty()) {
        ui::inform(layout.empty->noLines);
        return;
    }
    QString number = CodeEdit->text();
    remembered_ = number;
    // The enabled button serves as the sign that the window holds a payment not yet stored and
    // that the user may store it.
    if (okBitBtn->isEnabled()) {
        // A payment not yet stored is stored first, without the question.
        if (!cansave1() || !store())
            return;
        shown_ = number;
        readDay(DateTimePicker1->date());
        // Without this a second print would take the same payment for a new one and run into its
        // own number.
        okBitBtn->setEnabled(false);
    } else if (!shown_.isEmpty()) {
        // A stored settlement prints as itself, whatever the number box holds.
        number = remembered_ = shown_;
    } else if (kind_.printUnstored == SettlementKind::PrintUnstored::PrintsNothing) {
        return;
    } else {
        // A list not stored never prints under a stored settlement's number.
        try {
            // The list goes to paper under the typed number only when no settlement has it; if the
            // lookup fails, nothing is printed either.
            if (numberStored(conn(), kind_, number))
                return;
        } catch (const db::Error&) {
            return;
        }
    }
    db::Connection& c = conn();
    // Fills missing amounts with 0 so that unpaid rows print a figure. It runs after the store,
    // which skips 0 just as it skips null, so the stored rows are the same either way.
    if (kind_.unpaidRowsPrint == SettlementKind::UnpaidRowsPrint::Zero) {
        try {
            list->close();
            c.exec(QStringLiteral("update %1 set Sfk_money = 0 where Sfk_money is null").arg(listTable_));
        } catch (const db::Error&) {
        }
        reopenList();
    }
    QHash<QString, QString> values;
    try {
        // Offers each column of the first stored row to the layout as "stored." plus its name in
        // lower case. For a list that is not stored shown_ is empty, and a layout has to manage
        // without these values.
        c.withRows(QStringLiteral("select * from %1 where code = ? order by %2").arg(kind_.key, db::kRowId), {shown_},
                   [&](QSqlQuery& q) {
                       if (!q.next())
                           return;
                       for (int i = 0; i < q.record().count(); ++i) {
                           const QString text = displayText(db::FieldValue(q.value(i)));
                           values.insert(QStringLiteral("stored.") + q.record().fieldName(i).toLower(), text);
                       }
                   });
        // The partner as stored, which can differ from the one in the box because the save takes
        // it from the document paid. The keys above are in lower case, so partnerColumn must be
        // spelt that way to be found.
        values.insert(QStringLiteral("stored.partner"),
                      c.scalar(QStringLiteral("select unitname from %1 where code = ? order by %2").arg(kind_.partnerTable, db::kRowId),
                               {values.value(QStringLiteral("stored.") + kind_.partnerColumn)})
                          .toString());
    } catch (const db::Error&) {
    }
    const double total = grobalsForm->All_money1(listTable_, QStringLiteral("Sfk_money"));
    values.insert(QStringLiteral("company"), ownCompany(c));
    values.insert(QStringLiteral("number"), number);
    values.insert(QStringLiteral("partner"), partnerEdit->text());
    values.insert(QStringLiteral("person"), name1Box->text());
    values.insert(QStringLiteral("remark"), ExplainEdit->text());
    // Figure and words are made from the same total, so the two on the paper agree.
    values.insert(QStringLiteral("total"), db::floatText(total));
    values.insert(QStringLiteral("words"), helpers::SmallTOBig(total));
    values.insert(QStringLiteral("today"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    values.insert(QStringLiteral("label"), grobalsForm->get_print_label());
    std::unique_ptr<report::Report> form = buildReport(layout, values, list);
    // Gives the data fields of the detail band the same text form as the stored values above;
    // items of other types are passed over by the cast.
    for (const auto& item : form->detail().items())
        if (auto* field = dynamic_cast<report::DataField*>(item.get()))
            field->format = [](const db::FieldValue& v) { return displayText(v); };
    // Points to the report without owning it and is valid during the preview alone. It is reset
    // before `form` goes out of scope, also when the preview throws a db::Error.
    printing_ = form.get();
    try {
        form->preview(this);
    } catch (const db::Error&) {
    }
    printing_ = nullptr;
    // Leaves the number that was printed in the box, which for a stored settlement may not be the
    // one typed there before.
    CodeEdit->setText(number);
}

}  // namespace documents
