/*
 * Runs a grid bound directly to a table component that is owned elsewhere, so every path must
 * leave that component in a known state. Activation reads the operator's right, opens the table
 * and binds the grid. The buttons then first settle a pending edit, where one could be lost, and
 * reopen the table afterwards to show what is stored. The spec decides which optional buttons
 * exist, and closing hands the component back closed and writable.
 */
#include "listwindow.h"

#include "common.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/remarks.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace masterdata {

ListWindow::ListWindow(ListSpec spec, QWidget* parent) : ui::Window(parent), spec_(std::move(spec))
{
    setCaption(spec_.caption);
    layout_ = new QVBoxLayout(this);
    buttons_ = new QHBoxLayout;
    if (spec_.navigator) {
        firstBitBtn = button(QString(), "firstBitBtn");
        priorBitBtn = button(QString(), "priorBitBtn");
        nextBitBtn = button(QString(), "nextBitBtn");
        lastBitBtn = button(QString(), "lastBitBtn");
        // The glyphs are UTF-8 literals, hence fromUtf8; the loop only dresses the buttons, whose
        // order in the row was fixed when button() added them.
        const std::pair<QPushButton*, const char*> nav[] = {
            {firstBitBtn, "|◀"}, {priorBitBtn, "◀"}, {nextBitBtn, "▶"}, {lastBitBtn, "▶|"}};
        for (const auto& [b, glyph] : nav) {
            b->setText(QString::fromUtf8(glyph));
            b->setMaximumWidth(40);
        }
        firstBitBtn->setToolTip(QStringLiteral("第一条记录"));
        priorBitBtn->setToolTip(QStringLiteral("上一条记录"));
        nextBitBtn->setToolTip(QStringLiteral("下一条记录"));
        lastBitBtn->setToolTip(QStringLiteral("最后一条记录"));
        connect(firstBitBtn, &QPushButton::clicked, this, [this] { spec_.table->first(); });
        connect(priorBitBtn, &QPushButton::clicked, this, [this] { spec_.table->prior(); });
        connect(nextBitBtn, &QPushButton::clicked, this, [this] { spec_.table->next(); });
        connect(lastBitBtn, &QPushButton::clicked, this, [this] { spec_.table->last(); });
        buttons_->addSpacing(12);
    }
    addBitBtn = button(QStringLiteral("增加"), "addBitBtn");
    okBitBtn = button(spec_.okCaption, "okBitBtn");
    deleteBitBtn = button(QStringLiteral("删除"), "deleteBitBtn");
    quitBitBtn = button(QStringLiteral("退出"), "quitBitBtn");
    if (!spec_.exchangeTitle.isEmpty()) {
        out_dataBitBtn = button(QStringLiteral("导出数据"), "out_dataBitBtn");
        in_dataBitBtn = button(QStringLiteral("导入数据"), "in_dataBitBtn");
        helpBitBtn = button(QStringLiteral("帮助"), "helpBitBtn");
        connect(out_dataBitBtn, &QPushButton::clicked, this, &ListWindow::out_dataBitBtnClick);
        connect(in_dataBitBtn, &QPushButton::clicked, this, &ListWindow::in_dataBitBtnClick);
        connect(helpBitBtn, &QPushButton::clicked, this, &ListWindow::helpBitBtnClick);
    }
    // The stretch comes after the last button so that spare width collects at the end of the row.
    buttons_->addStretch();
    connect(addBitBtn, &QPushButton::clicked, this, &ListWindow::addBitBtnClick);
    connect(okBitBtn, &QPushButton::clicked, this, &ListWindow::okBitBtnClick);
    connect(deleteBitBtn, &QPushButton::clicked, this, &ListWindow::deleteBitBtnClick);
    bindQuit(quitBitBtn);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout_->addWidget(DBGrid1);
    layout_->addLayout(buttons_);
    resize(560, 420);
}

ListWindow::~ListWindow()
{
    // The component outlives the window: leave it as the next opener
    // expects it, closed and writable.
    DBGrid1->setDataset(nullptr);
    if (spec_.table) {
        spec_.table->close();
        spec_.table->setReadOnly(false);
    }
}

QPushButton* ListWindow::button(const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog an autoDefault button can be pressed by Enter typed elsewhere; here Enter
    // belongs to the grid edit.
    b->setAutoDefault(false);
    buttons_->addWidget(b);
    return b;
}

