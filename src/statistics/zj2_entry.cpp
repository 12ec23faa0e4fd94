/*
 * Enters other income or other expense for one day; the Money kind picks the tables, column and
 * texts through infoOf. The window works on a work table: activate obtains it, loadDay empties it
 * and copies the day's stored entries in, and the panel shows one row at a time. Save writes the
 * panel to the current work row, then inserts into the stored table only the rows whose number is
 * not there yet, so stored entries are never changed here. Every change of the number box runs
 * codeEditChange, which locks the panel for stored numbers.
 */
#include "zj2_entry.h"

#include "documents/printlayout.h"
#include "documents/querywindow.h"
#include "documents/save.h"
#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace statistics {
namespace {

// Everything that differs between the two kinds. The texts are UTF-8 and have to pass through str
// before Qt shows them.
struct KindInfo {
    // Name under which the operator's entry right is looked up in mayEnter.
    const char* key;
    const char* caption;
    // Table that keeps the entries for good; loadDay reads from it and save inserts into it.
    const char* stored;
    // Table name handed to tonewtable, which yields the name of the window's own work table.
    const char* templ;
    // Amount column, of the same name in the work table and the stored table, so one SQL text
    // serves both.
    const char* money;
    const char* gridMoney;
    const char* boxLabel;
    const char* printCaption;
    const char* printTitle;
};

// The two descriptions are function statics, so the returned reference stays valid and callers may
// hold on to it.
const KindInfo& infoOf(Money m)
{
    static const KindInfo in{"zj2_in", "其他收入情况", "zj2_in_all", "zj2_in", "in_money", "金额", "收入金额",
                             "其它收入表", "其它收入单"};
    static const KindInfo out{"zj2_out", "其他支出情况", "zj2_out_all", "zj2_out", "out_money", "支出金额", "支出金额",
                              "其它支出表", "其它支出单"};
    return m == Money::In ? in : out;
}

QString str(const char* s) { return QString::fromUtf8(s); }

// Dereferences the main connection unchecked, so it has to exist before the form uses the
// database.
db::Connection& conn() { return *db::Connection::main(); }

}  // namespace

