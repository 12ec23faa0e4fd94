/*
 * Edits one partner at a time and moves partners in and out as CSV lines. Showing a row decides
 * whether code and full name are locked and whether deleting is offered. Saving collects the box
 * values, hands its checks to the keyed save, inserts or updates, and reopens the table at the
 * saved code. Whether a save inserts depends on adding_ or on no stored row being shown.
 */
#include "partnermaster.h"

#include "common.h"

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/os/csv.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"
#include "shell/remarks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace masterdata {

PartnerMaster::PartnerMaster(const PartnerKind& kind, QWidget* parent)
    : PartnerRecord(kind,
                    {.caption = kind.masterCaption,
                     .captionSuffix = ui::CaptionSuffix::None,
                     .rightsKey = kind.table,
                     .table = dm1->component(kind.table + QStringLiteral("ADOTable")),
                     .keyColumn = QStringLiteral("code"),
                     .parts = Navigation | AddButton | SaveButton | DeleteButton | Exchange | RefreshButton,
                     .navigationEnds = NavigationEnds::StepsTell,
                     .note = kind.member ? QStringLiteral("注：可以用enter 键移动光标  每次修改数据时，必须存盘")
                                         : QStringLiteral("注：可以用enter 键移动光标  每次修改数据时，必须存盘，* 表示该项必须填写   "),
                     .boxColumns = 3},
                    true, parent)
{
    auto* labels = new QHBoxLayout;
    all_numLabel = new QLabel(this);
    all_numLabel->setObjectName(QStringLiteral("all_numLabel"));
    now_numLabel = new QLabel(this);
    now_numLabel->setObjectName(QStringLiteral("now_numLabel"));
    labels->addWidget(all_numLabel);
    labels->addWidget(now_numLabel);
    labels->addStretch();
    mainLayout()->insertLayout(0, labels);
    saveBitBtn->setObjectName(QStringLiteral("okBitBtn"));
    priorSpeedButton = priorBitBtn;
    priorSpeedButton->setObjectName(QStringLiteral("priorSpeedButton"));
    auto extra = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        // One place before the end, so whatever stood last in the row stays last and 查找 comes
        // before 帮助.
        buttonRow()->insertWidget(buttonRow()->count() - 1, b);
        return b;
    };
    seek_cxBitBtn = extra(QStringLiteral("查找"), "seek_cxBitBtn");
    helpBitBtn = extra(QStringLiteral("帮助"), "helpBitBtn");
    connect(seek_cxBitBtn, &QPushButton::clicked, this, &PartnerMaster::seek_cxBitBtnClick);
    // 刷新 runs the opening step again, which ends adding.
    connect(refreshBitBtn, &QPushButton::clicked, this, [this] { activate(); });
    connect(helpBitBtn, &QPushButton::clicked, this, [] {
        TremarksForm notes;
        ui::showModal(notes);
    });
    bindEscape(deleteBitBtn);
    for (QPushButton* b : {firstBitBtn, priorBitBtn, nextBitBtn, lastBitBtn, addBitBtn, deleteBitBtn})
        connect(b, &QPushButton::clicked, this, [this] { setLabels(); });
    resize(860, 360);
}

void PartnerMaster::activate()
{
    setInputMethods();
    dm1->regionADOTable->close();
    RecordWindow::activate();
    setLabels();
}

void PartnerMaster::startEmpty()
{
    // The first code is fixed here, not asked from codenext_gxfdm as in proposeNew, and the boxes
    // are opened so that it can be overtyped.
    codeEdit->setText(QStringLiteral("C00001"));
    setBoxesReadOnly(false);
}

void PartnerMaster::proposeNew()
{
    QString code;
    if (grobalsForm->codenext_gxfdm(nullptr, kind_.table, code))
        codeEdit->setText(code);
}

void PartnerMaster::setLabels()
{
    all_numLabel->setText(kind_.totalCaption + QString::number(grobalsForm->all_num(kind_.table)));
    // A partner being added has no row yet and shows as 0.
    now_numLabel->setText(QStringLiteral("当前记录数：") + QString::number(adding_ ? 0 : table()->recNo()));
}

bool PartnerMaster::used() const
{
    // The place to look comes from the kind: in_name.gfdm for a supplier, show_name.xfdm for a
    // customer.
    return taken(kind_.usedTable, kind_.usedColumn, codeEdit->text());
}

void PartnerMaster::rowShown()
{
    PartnerRecord::rowShown();
    // A row without a code keeps both boxes writable so that one can be given, and it can be
    // deleted without a look at its use.
    const bool stored = !codeEdit->text().isEmpty();
    setBoxesReadOnly(stored);
    deleteBitBtn->setEnabled(mayChange_ && !(stored && used()));
}

QString PartnerMaster::deleteRefusal()
{
    // Looks afresh instead of relying on the button's state: the code may have come into use since
    // the row was shown.
    return used() ? QStringLiteral("该代码已经使用过，不能删除") : QString();
}