void ListWindow::activate()
{
    mayChange_ = mayChange(spec_.rightsKey);
    // The read-only state is lifted before opening and set again from the right just read, so a
    // state left by an earlier use of the component does not carry over.
    spec_.table->setReadOnly(false);
    if (!spec_.table->active())
        spec_.table->open();
    spec_.table->setReadOnly(!mayChange_);
    DBGrid1->setDataset(spec_.table);
    if (!spec_.columns.isEmpty())
        DBGrid1->setColumns(spec_.columns);
    DBGrid1->setReadOnly(!mayChange_);
    // in_dataBitBtn is null for a list without an exchange title, hence the test in the loop.
    // Export is left out of it because looking at the list is enough for that.
    for (QPushButton* b : {addBitBtn, okBitBtn, deleteBitBtn, in_dataBitBtn})
        if (b)
            b->setEnabled(mayChange_);
    if (spec_.newRowWhenEmpty && mayChange_ && spec_.table->isEmpty())
        spec_.table->append();
}

void ListWindow::closing()
{
    // Settling must come before the close, while the component still holds the row being edited.
    settlePending();
    DBGrid1->setDataset(nullptr);
    spec_.table->close();
    spec_.table->setReadOnly(false);
}

bool ListWindow::settlePending()
{
    try {
        spec_.table->settle();
        return true;
    } catch (const db::Error& e) {
        ui::inform(e.text());
        return false;
    }
}

void ListWindow::reopen()
{
    // The grid is detached while the table is closed and bound again once it is open; the columns
    // are set after each binding, as in activate().
    DBGrid1->setDataset(nullptr);
    spec_.table->close();
    spec_.table->open();
    DBGrid1->setDataset(spec_.table);
    if (!spec_.columns.isEmpty())
        DBGrid1->setColumns(spec_.columns);
}

void ListWindow::addBitBtnClick()
{
    // The right is tested first, so an operator without it never triggers a write through
    // settlePending(). A refused edit stops the new row, leaving the faulty one in place.
    if (!mayChange_ || !settlePending())
        return;
    spec_.table->append();
    DBGrid1->setFocus();
}

void ListWindow::okBitBtnClick()
{
    if (!mayChange_)
        return;
    // beforeSave() runs while the edit is still pending, so what a list fills in there goes into
    // the same write.
    beforeSave();
    if (!settlePending())
        return;
    reopen();
}

void ListWindow::deleteBitBtnClick()
{
    if (!mayChange_ || spec_.table->isEmpty())
        return;
    try {
        // The data module's component asks first where the list wants it.
        spec_.table->remove();
    } catch (const db::Error& e) {
        ui::inform(e.text());
    }
    // Reached after a failed or declined delete too, so the grid shows the stored rows in either
    // case.
    reopen();
}

void ListWindow::out_dataBitBtnClick()
{
    if (spec_.exchangeColumn.isEmpty() || !settlePending())
        return;
    db::Table& t = *spec_.table;
    if (t.isEmpty())
        return;
    // The title goes first because the import looks for it there: three stored values make a file
    // of four lines.
    QStringList lines{spec_.exchangeTitle};
    for (int row = 0; row < t.recordCount(); ++row)
        lines << t.valueAt(row, spec_.exchangeColumn).asString();
    exportLines(this, lines);
}

void ListWindow::in_dataBitBtnClick()
{
    if (!mayChange_ || spec_.exchangeColumn.isEmpty() || !settlePending())
        return;
    const std::optional<QStringList> lines = importLines(this);
    if (lines) {
        // The title need only be contained in the first line, so extra text around it is accepted;
        // an empty file is refused as a wrong format.
        if (lines->isEmpty() || !lines->first().contains(spec_.exchangeTitle)) {
            ui::inform(kBadFormat);
        } else {
            const QString table = spec_.table->tableName();
            const QString sql = QStringLiteral("insert into %1(%2) values(?)").arg(table, spec_.exchangeColumn);
            QStringList skipped;
            for (const QString& value : lines->mid(1))
                if (importUnlessTaken(table, {{spec_.exchangeColumn, value}}, sql, [&] {
                        // A null text is turned into an empty one, so a blank line is not handed
                        // to the insert as a null value.
                        return QVariantList{value.isNull() ? QStringLiteral("") : value};
                    }) == Imported::Failed)
                    skipped << value;
            // Only failed inserts are named. With the lines A, A, B and an empty table, the second
            // A is found taken and passed over silently.
            reportSkipped(skipped);
        }
    }
    // Both run even after a cancelled choice; activate() reads the right again and offers the new
    // row if the list is still empty.
    reopen();
    activate();
}

void ListWindow::helpBitBtnClick()
{
    TremarksForm notes;
    remarksForm = &notes;
    ui::showModal(notes);
    remarksForm = nullptr;
}

}  // namespace masterdata
