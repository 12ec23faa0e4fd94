/*
 * Lets the user choose one partner from a list and hands its code back both in chosen() and in
 * code.txt. The search box, the region box and the opening each go through fill(), which runs a
 * new select and shows it in the grid. 确定 takes the current row; 增加 opens the quick add and takes
 * the code that it left in the file.
 */
#include "partnerpicker.h"

#include "common.h"
#include "pickerwindow.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// The last search and region texts of each picker survive its closing.
QHash<QString, std::pair<QString, QString>>& remembered()
{
    // Lives until the program ends, keyed by table name, so suppliers and customers keep separate
    // texts.
    static QHash<QString, std::pair<QString, QString>> texts;
    return texts;
}

}  // namespace

PartnerPicker::PartnerPicker(const PartnerKind& kind, QWidget* parent) : ui::Window(parent), kind_(kind)
{
    setCaption(kind.pickerCaption);
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    // Both remembered texts are set before the change signals are connected below, so restoring
    // them starts no search.
    findEdit = new QLineEdit(remembered().value(kind.table).first, this);
    findEdit->setObjectName(QStringLiteral("findEdit"));
    regionBox = new ui::ComboBox(this);
    regionBox->setObjectName(QStringLiteral("regionBox"));
    regionBox->setText(remembered().value(kind.table).second);
    filters->addWidget(new QLabel(QStringLiteral("查找"), this));
    filters->addWidget(findEdit, 1);
    filters->addWidget(new QLabel(QStringLiteral("区域"), this));
    filters->addWidget(regionBox, 1);
    layout->addLayout(filters);
    list = new db::Query(db::Connection::main(), this);
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    layout->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okBitBtn = new QPushButton(QStringLiteral("确定"), this);
    cancelBitBtn = new QPushButton(QStringLiteral("取消"), this);
    addBitBtn = new QPushButton(QStringLiteral("增加"), this);
    for (auto [b, name] : {std::pair{okBitBtn, "okBitBtn"}, {cancelBitBtn, "cancelBitBtn"}, {addBitBtn, "addBitBtn"}}) {
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    bindQuit(cancelBitBtn);
    bindEscape(cancelBitBtn);
    connect(okBitBtn, &QPushButton::clicked, this, &PartnerPicker::okBitBtnClick);
    connect(addBitBtn, &QPushButton::clicked, this, &PartnerPicker::addBitBtnClick);
    connect(findEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An emptied search keeps the list shown.
        if (text.isEmpty())
            return;
        // Both sides are compared in upper case: typing ab finds a stored code Ab1. The one
        // pattern is bound three times, for code, full name and address.
        const QString pattern = db::Dialect::containsPattern(text.toUpper());
        fill(QStringLiteral("upper(code) like ? escape '\\' or upper(unitname) like ? escape '\\' or "
                            "upper(address) like ? escape '\\'"),
             {pattern, pattern, pattern});
    });
    connect(regionBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->regionADOTable, QStringLiteral("region"), regionBox); });
    // A region replaces the search text's condition and is not combined with it; the last box
    // changed decides the list.
    connect(regionBox, &ui::ComboBox::changed, this,
            [this] { fill(QStringLiteral("region = ?"), {regionBox->text()}); });
    resize(640, 480);
}

PartnerPicker::~PartnerPicker()
{
    // The boxes are child widgets and still exist in this body, so their texts can be saved here.
    remembered().insert(kind_.table, {findEdit->text(), regionBox->text()});
    DBGrid1->setDataset(nullptr);
    dm1->regionADOTable->close();
}

void PartnerPicker::activate()
{
    // Emptied on each opening, so that a cancelled choice does not leave the previous code in
    // chosen().
    chosen_.clear();
    addBitBtn->setEnabled(mayChange(kind_.table));
    // The list starts with all partners, even when remembered texts stand in the boxes.
    fill(QString(), {});
    findEdit->setFocus();
}

void PartnerPicker::fill(const QString& condition, const QVariantList& values)
{
    // The grid lets go of the query before it is closed and given new text, and takes it back once
    // the opening has been tried.
    DBGrid1->setDataset(nullptr);
    list->close();
    // With the region condition this becomes "... from gfdm where region = ? order by unitname".
    // The condition goes into the text as it is, so user input belongs in values.
    list->setSql(QStringLiteral("select unitname, code, short, name, region, tel, mobil, address from %1%2 order by unitname")
                     .arg(kind_.table, condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition));
    list->setValues(values);
    try {
        list->open();
    } catch (const db::Error&) {
        ui::inform(kDbError);
    }
    DBGrid1->setDataset(list);
    DBGrid1->setColumns({{QStringLiteral("unitname"), QStringLiteral("全称"), 24},
                         {QStringLiteral("code"), QStringLiteral("代码"), 10},
                         {QStringLiteral("short"), QStringLiteral("简称"), 8},
                         {QStringLiteral("name"), QStringLiteral("联系人"), 8},
                         {QStringLiteral("region"), QStringLiteral("所属地区"), 8},
                         {QStringLiteral("tel"), QStringLiteral("电话"), 12},
                         {QStringLiteral("mobil"), QStringLiteral("移动电话"), 12},
                         {QStringLiteral("address"), QStringLiteral("地址"), 24}});
}

void PartnerPicker::okBitBtnClick()
{
    // With a failed or empty list the code is empty, yet the picker still closes as accepted;
    // callers must look at chosen() too.
    const QString code = list->active() && !list->isEmpty() ? list->field(QStringLiteral("code")).asString() : QString();
    const QString file = os::workFile(QStringLiteral("code.txt"));
    // If the file cannot be written the picker stays open and chosen_ is untouched.
    if (!ui::written(file, os::writeLine(file, code)))
        return;
    chosen_ = code;
    accept();
}

void PartnerPicker::addBitBtnClick()
{
    if (!addBitBtn->isEnabled())
        return;
    // Only a saved quick add chose something; the picker closes either way.
    const bool saved = showQuickAdd() == QDialog::Accepted;
    if (saved)
        chosen_ = os::readFirstLine(os::workFile(QStringLiteral("code.txt")));
    done(saved ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace masterdata