bool PartnerMaster::saveBitBtnClick()
{
    if (!mayChange_)
        return false;
    const QString code = codeEdit->text();
    const QString name = unitnameEdit->text();
    // A blank form (the window opened on an empty table, or all was
    // deleted) stores a new row, checked as one: the code it proposes may
    // have been stored meanwhile.
    const bool adding = adding_ || !showsStored();
    // An empty code and an empty name are told together. The tests for a new row stop at the first
    // hit, so a taken code hides a taken name until it is corrected.
    const auto checks = [&] {
        QStringList failures;
        if (code.isEmpty())
            failures << QStringLiteral("代码不能为空");
        if (name.isEmpty())
            failures << QStringLiteral("全称不能为空");
        if (failures.isEmpty() && adding) {
            if (takenUpper(QStringLiteral("code"), code))
                failures << QStringLiteral("代码重复，请输入正确的代码");
            else if (takenUpper(QStringLiteral("unitname"), name))
                failures << QStringLiteral("全称重复，请输入正确的全称");
            else if (code.startsWith(QLatin1Char(' ')))
                failures << QStringLiteral("代码第一位不能为空");
            else if (name.startsWith(QLatin1Char(' ')))
                failures << QStringLiteral("名称第一位不能为空");
            else if (cardEdit && !cardEdit->text().isEmpty() && takenUpper(QStringLiteral("card"), cardEdit->text()))
                failures << QStringLiteral("卡号重复，请输入正确的卡号");
        }
        // The code box is writable for a partner stored without a code
        // only: it must not take another partner's.
        if (failures.isEmpty() && !adding && takenByAnother(QStringLiteral("code"), code))
            failures << QStringLiteral("代码重复，请输入正确的代码");
        return failures;
    };
    const QHash<QString, QVariant> values = valuesToStore();
    // Stays -1 unless an update runs. An update that writes no row leaves 0 and returns false, so
    // told() can set it apart from an insert that failed.
    int written = -1;
    const KeyedSave saved = saveKeyed(kind_.table, checks, [&] {
        if (adding)
            return insertRow(values);
        return (written = updateShown(values)) > 0;
    });
    if (!saved.told(written))
        return false;
    // Cleared before setLabels, which would otherwise go on showing 0. The reopening comes before
    // locate so that a new row can be found, and the labels come last because they read its
    // position.
    adding_ = false;
    reopen();
    table()->locate(QStringLiteral("code"), code);
    showRow();
    setLabels();
    return true;
}

void PartnerMaster::seek_cxBitBtnClick()
{
    // The logged-in operator's 查询 right (录入 alone does not open it).
    if (!openers::hasRight(kind_.table, openers::kQuery)) {
        ui::inform(openers::kRefused);
        return;
    }
    showSearch();
}

QStringList PartnerMaster::exchangeLines()
{
    // The captions follow the order of exchangeColumns, from which the select list is built, so
    // field i of a line belongs to caption i.
    QStringList lines{kind_.exchangeHeader};
    QSqlQuery q = table()->connection()->run(
        QStringLiteral("select %1 from %2").arg(kind_.exchangeColumns.join(QLatin1Char(',')), kind_.table));
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < kind_.exchangeColumns.size(); ++i)
            fields << db::FieldValue(q.value(i)).asString();
        lines << os::csvLine(fields, os::CsvLast::Rest);
    }
    return lines;
}

bool PartnerMaster::importLine(const QString& line)
{
    // A line without a comma is passed over and still answered with true.
    if (!line.contains(QLatin1Char(',')))
        return true;
    // f is read by column index below, so it needs one field per exchange column: 19 for a
    // supplier, 21 for a customer.
    const QStringList f = splitToLast(line, int(kind_.exchangeColumns.size()));
    db::Connection& c = *table()->connection();
    QStringList columns = kind_.exchangeColumns;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const auto values = [&] {
        QVariantList values;
        for (int i = 0; i < kind_.exchangeColumns.size(); ++i)
            values << c.coerce(kind_.table, kind_.exchangeColumns[i], f[i]);
        // These blanks pair with the hc_ columns added below under the same condition: a
        // supplier's insert has 19 + 3 = 22 columns, marks and values, a customer's 21. Changing
        // one side alone breaks the insert.
        if (!kind_.member)
            values << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
        return values;
    };
    if (!kind_.member) {
        for (const char* hc : {"hc_unitname", "hc_address", "hc_tel"}) {
            columns << QString::fromLatin1(hc);
            marks << QStringLiteral("?");
        }
    }
    // Both code and full name are compared with the stored partners before the insert. A failure
    // is told to the user here, while the caller gets true regardless.
    if (importUnlessTaken(kind_.table, {{QStringLiteral("code"), f[0]}, {QStringLiteral("unitname"), f[1]}},
                          QStringLiteral("insert into %1(%2) values(%3)")
                              .arg(kind_.table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                          values) == Imported::Failed)
        ui::inform(QStringLiteral("恢复原来数据库"));
    return true;
}

void PartnerMaster::afterImport() { ui::inform(QStringLiteral("数据导入完毕")); }

}  // namespace masterdata