Tzj2Form::Tzj2Form(Money kind, QWidget* parent) : ui::Window(parent), kind_(kind)
{
    const KindInfo& info = infoOf(kind);
    setCaption(str(info.caption));
    DateTimePicker1 = new ui::DateEdit(this);
    departmentBox = new ui::ComboBox(this);
    name1Box = new ui::ComboBox(this);
    briefEdit = new QLineEdit(this);
    codeEdit = new QLineEdit(this);
    moneyEdit = new QLineEdit(this);
    remarksEdit = new QLineEdit(this);
    // Created without a table name; activate supplies it before loadDay opens the table.
    entries = new db::Table(db::Connection::main(), QString(), this);
    entries->setFieldDefs({{QStringLiteral("Date1"), QStringLiteral("日期")},
                           {QStringLiteral("Department"), QStringLiteral("部门")},
                           {QStringLiteral("Brief"), QStringLiteral("摘要")},
                           {QStringLiteral("Code1"), QStringLiteral("单号")},
                           {str(info.money), str(info.gridMoney)},
                           {QStringLiteral("Name1"), QStringLiteral("经手人")},
                           {QStringLiteral("Remarks"), QStringLiteral("备注")}});
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setDataset(entries);
    auto button = [this](const char* text) { return new QPushButton(str(text), this); };
    firstBitBtn = button("第一条");
    priorSpeedButton = button("上一条");
    nextBitBtn = button("下一条");
    lastBitBtn = button("最后一条");
    addBitBtn = button("增加");
    okBitBtn = button("存盘");
    okBitBtn->setDefault(true);
    setReactivateAfterPreview(true);
    printBitBtn = button("打印");
    quitBitBtn = button("退出");
    bindQuit(quitBitBtn);

    auto* top = new QVBoxLayout(this);
    auto* panel = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(str(text), this); };
    panel->addWidget(label("日期:"), 0, 0);
    panel->addWidget(DateTimePicker1, 0, 1);
    panel->addWidget(label("部门"), 0, 2);
    panel->addWidget(departmentBox, 0, 3);
    panel->addWidget(label("摘要"), 1, 0);
    panel->addWidget(briefEdit, 1, 1, 1, 3);
    panel->addWidget(label("单号"), 2, 0);
    panel->addWidget(codeEdit, 2, 1);
    panel->addWidget(new QLabel(str(info.boxLabel), this), 2, 2);
    panel->addWidget(moneyEdit, 2, 3);
    panel->addWidget(label("经手人"), 3, 0);
    panel->addWidget(name1Box, 3, 1);
    panel->addWidget(label("备注"), 3, 2);
    panel->addWidget(remarksEdit, 3, 3);
    top->addLayout(panel);
    top->addWidget(label("注：可以用enter 键移动光标  每次修改数据时，必须存盘   "));
    top->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {firstBitBtn, priorSpeedButton, nextBitBtn, lastBitBtn, addBitBtn, okBitBtn, printBitBtn,
                           quitBitBtn})
        buttons->addWidget(b);
    top->addLayout(buttons);
    resize(820, 520);

    // Picking another day refills the work table, so rows not yet saved are dropped with it.
    connect(DateTimePicker1, &ui::DateEdit::changed, this, &Tzj2Form::loadDay);
    connect(addBitBtn, &QPushButton::clicked, this, &Tzj2Form::addBitBtnClick);
    connect(okBitBtn, &QPushButton::clicked, this, &Tzj2Form::okBitBtnClick);
    connect(printBitBtn, &QPushButton::clicked, this, &Tzj2Form::printBitBtnClick);
    connect(departmentBox, &ui::ComboBox::entered, this, &Tzj2Form::departmentBoxEnter);
    connect(name1Box, &ui::ComboBox::entered, this, &Tzj2Form::name1BoxEnter);
    // Fires for setText and clear as well as for typing, so showRow, clearPanel and addBitBtnClick
    // all pass through codeEditChange.
    connect(codeEdit, &QLineEdit::textChanged, this, &Tzj2Form::codeEditChange);
    connect(firstBitBtn, &QPushButton::clicked, this, [this] {
        if (entries->recordCount() > 0) {
            entries->first();
            showRow();
        }
        // Going to the first or prior row locks the text boxes, after showRow so that nothing
        // unlocks them again. This happens with no rows too.
        setWritable(false);
    });
    connect(priorSpeedButton, &QPushButton::clicked, this, [this] {
        if (entries->recordCount() > 0) {
            if (entries->currentIndex() <= 0) {
                ui::inform(QStringLiteral("这是第一条记录"));
            } else {
                entries->prior();
                showRow();
            }
        }
        setWritable(false);
    });
    // Shared by the next and last buttons; unlike the two backward buttons it leaves the lock to
    // codeEditChange. With 3 rows, index 2 is the end, so either button gives the message there
    // instead of moving.
    auto forward = [this](bool toEnd) {
        if (entries->recordCount() == 0)
            return;
        if (entries->currentIndex() >= entries->recordCount() - 1) {
            ui::inform(QStringLiteral("这是最后一条记录"));
            return;
        }
        toEnd ? entries->last() : entries->next();
        showRow();
    };
    connect(nextBitBtn, &QPushButton::clicked, this, [forward] { forward(false); });
    connect(lastBitBtn, &QPushButton::clicked, this, [forward] { forward(true); });
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, [this] {
        if (entries->recordCount() > 0)
            showRow();
    });
}

Tzj2Form::~Tzj2Form() = default;

bool Tzj2Form::mayEnter() const { return openers::hasRight(str(infoOf(kind_).key), openers::kEntry); }

// One box can answer for the panel because setWritable switches all four together.
bool Tzj2Form::panelWritable() const { return !briefEdit->isReadOnly(); }

// Covers the four text boxes only; the date, department and person boxes stay usable whatever the
// lock.
void Tzj2Form::setWritable(bool on)
{
    for (QLineEdit* box : {briefEdit, codeEdit, moneyEdit, remarksEdit})
        box->setReadOnly(!on);
}

// Starts the window afresh: rights first, then the work table, then today's entries.
void Tzj2Form::activate()
{
    setCaptionSuffix(QStringLiteral("-") + grobalsForm->get_software_name());
    const bool entry = mayEnter();
    okBitBtn->setEnabled(entry);
    addBitBtn->setEnabled(entry);
    setWritable(entry);
    const KindInfo& info = infoOf(kind_);
    db::Table spare(db::Connection::main());
    grobalsForm->db_clear(&spare, str(info.templ));
    entries->close();
    // The new name is taken only on success; otherwise work_ keeps its former value, and while
    // that is empty loadDay does nothing.
    QString name;
    if (grobalsForm->tonewtable(str(info.templ), name))
        work_ = name;
    entries->setTableName(work_);
    DateTimePicker1->setDate(QDate::currentDate());
    // Called explicitly so that the day is loaded even if the date box already stood at today and
    // reports no change.
    loadDay();
}

