/*
 * Shows every employee in a grid with an empty, masked password column and stores what is typed
 * there. Opening or refreshing reloads the grid through namequery, which drops entries not yet
 * stored. Confirming hashes the non-empty entries, writes them in one save unit keyed by job
 * number, and reloads the grid once they are stored.
 */
#include "chg_passw_all.h"

#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/password.h"

#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

Tchg_passw_allForm* chg_passw_allForm = nullptr;

namespace {

const QString kDbError = QStringLiteral("数据库出错,恢复原来数据库");

// Shows an entry as stars and edits it masked.
class MaskedDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes the display only: the item keeps the typed text, which querytoname reads back. An
    // entry of six characters shows six stars.
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        return QString(value.toString().size(), QLatin1Char('*'));
    }
    // The base class moves the text between item and editor, so a masked line edit is all that is
    // needed here.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        ui::maskPassword(e);
        return e;
    }
};

}  // namespace

Tchg_passw_allForm::Tchg_passw_allForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("设置所有用户密码"));
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("密码")});
    // A view does not own its delegates; the grid is made its parent so that it is deleted with
    // it.
    DBGrid1->setItemDelegateForColumn(PasswordColumn, new MaskedDelegate(DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(24);
    okBitBtn = new QPushButton(QStringLiteral("确定"), this);
    okBitBtn->setObjectName(QStringLiteral("okBitBtn"));
    refreshBitBtn = new QPushButton(QStringLiteral("刷新"), this);
    refreshBitBtn->setObjectName(QStringLiteral("refreshBitBtn"));
    quitBitBtn = new QPushButton(QStringLiteral("退出"), this);
    quitBitBtn->setObjectName(QStringLiteral("quitBitBtn"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {okBitBtn, refreshBitBtn, quitBitBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    resize(460, 380);

    connect(okBitBtn, &QPushButton::clicked, this, &Tchg_passw_allForm::okBitBtnClick);
    connect(refreshBitBtn, &QPushButton::clicked, this, &Tchg_passw_allForm::refreshBitBtnClick);
    bindQuit(quitBitBtn);
    bindEscape(quitBitBtn);
}

void Tchg_passw_allForm::activate()
{
    try {
        dm1->nameADOTable->close();
        dm1->nameADOTable->open();
    } catch (const db::Error&) {
        // namequery reports it.
    }
    namequery();
}

bool Tchg_passw_allForm::namequery()
{
    // Emptied first, so a query that cannot be opened leaves no old rows on show.
    DBGrid1->setRowCount(0);
    try {
        db::Query q(QStringLiteral("select code, name from name"), {});
        q.open();
        DBGrid1->setRowCount(q.recordCount());
        for (int r = 0; r < q.recordCount(); ++r) {
            // The column number indexes both the query and the grid, so the select list must keep
            // the order of the Column enum: code is 0, name is 1.
            for (int col : {CodeColumn, NameColumn}) {
                auto* item = new QTableWidgetItem(q.valueAt(r, col).asString());
                // The job number is the key querytoname updates by, so it must stay as it was
                // loaded.
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                DBGrid1->setItem(r, col, item);
            }
            // Every row needs an item here, even an empty one: setEntry and querytoname use it
            // without a null check.
            DBGrid1->setItem(r, PasswordColumn, new QTableWidgetItem(QString()));
        }
        return true;
    } catch (const db::Error&) {
        ui::inform(kDbError);
        return false;
    }
}

void Tchg_passw_allForm::setEntry(int row, const QString& text)
{
    DBGrid1->item(row, PasswordColumn)->setText(text);
}

bool Tchg_passw_allForm::querytoname()
{
    // Hashing first keeps the transaction short.
    QList<QPair<QString, QString>> entries;  // job number, stored form
    // An empty entry means the password stays: with three rows and only the second typed in, one
    // pair is collected.
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const QString typed = DBGrid1->item(r, PasswordColumn)->text();
        if (!typed.isEmpty())
            entries.append({DBGrid1->item(r, CodeColumn)->text(), password::hash(typed)});
    }
    if (entries.isEmpty())
        return true;
    db::Connection& c = *dm1->ADOConnection1;
    db::SaveUnit unit(c);
    try {
        for (const auto& [code, secu] : entries)
            c.exec(QStringLiteral("update name SET secu=? where code=?"), {secu, code});
    } catch (const db::Error&) {
        unit.fail();
    }
    // On failure the grid is not reloaded, so the typed entries stay and can be confirmed again.
    if (!unit.commit()) {
        grobalsForm->error_db(QStringLiteral("name"));
        ui::inform(kDbError);
        return false;
    }
    // The entries were stored: they leave the grid.
    namequery();
    return true;
}
