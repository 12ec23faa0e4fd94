/*
 * Lets an operator set, for each employee, whether they may use the software. Window, grid and
 * navigator work on the employee table shared through dm1: activate reopens it, the pick list
 * offers 是 or 否, and the save button posts the open row, turns blanks into 否 and accepts the
 * window. Closing by another way still posts a row being edited.
 */
#include "empowers.h"

#include "shell/dm1.h"
#include "shell/grobals.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/navigator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

TEmpowersForm* EmpowersForm = nullptr;

namespace {

const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");

// The pick list of the 是否有权 column.
class PickListDelegate : public QStyledItemDelegate {
public:
    PickListDelegate(QStringList items, QObject* parent) : QStyledItemDelegate(parent), items_(std::move(items)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems(items_);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // A stored value outside the list, such as a blank, gives index -1, so the box opens with
        // nothing selected instead of suggesting an answer.
        box->setCurrentIndex(int(items_.indexOf(index.data(Qt::EditRole).toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // With nothing selected the text is empty and is stored as such; update_empowers later
        // turns it into 否.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList items_;
};

}  // namespace

TEmpowersForm::TEmpowersForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("授权"));
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("Name"), QStringLiteral("姓名"), 12, true, true},
                         {QStringLiteral("Empowers"), QStringLiteral("是否有权"), 8}});
    DBGrid1->setDataset(dm1->nameADOTable);
    // The delegate is attached by column position, so the columns must be set before this lookup.
    // The view does not own its delegates; the grid as parent frees this one.
    DBGrid1->setItemDelegateForColumn(DBGrid1->datasetModel()->columnOf(QStringLiteral("Empowers")),
                                      new PickListDelegate({kYes, kNo}, DBGrid1));

    DBNavigator1 = new ui::Navigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataset(dm1->nameADOTable);

    okBitBtn = new QPushButton(QStringLiteral("存盘"), this);
    okBitBtn->setObjectName(QStringLiteral("okBitBtn"));
    okBitBtn->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral(" 注: 是否授权栏是表示该职员是否有权使用该软件"), this), 1);
    bottom->addWidget(okBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBNavigator1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    resize(440, 400);

    connect(okBitBtn, &QPushButton::clicked, this, &TEmpowersForm::okBitBtnClick);
}

void TEmpowersForm::activate()
{
    try {
        // The table may already be open from elsewhere, so it is closed first to have the rows
        // read again.
        dm1->nameADOTable->close();
        dm1->nameADOTable->open();
    } catch (const db::Error&) {
        ui::inform(QStringLiteral("数据库出错,恢复原来数据库"));
    }
}

void TEmpowersForm::closing()
{
    // A pick still being edited is kept, as leaving its row would keep it;
    // the shared employee component is left browsing.
    db::Table& people = *dm1->nameADOTable;
    if (!people.editing())
        return;
    try {
        people.post();
    } catch (const db::Error&) {
        // Dropping the refused change takes the shared table out of edit mode, so its next user
        // does not inherit a half-edited row.
        people.cancel();
    }
}

bool TEmpowersForm::update_empowers()
{
    db::Table& people = *dm1->nameADOTable;
    try {
        // The pending pick must reach the database before the update below, which works on stored
        // rows, and before the reopen.
        if (people.editing())
            people.post();
        // Only null and empty values become 否; an employee already marked 是 or 否 is untouched.
        dm1->ADOConnection1->exec(
            QStringLiteral("update name SET empowers=? where (empowers is null) or (empowers='')"), {kNo});
    } catch (const db::Error&) {
        grobalsForm->error_db(QStringLiteral("name"));
        ui::inform(QStringLiteral("数据库出错,恢复原来数据库"));
        return false;
    }
    try {
        // The update bypassed the dataset, so the rows are read again to show it. The save has
        // succeeded by then, which is why a failed reopen does not stop the window from being
        // accepted.
        people.close();
        people.open();
    } catch (const db::Error&) {
    }
    accept();
    return true;
}