// Replaces the work table's content with the chosen day's stored entries and shows the first, or
// proposes a first number if there are none.
void Tzj2Form::loadDay()
{
    if (work_.isEmpty())
        return;
    const KindInfo& info = infoOf(kind_);
    db::Table spare(db::Connection::main());
    // The table is closed while its rows are replaced by direct SQL, and opened again below to
    // read the new ones.
    entries->close();
    grobalsForm->db_clear(&spare, work_);
    clearPanel();
    const QDate day = DateTimePicker1->date();
    int found = 0;
    try {
        // Table and column names cannot be bound as parameters, so they go into the text; the days
        // are bound. The half-open range catches entries with a time of day: for 5 March it takes
        // 5 March 00:00 up to, but not including, 6 March 00:00.
        found = conn().exec(QStringLiteral("insert into %1(date1,department,brief,code1,%2,name1,remarks) "
                                           "select date1,department,brief,code1,%2,name1,remarks from %3 "
                                           "where date1>=? and date1<?")
                                .arg(work_, str(info.money), str(info.stored)),
                            {day, day.addDays(1)});
    } catch (const db::Error&) {
        ui::inform(QStringLiteral("恢复原来数据库"));
        grobalsForm->error_db(str(info.stored));
    }
    try {
        entries->open();
    } catch (const db::Error&) {
        grobalsForm->error_db(str(info.templ));
    }
    // After a failed copy found is still 0, so the panel is treated like that of a day without
    // entries.
    if (found > 0 && entries->recordCount() > 0) {
        entries->first();
        showRow();
    } else {
        QString first;
        if (grobalsForm->cac_codefirst1(first, day))
            codeEdit->setText(first);
    }
}

void Tzj2Form::clearPanel()
{
    departmentBox->setText(QString());
    name1Box->setText(QString());
    for (QLineEdit* box : {briefEdit, codeEdit, moneyEdit, remarksEdit})
        box->clear();
}

void Tzj2Form::showRow()
{
    // Editing is enabled only for an operator who may enter.
    okBitBtn->setEnabled(mayEnter());
    // An empty table or a fresh blank row has nothing to show, so the panel is cleared and the
    // date box keeps its day.
    if (entries->recordCount() == 0 || entries->blankNewRow()) {
        clearPanel();
        return;
    }
    const KindInfo& info = infoOf(kind_);
    const QDate date = entries->field(QStringLiteral("date1")).asDate();
    if (date.isValid()) {
        // Without the blocker the date change would run loadDay, which empties the work table
        // while this row is being shown.
        const QSignalBlocker quiet(DateTimePicker1);
        DateTimePicker1->setDate(date);
    }
    departmentBox->setText(entries->field(QStringLiteral("department")).asString());
    briefEdit->setText(entries->field(QStringLiteral("brief")).asString());
    // Setting the number runs codeEditChange, which can take back the enabling done at the top
    // when the number is stored.
    codeEdit->setText(entries->field(QStringLiteral("code1")).asString());
    moneyEdit->setText(documents::displayText(entries->field(str(info.money))));
    name1Box->setText(entries->field(QStringLiteral("name1")).asString());
    remarksEdit->setText(entries->field(QStringLiteral("remarks")).asString());
}

bool Tzj2Form::stored(const QString& code) const
{
    return grobalsForm->seek11(str(infoOf(kind_).stored), QStringLiteral("code1"), code);
}

void Tzj2Form::codeEditChange()
{
    // A stored number is shown, not edited.
    const bool writable = mayEnter() && !stored(codeEdit->text());
    okBitBtn->setEnabled(writable);
    setWritable(writable);
}

void Tzj2Form::addBitBtnClick()
{
    // Read before the panel is cleared, since the next number is counted on from it.
    const QString shown = codeEdit->text();
    if (entries->active()) {
        entries->last();
        // The appended row stays in edit state, so save fills this row instead of overwriting the
        // one shown before.
        entries->append();
    }
    clearPanel();
    QString next;
    if (!shown.isEmpty()) {
        if (!grobalsForm->codenext(shown, next)) {
            ui::inform(QStringLiteral("'%1' is not a valid integer value").arg(shown.right(4)));
        } else {
            // Skips numbers already taken: if the successor is stored and the one after it is
            // free, the loop runs once and proposes the latter. If no further number can be
            // formed, the last one tried stays and okBitBtnClick refuses it.
            while (stored(next)) {
                QString after;
                if (!grobalsForm->codenext(next, after))
                    break;
                next = after;
            }
        }
    }
    codeEdit->setText(next);
    // Comes after the number is set, so the operator's right has the last word over
    // codeEditChange.
    const bool entry = mayEnter();
    okBitBtn->setEnabled(entry);
    setWritable(entry);
}

// Only the first blank field is reported, but the duplicate test runs regardless, so a blank
// department with a stored number brings two messages.
void Tzj2Form::okBitBtnClick()
{
    if (!mayEnter())
        return;
    bool refused = false;
    if (departmentBox->text().isEmpty()) {
        ui::inform(QStringLiteral("部门不能为空"));
        refused = true;
    } else if (codeEdit->text().isEmpty()) {
        ui::inform(QStringLiteral("单号不能为空"));
        refused = true;
    } else if (briefEdit->text().isEmpty()) {
        ui::inform(QStringLiteral("摘要不能为空"));
        refused = true;
    }
    // A number stored twice (combined catalogs) is taken all the same: the
    // save would store nothing for it.
    if (grobalsForm->seek11(str(infoOf(kind_).stored), QStringLiteral("code1"), codeEdit->text())) {
        ui::inform(QStringLiteral("单号重复,请重新输入一个单号"));
        refused = true;
    }
    if (!refused)
        save();
}

