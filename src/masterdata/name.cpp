/*
 * Keeps employee records on top of the shared record window, and keeps each employee's rights in
 * the empowers table in step with them. A save runs its checks and its write as one keyed unit, a
 * rename carries the rights along, and a delete removes them with the row. The window also
 * supplies the lines for export and import, both driven by one column list. adding_ tells a new
 * employee from a stored one, and the labels are refreshed after each step that may change the
 * count or position.
 */
#include "name.h"

#include "common.h"

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/os/csv.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/remarks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QVBoxLayout>

TNameForm* NameForm = nullptr;

namespace {

using namespace masterdata;

const QString kTable = QStringLiteral("name");

// A row whose column equals the text, both upper-cased.
bool takenUpper(const QString& column, const QString& text)
{
    // The column is put into the statement as text, so it must be one of the program's own names;
    // the typed value is bound. Upper-casing both sides makes ab1 match a stored AB1.
    return db::Connection::main()
               ->scalar(QStringLiteral("select count(*) from name where upper(%1) = ?").arg(column), {text.toUpper()})
               .toInt() > 0;
}

// Every value of a column in table order, empty ones included.
void fillFrom(ui::ComboBox* box, const QString& table, const QString& column)
{
    QStringList values;
    // A failed query shows nothing and leaves the box with the values read so far, possibly none,
    // since the list is only a help for typing.
    try {
        QSqlQuery q = db::Connection::main()->run(QStringLiteral("select %1 from %2").arg(column, table));
        while (q.next())
            values << q.value(0).toString();
    } catch (const db::Error&) {
    }
    box->setItems(values);
}

}  // namespace

