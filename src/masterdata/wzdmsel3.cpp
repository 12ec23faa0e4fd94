/*
 * Offers articles in a paged list narrowed by category or by search text, and hands the choice
 * back through code.txt. The two filters are not combined: each handler passes on its own
 * condition alone. The search text outlives the window in a file-level variable, written by the
 * destructor and read by the next constructor.
 */
#include "wzdmsel3.h"

#include "wzdm_add.h"

#include "platform/os/files.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

#include "schema/tables.h"
#include <QHBoxLayout>
#include <QLabel>

TwzdmselForm3* wzdmselForm3 = nullptr;

namespace {
// The search text stays from one opening to the next.
QString g_lastSearch;
}  // namespace

TwzdmselForm3::TwzdmselForm3(QWidget* parent)
    : masterdata::PickerWindow(
          {.caption = QStringLiteral("选择商品"),
           .table = QStringLiteral("wzdm"),
           .columns = {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("shape"), QStringLiteral("units")},
           .captions = {QStringLiteral("商品代码"), QStringLiteral("商品名称"), QStringLiteral("规格"),
                        QStringLiteral("单位"), QStringLiteral("库存数量")},
           .searchColumns = schema::searchColumns(QStringLiteral("wzdm")),
           .rightsKey = QStringLiteral("wzdm")},
          parent)
{
    wzdmlBox = new ui::ComboBox(this);
    wzdmlBox->setObjectName(QStringLiteral("wzdmlBox"));
    // Filled before textChanged is connected below, so restoring the old text starts no search.
    findEdit = new QLineEdit(g_lastSearch, this);
    findEdit->setObjectName(QStringLiteral("findEdit"));
    filterRow()->addWidget(new QLabel(QStringLiteral("商品类别"), this));
    filterRow()->addWidget(wzdmlBox, 1);
    filterRow()->addWidget(new QLabel(QStringLiteral("查找"), this));
    filterRow()->addWidget(findEdit, 1);
    connect(wzdmlBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->WzdmlADOTable, QStringLiteral("name"), wzdmlBox); });
    // Articles store the category's name, so the chosen text is compared as it stands.
    connect(wzdmlBox, &ui::ComboBox::changed, this,
            [this] { setResult(QStringLiteral("type = ?"), {wzdmlBox->text()}); });
    connect(findEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An emptied search keeps the result shown.
        if (!text.isEmpty())
            searchFor(text);
    });
}

TwzdmselForm3::~TwzdmselForm3()
{
    // The child boxes still exist here; Qt deletes them after this body has run.
    g_lastSearch = findEdit->text();
    dm1->WzdmlADOTable->close();
}

void TwzdmselForm3::activate()
{
    // The category starts blank at each activation, while the search text stays.
    wzdmlBox->clear();
    wzdmlBox->setText(QString());
    PickerWindow::activate();
    // Comes after the base activation, so the search box ends up with the focus whatever that did.
    findEdit->setFocus();
}

// Fills the fifth caption, 库存数量, which has no counterpart among the table columns.
QList<QStringList> TwzdmselForm3::extraTexts(const QStringList& codes) { return stockTexts(codes); }

void TwzdmselForm3::addBitBtnClick()
{
    // This method is public and can be called without a click, so the button's state is tested
    // here too.
    if (!addBitBtn->isEnabled())
        return;
    TWzdm_addform add;
    // The global points to a local object and is reset before that object goes out of scope.
    Wzdm_addform = &add;
    ui::showModal(add);
    Wzdm_addform = nullptr;
    // The new article (if any) is in code.txt; the picker is done either way.
    const QStringList chosen = os::readLines(os::workFile(QStringLiteral("code.txt")));
    // Without a line in the file the picker ends as Rejected, so its opener sees that nothing was
    // chosen.
    done(chosen.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}