bool Tzj2Form::save()
{
    const KindInfo& info = infoOf(kind_);
    // A blank amount is saved as null, not as 0; text that is not a number stops the save before
    // the database is touched.
    QVariant money;
    if (!moneyEdit->text().trimmed().isEmpty()) {
        bool ok = false;
        const double v = moneyEdit->text().trimmed().toDouble(&ok);
        if (!ok) {
            ui::inform(QStringLiteral("'%1' is not a valid floating point value").arg(moneyEdit->text()));
            return false;
        }
        money = v;
    }
    // The panel's row and every new row of the day land together or not at all.
    db::SaveUnit unit(conn());
    try {
        // A row appended by addBitBtnClick is already in edit state. Otherwise the panel goes into
        // the current row, or into a new one if the table is empty.
        if (!entries->editing()) {
            if (entries->recordCount() == 0)
                entries->append();
            else
                entries->edit();
        }
        entries->setField(QStringLiteral("date1"), DateTimePicker1->date());
        entries->setField(QStringLiteral("department"), departmentBox->text());
        entries->setField(QStringLiteral("brief"), briefEdit->text());
        entries->setField(QStringLiteral("code1"), codeEdit->text());
        entries->setField(str(info.money), money);
        entries->setField(QStringLiteral("name1"), name1Box->text());
        entries->setField(QStringLiteral("remarks"), remarksEdit->text());
        entries->post();
        // Here %1 is the stored table and %3 the work table, the reverse of loadDay. With A and B
        // loaded from the store and C new, only C is inserted; rows without a number are left out.
        conn().exec(QStringLiteral("insert into %1(date1,department,brief,code1,%2,name1,remarks) "
                                   "select w.date1,w.department,w.brief,w.code1,w.%2,w.name1,w.remarks from %3 w "
                                   "where w.code1 is not null and w.code1<>'' and not exists "
                                   "(select 1 from %1 s where s.code1=w.code1)")
                        .arg(str(info.stored), str(info.money), work_));
    } catch (const db::Error&) {
        unit.fail();
    }
    // A failed statement and a failed commit end here alike; the work table is reopened without
    // the pending edits, while the panel keeps what was typed.
    if (!unit.commit()) {
        ui::inform(documents::kDatabaseError);
        entries->discardEditsAndReopen();
        return false;
    }
    entries->refresh();
    entries->last();
    return true;
}

void Tzj2Form::departmentBoxEnter()
{
    // Entering the box drops the old choice, so the department has to be chosen anew each time.
    departmentBox->setText(QString());
    grobalsForm->select11(dm1->departmentADOTable, QStringLiteral("department"), departmentBox);
}

void Tzj2Form::name1BoxEnter()
{
    // The staff list depends on the department; without one the box keeps its text and its items.
    if (departmentBox->text().isEmpty())
        return;
    name1Box->setText(QString());
    name1Box->setItems(documents::departmentStaff(conn(), departmentBox->text()));
}

// Built from the panel, not from the work table, so unsaved typing is printed as it stands. All
// content sits in the title rows; there are no line columns.
std::unique_ptr<report::Report> Tzj2Form::printForm() const
{
    const KindInfo& info = infoOf(kind_);
    documents::PrintLayout layout;
    layout.caption = str(info.printCaption);
    layout.title = documents::ownCompany(conn()) + str(info.printTitle);
    auto cells = [](const QStringList& texts) {
        documents::PrintRow row;
        for (const QString& t : texts)
            row << documents::PrintCell{t};
        return row;
    };
    layout.titleRows << cells({QStringLiteral("日期"), QStringLiteral("摘要"), QStringLiteral("单号"),
                               str(info.boxLabel), QStringLiteral("部门"), QStringLiteral("经手人")})
                     << cells({DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")), briefEdit->text(),
                               codeEdit->text(), QStringLiteral("￥") + moneyEdit->text() + QStringLiteral("元"),
                               departmentBox->text(), name1Box->text()})
                     << cells({QStringLiteral("备注"), remarksEdit->text()});
    return documents::buildReport(layout, {}, nullptr);
}

void Tzj2Form::printBitBtnClick()
{
    // Tests the day's rows rather than the panel: a typed but unsaved first entry is not printed.
    if (entries->recordCount() == 0) {
        ui::inform(QStringLiteral("没有数据，不能打印"));
        return;
    }
    printForm()->preview(this);
}

}  // namespace statistics
