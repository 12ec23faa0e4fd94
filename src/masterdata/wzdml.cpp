/*
 * Hands the base record window a description of table wzdml and supplies the steps that differ for
 * categories: the boxes, the proposed code, the checks, the values stored, the bar on deleting and
 * the text exchange. A typed category goes through checks() and valuesToStore(). An imported line
 * goes to the table by its own insert statement and passes neither, so a rule added to those two
 * does not reach imports.
 */
#include "wzdml.h"

#include "common.h"

#include "platform/db/connection.h"
#include "platform/os/csv.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/pinyin.h"

TwzdmlForm* wzdmlForm = nullptr;

namespace {
const QString kTable = QStringLiteral("wzdml");
}

TwzdmlForm::TwzdmlForm(QWidget* parent)
    : masterdata::RecordWindow(
          {.caption = QStringLiteral("商品类别"),
           .captionSuffix = ui::CaptionSuffix::ProductName,
           .rightsKey = kTable,
           .table = dm1->WzdmlADOTable,
           .keyColumn = QStringLiteral("code"),
           .parts = masterdata::Navigation | masterdata::AddButton | masterdata::SaveButton |
                    masterdata::DeleteButton | masterdata::Exchange | masterdata::Grid,
           .navigationEnds = masterdata::NavigationEnds::LastTellsToo,
           .note = QStringLiteral("注：可以用enter 键移动光标  每次修改数据时，必须存盘，* 表示该项必须填写   ")},
          parent)
{
    codeEdit = addEdit(QStringLiteral("代码*"), "codeEdit", QStringLiteral("code"));
    nameEdit = addEdit(QStringLiteral("名称*"), "nameEdit", QStringLiteral("name"));
    shortEdit = addEdit(QStringLiteral("简称*"), "shortEdit", QStringLiteral("short"));
    unitBox = addCombo(QStringLiteral("单位"), "unitBox", QStringLiteral("unit"));
    remarksEdit = addEdit(QStringLiteral("备注"), "remarksEdit", QStringLiteral("remark"));
    // Enter (as Tab) in the last box goes on to 存盘.
    setTabOrder(remarksEdit, saveBitBtn);
    lockWhenStored(codeEdit, QStringLiteral("code"));
    // Rewrites the short name on each change of the name, so one typed by hand lasts only until
    // the name changes again. textChanged also fires when code sets the text: a stored short name
    // must be put in its box after the name to survive.
    connect(nameEdit, &QLineEdit::textChanged, this,
            [this](const QString& name) { shortEdit->setText(helpers::get_pinyin(name, 0)); });
    connect(unitBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->unitsADOTable, QStringLiteral("units"), unitBox); });
}

void TwzdmlForm::activate()
{
    grobalsForm->imefirst(nameEdit);
    grobalsForm->imefirst(remarksEdit);
    dm1->unitsADOTable->close();
    RecordWindow::activate();
}

void TwzdmlForm::startEmpty()
{
    // Begins with a letter, so this starting code passes the test against a leading 0 in checks().
    codeEdit->setText(QStringLiteral("C00001"));
    setBoxesReadOnly(!mayChange_);
}

void TwzdmlForm::proposeNew()
{
    QString code;
    // When no next code can be found, the box keeps the text it had.
    if (grobalsForm->codenext_gxfdm(table(), kTable, code))
        codeEdit->setText(code);
}

QStringList TwzdmlForm::checks()
{
    QStringList failures;
    // At most one empty box is reported, the name first; the two tests below run regardless. An
    // empty name with the stored code 0123 gives three messages.
    if (nameEdit->text().isEmpty())
        failures << QStringLiteral("名称不能为空");
    else if (codeEdit->text().isEmpty())
        failures << QStringLiteral("单号不能为空");
    else if (shortEdit->text().isEmpty())
        failures << QStringLiteral("简称不能为空");
    // Makes no exception for a row being saved again, which fits a window where stored categories
    // are only shown.
    if (masterdata::taken(kTable, QStringLiteral("code"), codeEdit->text()))
        failures << QStringLiteral("单号重复,请重新输入一个单号");
    if (codeEdit->text().startsWith(QLatin1Char('0')))
        failures << QStringLiteral("单号第一位不能为0");
    return failures;
}

QHash<QString, QVariant> TwzdmlForm::valuesToStore()
{
    QHash<QString, QVariant> values = RecordWindow::valuesToStore();
    // Replaces the base's value; the box itself keeps the case typed.
    values[QStringLiteral("short")] = shortEdit->text().toUpper();
    return values;
}

QString TwzdmlForm::deleteRefusal()
{
    // Articles hold the category's name in type, not its code, so the name is what is looked up.
    if (masterdata::taken(QStringLiteral("wzdm"), QStringLiteral("type"), nameEdit->text()))
        return QStringLiteral("该代码已经在商品资料里使用过，不能删除");
    return {};
}

QStringList TwzdmlForm::exchangeLines()
{
    // The second caption is the text importTitleMark() returns: change both together, or an
    // exported title line no longer carries the mark.
    QStringList lines{QStringLiteral("商品类别代码,商品类别名称,简称,计量单位,备注")};
    const db::Table& t = *table();
    for (int row = 0; row < t.recordCount(); ++row) {
        QStringList fields;
        // Same order as f[0] to f[4] in importLine(), so an exported file can be read back.
        for (const char* f : {"code", "name", "short", "unit", "remark"})
            fields << t.valueAt(row, QString::fromLatin1(f)).asString();
        lines << os::csvLine(fields, os::CsvLast::Rest);
    }
    return lines;
}

bool TwzdmlForm::importLine(const QString& line)
{
    // A line without a comma, such as a blank one, is passed over and does not count as a failure.
    if (!line.contains(QLatin1Char(',')))
        return true;
    const QStringList f = masterdata::splitFields(line, 5);
    return masterdata::importUnlessTaken(
               kTable, {{QStringLiteral("code"), f[0]}, {QStringLiteral("name"), f[1]}},
               QStringLiteral("insert into wzdml(code, name, short, unit, remark) values(?, ?, ?, ?, ?)"),
               [&] { return QVariantList{f[0], f[1], f[2], f[3], f[4]}; }) != masterdata::Imported::Failed;
}