TNameForm::TNameForm(QWidget* parent)
    : masterdata::RecordWindow({.caption = QStringLiteral("员工资料"),
                                .captionSuffix = ui::CaptionSuffix::None,
                                .rightsKey = kTable,
                                .table = dm1->nameADOTable,
                                .keyColumn = QStringLiteral("code"),
                                .parts = Navigation | AddButton | SaveButton | DeleteButton | Exchange | RefreshButton,
                                .navigationEnds = NavigationEnds::StepsTell,
                                .boxColumns = 3},
                               parent)
{
    auto* labels = new QHBoxLayout;
    all_numLabel = new QLabel(this);
    now_numLabel = new QLabel(this);
    labels->addWidget(all_numLabel);
    labels->addWidget(now_numLabel);
    labels->addStretch();
    // Index 0 puts the labels above everything the base has already laid out.
    mainLayout()->insertLayout(0, labels);
    // okBitBtn and priorSpeedButton are second names for the base's buttons, not new widgets:
    // enabling or renaming one changes the other.
    okBitBtn = saveBitBtn;
    okBitBtn->setObjectName(QStringLiteral("okBitBtn"));
    priorSpeedButton = priorBitBtn;
    priorSpeedButton->setObjectName(QStringLiteral("priorSpeedButton"));
    helpBitBtn = new QPushButton(QStringLiteral("帮助"), this);
    helpBitBtn->setObjectName(QStringLiteral("helpBitBtn"));
    helpBitBtn->setAutoDefault(false);
    // Inserting at count() - 1 places the button before the last item of the row; with 8 items it
    // becomes index 7 and the former last one moves to 8.
    buttonRow()->insertWidget(buttonRow()->count() - 1, helpBitBtn);
    connect(helpBitBtn, &QPushButton::clicked, this, [] {
        TremarksForm notes;
        ui::showModal(notes);
    });

    codeEdit = addEdit(QStringLiteral("工号*"), "codeEdit", QStringLiteral("code"));
    nameEdit = addEdit(QStringLiteral("姓名*"), "nameEdit", QStringLiteral("name"));
    sexBox = addCombo(QStringLiteral("性别*"), "sexBox", QStringLiteral("sex"));
    departmentBox = addCombo(QStringLiteral("部门*"), "departmentBox", QStringLiteral("department"));
    DutyEdit = addEdit(QStringLiteral("职务"), "DutyEdit", QStringLiteral("duty"));
    postEdit = addEdit(QStringLiteral("岗位"), "postEdit", QStringLiteral("post"));
    carlendarBox = addCombo(QStringLiteral("学历"), "carlendarBox", QStringLiteral("exprience"));
    specialEdit = addEdit(QStringLiteral("专业"), "specialEdit", QStringLiteral("special"));
    TelEdit = addEdit(QStringLiteral("电话"), "TelEdit", QStringLiteral("tel"));
    MobilEdit = addEdit(QStringLiteral("移动电话"), "MobilEdit", QStringLiteral("mobil"));
    EmailEdit = addEdit(QStringLiteral("电子邮件"), "EmailEdit", QStringLiteral("email"));
    NativeEdit = addEdit(QStringLiteral("籍贯"), "NativeEdit", QStringLiteral("native"));
    CallBox = addCombo(QStringLiteral("职称"), "CallBox", QStringLiteral("call"));
    IdcardEdit = addEdit(QStringLiteral("身份证"), "IdcardEdit", QStringLiteral("idcard"));
    AddressEdit = addEdit(QStringLiteral("住址"), "AddressEdit", QStringLiteral("address"));
    WorkdateEdit = addEdit(QStringLiteral("入职时间"), "WorkdateEdit", QStringLiteral("workdate"));
    RemarkEdit = addEdit(QStringLiteral("备注"), "RemarkEdit", QStringLiteral("remark"));

    // The lists are read on each entry into the box, so values added elsewhere while this window
    // is open appear without reopening it.
    connect(sexBox, &ui::ComboBox::entered, this, [this] { fillFrom(sexBox, QStringLiteral("base"), QStringLiteral("sex")); });
    connect(departmentBox, &ui::ComboBox::entered, this,
            [this] { fillFrom(departmentBox, QStringLiteral("department"), QStringLiteral("department")); });
    // The spelling differs on purpose of the tables: the list comes from experience in base, while
    // the box stores into exprience of the employee.
    connect(carlendarBox, &ui::ComboBox::entered, this,
            [this] { fillFrom(carlendarBox, QStringLiteral("base"), QStringLiteral("experience")); });
    connect(CallBox, &ui::ComboBox::entered, this, [this] { fillFrom(CallBox, QStringLiteral("base"), QStringLiteral("dutycall")); });
    // The base's delete asks and refuses with a message; this one is silent
    // for a person in charge of documents.
    disconnect(deleteBitBtn, &QPushButton::clicked, this, nullptr);
    // Must follow the disconnect, which drops every clicked connection from this button to the
    // window and would take this one too.
    connect(deleteBitBtn, &QPushButton::clicked, this, &TNameForm::deleteBitBtnClick);
    bindEscape(deleteBitBtn);
    // 刷新 reopens the table; the boxes keep what they show.
    connect(refreshBitBtn, &QPushButton::clicked, this, [this] { reopen(); });
    // Qt runs slots in the order they were connected, so handlers the base connected earlier have
    // already moved the row when the labels are read.
    for (QPushButton* b : {firstBitBtn, priorBitBtn, nextBitBtn, lastBitBtn, addBitBtn})
        connect(b, &QPushButton::clicked, this, [this] { setLabels(); });
    resize(860, 380);
}

const QStringList& TNameForm::exchangeColumns()
{
    // This order governs the export query, the title line and the import, so a change must be made
    // in the title too. importLine() also relies on name being first and code second.
    static const QStringList columns =
        QStringLiteral("name,code,sex,department,duty,post,exprience,special,tel,mobil,email,native,call,idcard,address,"
                       "workdate,remark")
            .split(QLatin1Char(','));
    return columns;
}

void TNameForm::activate()
{
    for (QLineEdit* e : {nameEdit, DutyEdit, postEdit, specialEdit, NativeEdit, AddressEdit, WorkdateEdit, RemarkEdit})
        grobalsForm->imefirst(e);
    RecordWindow::activate();
    setLabels();
}

