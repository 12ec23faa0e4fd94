/*
 * Takes in one new partner and hands its code to the picker that opened the window. Opening gives
 * blank boxes and a proposed code; saving runs the checks, inserts the row, then writes the code
 * to code.txt before closing as accepted. The right to change, read on opening, governs both the
 * boxes and the save.
 */
#include "partneradd.h"

#include "common.h"

#include "platform/os/files.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

namespace masterdata {

PartnerQuickAdd::PartnerQuickAdd(const PartnerKind& kind, QWidget* parent)
    : PartnerRecord(kind,
                    {.caption = kind.addCaption,
                     .captionSuffix = ui::CaptionSuffix::None,
                     .rightsKey = kind.table,
                     .table = dm1->component(kind.table + QStringLiteral("ADOTable")),
                     .keyColumn = QStringLiteral("code"),
                     .parts = SaveButton,
                     .note = QStringLiteral("注：可以用enter 键移动光标  每次修改数据时，必须存盘")},
                    false, parent)
{
    saveBitBtn->setObjectName(QStringLiteral("okBitBtn"));
}

void PartnerQuickAdd::activate()
{
    setInputMethods();
    // Read before setBoxesReadOnly, which locks code and full name whatever its argument when this
    // is false.
    mayChange_ = mayChange(spec_.rightsKey);
    saveBitBtn->setEnabled(mayChange_);
    dm1->regionADOTable->close();
    clearBoxes();
    setBoxesReadOnly(false);
    QString code;
    // Without a proposed code the box stays blank for the user to fill.
    if (grobalsForm->codenext_gxfdm(nullptr, kind_.table, code))
        codeEdit->setText(code);
}

QStringList PartnerQuickAdd::checks()
{
    if (takenUpper(QStringLiteral("code"), codeEdit->text()))
        return {QStringLiteral("代码重复，请重新输入代码")};
    // Both empty boxes are named before the save stops.
    QStringList empty;
    if (codeEdit->text().isEmpty())
        empty << QStringLiteral("代码不能为空");
    if (unitnameEdit->text().isEmpty())
        empty << QStringLiteral("全称不能为空");
    if (!empty.isEmpty())
        return empty;
    if (takenUpper(QStringLiteral("unitname"), unitnameEdit->text()))
        return {QStringLiteral("全称重复，请输入正确的全称")};
    // A kind without the member flag has no cardEdit. An empty card number is not compared, so two
    // customers may both go without one.
    if (cardEdit && !cardEdit->text().isEmpty() && takenUpper(QStringLiteral("card"), cardEdit->text()))
        return {QStringLiteral("卡号重复，请输入正确的卡号")};
    return {};
}

bool PartnerQuickAdd::saveBitBtnClick()
{
    if (!mayChange_)
        return false;
    const KeyedSave saved = insertChecked();
    for (const QString& m : saved.refused)
        ui::inform(m);
    if (!saved.refused.isEmpty())
        return false;
    if (!saved.stored) {
        ui::inform(QStringLiteral("存盘不成功"));
        return false;
    }
    // The row is stored either way; an older choice is not left to be read
    // as this one.
    const QString file = os::workFile(QStringLiteral("code.txt"));
    if (!ui::written(file, os::writeLine(file, codeEdit->text())))
        os::removeFile(file);
    accept();
    return true;
}

}  // namespace masterdata