void TNameForm::setLabels()
{
    all_numLabel->setText(QStringLiteral("员工总数：") + QString::number(grobalsForm->all_num(kTable)));
    // A new employee has no position yet, so 0 is shown until it is stored.
    now_numLabel->setText(QStringLiteral("当前记录数：") + QString::number(adding_ ? 0 : table()->recNo()));
}

bool TNameForm::saveBitBtnClick()
{
    if (!mayChange_)
        return false;
    bool saved = false;
    if (ui::confirm(QStringLiteral("确定存盘么,一旦存盘就不能修改该条记录了?"))) {
        // A blank form stores a new row too, checked as one.
        const bool adding = adding_ || !showsStored();
        const auto checks = [&] {
            QStringList failures;
            // Every missing field gets its own message, so a blank form yields four at once rather
            // than one per attempt.
            const std::pair<QWidget*, const char*> required[] = {{codeEdit, "工号不能为空"}, {nameEdit, "姓名不能为空"},
                                                                 {departmentBox, "部门不能为空"}, {sexBox, "性别不能为空"}};
            for (const auto& [box, message] : required)
                if (boxText(box).isEmpty())
                    failures << QString::fromUtf8(message);
            // These two tests also count the employee's own stored row. Changing number 12 to 13
            // and leaving the name alone is therefore refused, because the name is found in that
            // same row.
            if (taken(kTable, QStringLiteral("code"), codeEdit->text()))
                failures << QStringLiteral("工号重复,请重新输入");
            if (taken(kTable, QStringLiteral("name"), nameEdit->text()))
                failures << QStringLiteral("姓名重复,请重新输入");
            // The upper-case test is for new employees with no other failure: where the catalog
            // tells case apart, ab1 passes the test above beside a stored AB1 and is stopped here.
            if (failures.isEmpty() && adding) {
                if (takenUpper(QStringLiteral("code"), codeEdit->text()))
                    failures << QStringLiteral("工号重复，请输入正确的工号");
                else if (takenUpper(QStringLiteral("name"), nameEdit->text()))
                    failures << QStringLiteral("姓名重复，请输入正确的姓名");
            }
            return failures;
        };
        // Only the personal columns: the password and the login flag of a
        // stored employee stay as they are.
        const QHash<QString, QVariant> values = valuesToStore();
        // Stays -1 for an insert and when the checks refuse, meaning no row count is known. An
        // update that finds no row sets it to 0, which fails the write and lets told() say that
        // the row is gone.
        int written = -1;
        const KeyedSave kept = saveKeyed(kTable, checks, [&] {
            return adding ? insertRow(values) : (written = storeEmployee(values)) > 0;
        });
        if (!kept.stored && kept.refused.isEmpty() && written > 0)  // the row was written, its rights were not
            grobalsForm->error_db(kTable);
        if (kept.told(written)) {
            // The position is taken before the reopening and limited afterwards: index 7 with only
            // 5 rows left becomes 4. After an insert the first row is shown; the local adding is
            // used for that choice because adding_ has been reset by then.
            const int at = table()->currentIndex();
            saved = true;
            adding_ = false;
            reopen();
            if (!table()->isEmpty()) {
                table()->moveTo(adding ? 0 : qBound(0, at, table()->recordCount() - 1));
                showRow();
            }
        }
    }
    // A cancelled question or a refused check keeps a new employee new: the
    // next 存盘 adds it and never writes it over the employee shown before.
    setLabels();
    return saved;
}

int TNameForm::storeEmployee(const QHash<QString, QVariant>& values)
{
    // A stored employee changes job number and name only both at once; his
    // rights follow him to the new name, in the same unit as the row.
    const QString before = storedValue(QStringLiteral("name")).toString();
    // The old name had to be read before this update, since rights are found by name. When A
    // becomes B, the rows of empowers under A get B and the new number; reading the name
    // afterwards would look for B and miss them.
    const int written = updateShown(values);
    if (written > 0)
        table()->connection()->exec(QStringLiteral("update empowers set name=?, code=? where name=?"),
                                    {values.value(QStringLiteral("name")), values.value(QStringLiteral("code")), before});
    return written;
}

void TNameForm::deleteBitBtnClick()
{
    db::Table& t = *table();
    // The employee shown as stored: the boxes stay writable and may name
    // another one.
    if (!mayChange_ || t.isEmpty() || !showsStored() || !ui::confirm(kConfirmDelete))
        return;
    // Number and name come from the stored row, so text typed into the boxes cannot redirect the
    // delete to another employee.
    const QVariant code = storedValue(QStringLiteral("code"));
    const QString name = storedValue(QStringLiteral("name")).toString();
    if (code.isNull()) {
        ui::inform(db::kRowGone);
        return;
    }
    // Documents refer to the employee by name, in name1 of either table; one such row is enough to
    // keep him.
    if (taken(QStringLiteral("in_name"), QStringLiteral("name1"), name) ||
        taken(QStringLiteral("show_name"), QStringLiteral("name1"), name))
        return;
    const int at = t.currentIndex();
    // The rights go with the employee, so that nobody later given his name
    // inherits rights that no window shows.
    bool deleted = false;
    {
        // The block ends the unit's lifetime before any message is shown, so no open dialog can
        // keep the unit alive.
        db::Connection& c = *t.connection();
        db::SaveUnit unit(c);
        try {
            c.exec(QStringLiteral("delete from name where code=?"), {code});
            // Rights are removed on a match of name or number, so a row of empowers where only one
            // of them agrees goes as well.
            c.exec(QStringLiteral("delete from empowers where name=? or code=?"), {name, code});
        } catch (const db::Error&) {
            unit.fail();
        }
        deleted = unit.commit();
    }
    if (!deleted) {
        grobalsForm->error_db(kTable);
        ui::inform(kDbError);
        return;
    }
    reopen();
    if (t.isEmpty()) {
        clearBoxes();
    } else {
        // Moves to the row before the deleted one: from index 3 to 2, while from index 0 the -1 is
        // raised to 0.
        t.moveTo(qBound(0, at - 1, t.recordCount() - 1));
        showRow();
    }
    setLabels();
}

QStringList TNameForm::exchangeLines()
{
    QStringList lines{QStringLiteral("姓名,工号,性别,部门,职务,岗位,学历,专业,电话,移动电话,电子邮件,籍贯,职称,身份证,住址,入职时间,备注")};
    // The rows are read by a query of their own, so the fields come in the order of
    // exchangeColumns() and the component's position is left alone.
    QSqlQuery q = table()->connection()->run(QStringLiteral("select %1 from name").arg(exchangeColumns().join(QLatin1Char(','))));
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < exchangeColumns().size(); ++i)
            fields << db::FieldValue(q.value(i)).asString();
        lines << os::csvLine(fields, os::CsvLast::Rest);
    }
    return lines;
}

bool TNameForm::importLine(const QString& line)
{
    // A line without a comma, such as a blank one at the end, is passed over and reported as no
    // failure.
    if (!line.contains(QLatin1Char(',')))
        return true;
    // The result has 17 fields however short the line, so f[0] and f[1] exist. A line A,7,M gives
    // name A, code 7 and remark M, with the fields between them empty.
    const QStringList f = splitToLast(line, int(exchangeColumns().size()));
    QStringList columns = exchangeColumns();
    QStringList marks;
    QVariantList values;
    // One mark for each value keeps the statement in step with the list: 17 here and two more
    // below make 19 columns, marks and values.
    for (const QString& v : f) {
        marks << QStringLiteral("?");
        values << v;
    }
    // Imported employees have no password and may not log in yet.
    columns << QStringLiteral("secu") << QStringLiteral("empowers");
    marks << QStringLiteral("?") << QStringLiteral("?");
    values << QStringLiteral("") << QStringLiteral("");
    // Either key being taken skips the line, and a skipped line counts as handled: importing the
    // same file twice adds nobody and reports no failure.
    return importUnlessTaken(
               kTable, {{QStringLiteral("code"), f[1]}, {QStringLiteral("name"), f[0]}},
               QStringLiteral("insert into name(%1) values(%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               [&] { return values; }) != Imported::Failed;
}

void TNameForm::afterImport() { ui::inform(QStringLiteral("数据导入完毕")); }
