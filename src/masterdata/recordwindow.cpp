/*
 * Shows one row of a table in boxes bound to its columns and saves, adds, deletes, exports and
 * imports rows. The spec decides which buttons and grid exist; subclasses add the boxes and supply
 * checks and texts. The row id taken when a row is shown is what updates and deletes go by, not
 * the key in the box, and -1 stands for no row. Opening reloads the table and sets the user's
 * right to change, which the locking of boxes and buttons depends on. While this code moves the
 * table itself, a flag keeps the grid from refilling the boxes.
 */
#include "recordwindow.h"

#include "common.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace masterdata {

// A null box or one of another kind gives a null text, so text() can be asked for a field without
// a box.
QString boxText(const QWidget* box)
{
    if (auto* e = qobject_cast<const QLineEdit*>(box))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(box))
        return c->currentText();
    return {};
}

// Reading accepts any QComboBox, but writing needs a ui::ComboBox; other widgets and null are
// passed over.
void setBoxText(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(text);
    else if (auto* c = qobject_cast<ui::ComboBox*>(box))
        c->setText(text);
}

// Caption suffix and navigation ends have no default and are dereferenced unchecked later, so a
// spec without them stops the program here. The ends matter just where there is navigation.
RecordWindow::RecordWindow(RecordSpec spec, QWidget* parent) : ui::Window(parent), spec_(std::move(spec))
{
    if (!spec_.captionSuffix)
        qFatal("record window %s states no caption suffix", qPrintable(spec_.caption));
    if ((spec_.parts & Navigation) && !spec_.navigationEnds)
        qFatal("record window %s states no navigation ends", qPrintable(spec_.caption));
    setCaption(spec_.caption);
    layout_ = new QVBoxLayout(this);
    form_ = new QGridLayout;
    layout_->addLayout(form_);
    if (!spec_.note.isEmpty()) {
        auto* note = new QLabel(spec_.note, this);
        note->setObjectName(QStringLiteral("noteLabel"));
        layout_->addWidget(note);
    }
    buttons_ = new QHBoxLayout;
    layout_->addLayout(buttons_);
    const int parts = spec_.parts;
    // Buttons that the parts leave out are not built, which is why later code tests several of
    // them for null.
    if (parts & Navigation) {
        firstBitBtn = button(QStringLiteral("第一条"), "firstBitBtn");
        priorBitBtn = button(QStringLiteral("上一条"), "priorBitBtn");
        nextBitBtn = button(QStringLiteral("下一条"), "nextBitBtn");
        lastBitBtn = button(QStringLiteral("最后一条"), "lastBitBtn");
        connect(firstBitBtn, &QPushButton::clicked, this, &RecordWindow::firstBitBtnClick);
        connect(priorBitBtn, &QPushButton::clicked, this, &RecordWindow::priorBitBtnClick);
        connect(nextBitBtn, &QPushButton::clicked, this, &RecordWindow::nextBitBtnClick);
        connect(lastBitBtn, &QPushButton::clicked, this, &RecordWindow::lastBitBtnClick);
    }
    if (parts & AddButton) {
        addBitBtn = button(QStringLiteral("增加"), "addBitBtn");
        connect(addBitBtn, &QPushButton::clicked, this, &RecordWindow::addBitBtnClick);
    }
    if (parts & SaveButton) {
        saveBitBtn = button(QStringLiteral("存盘"), "saveBitBtn");
        connect(saveBitBtn, &QPushButton::clicked, this, &RecordWindow::saveBitBtnClick);
    }
    if (parts & DeleteButton) {
        deleteBitBtn = button(QStringLiteral("删除"), "deleteBitBtn");
        connect(deleteBitBtn, &QPushButton::clicked, this, &RecordWindow::deleteBitBtnClick);
    }
    if (parts & RefreshButton) {
        // What 刷新 does is each window's own: it connects the button.
        refreshBitBtn = button(QStringLiteral("刷新"), "refreshBitBtn");
    }
    quitBitBtn = button(QStringLiteral("退出"), "quitBitBtn");
    bindQuit(quitBitBtn);
    if (parts & Exchange) {
        out_dataBitBtn = button(QStringLiteral("导出数据"), "out_dataBitBtn");
        in_dataBitBtn = button(QStringLiteral("导入数据"), "in_dataBitBtn");
        connect(out_dataBitBtn, &QPushButton::clicked, this, &RecordWindow::out_dataBitBtnClick);
        connect(in_dataBitBtn, &QPushButton::clicked, this, &RecordWindow::in_dataBitBtnClick);
    }
    buttons_->addStretch();
    if (parts & Grid) {
        DBGrid1 = new ui::DataGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setReadOnly(true);
        layout_->addWidget(DBGrid1, 1);
        // Clicking or moving in the grid shows its row in the boxes.
        connect(DBGrid1->datasetModel(), &ui::DatasetModel::currentRowChanged, this, [this] {
            // following_ is set while the code itself moves or reattaches the table, so that such
            // a step does not overwrite the boxes halfway.
            if (!following_)
                showRow();
        });
    }
    resize(640, 480);
}

// The grid lets go of the table before it is closed. The table is closed and not deleted, as the
// spec just points to it.
RecordWindow::~RecordWindow()
{
    if (DBGrid1)
        DBGrid1->setDataset(nullptr);
    if (spec_.table)
        spec_.table->close();
}

QPushButton* RecordWindow::button(const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    buttons_->addWidget(b);
    return b;
}

// Fills the form row by row, with two grid columns for each label and box. With three boxes a row,
// the fifth box has placed_ 4 and goes to row 1, its label in column 2 and the box in column 3.
void RecordWindow::place(const QString& label, QWidget* box)
{
    const int row = placed_ / spec_.boxColumns;
    const int col = (placed_ % spec_.boxColumns) * 2;
    form_->addWidget(new QLabel(label, this), row, col);
    form_->addWidget(box, row, col + 1);
    ++placed_;
}

QLineEdit* RecordWindow::addEdit(const QString& label, const char* name, const QString& field)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    place(label, e);
    // A box with an empty field name is cleared and locked with the others but is neither filled
    // from a row nor stored.
    boxes_.append({field, e});
    return e;
}

ui::ComboBox* RecordWindow::addCombo(const QString& label, const char* name, const QString& field)
{
    auto* c = new ui::ComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    place(label, c);
    boxes_.append({field, c});
    return c;
}

// Field names match without regard to case; the first box wins if two carry the same field.
QWidget* RecordWindow::boxOf(const QString& field) const
{
    for (const Binding& b : boxes_)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.box;
    return nullptr;
}

QString RecordWindow::text(const QString& field) const { return boxText(boxOf(field)); }

void RecordWindow::lockWhenStored(QLineEdit* keyBox, const QString& column)
{
    keyBox_ = keyBox;
    keyColumn_ = column;
    // textChanged also comes when code sets the text, so showing a stored row locks the boxes just
    // as typing its key does.
    connect(keyBox, &QLineEdit::textChanged, this, &RecordWindow::keyChanged);
}

// A key already in the table locks the boxes and the save button; a new one frees both. Without
// the right to change there is no lookup and both stay locked.
void RecordWindow::keyChanged()
{
    if (!mayChange_) {
        setSaveEnabled(false);
        setBoxesReadOnly(true);
        return;
    }
    const bool stored = taken(spec_.table->tableName(), keyColumn_, keyBox_->text());
    setSaveEnabled(!stored);
    setBoxesReadOnly(stored);
}

void RecordWindow::setBoxesReadOnly(bool on)
{
    // One who may not change the data never gets writable boxes.
    on = on || !mayChange_;
    readOnly_ = on;
    for (const Binding& b : boxes_) {
        // Only an editable combo box has a line edit; one without is passed over.
        if (auto* e = qobject_cast<QLineEdit*>(b.box))
            e->setReadOnly(on);
        else if (auto* c = qobject_cast<QComboBox*>(b.box); c && c->lineEdit())
            c->lineEdit()->setReadOnly(on);
    }
}

void RecordWindow::setSaveEnabled(bool on)
{
    if (saveBitBtn)
        saveBitBtn->setEnabled(on && mayChange_);
}

void RecordWindow::clearBoxes()
{
    // Forgets the row before the boxes change, so a later save or delete cannot reach the row
    // shown before.
    shownRow_ = -1;
    // blankText may give a starting text, so a cleared box is not necessarily empty.
    for (const Binding& b : boxes_)
        setBoxText(b.box, blankText(b.field));
}

// A closed or empty table, or one without a current row, blanks the boxes.
void RecordWindow::showRow()
{
    db::Table& t = *spec_.table;
    if (!t.active() || t.isEmpty() || t.currentIndex() < 0) {
        clearBoxes();
        return;
    }
    showRowOf(t);
}

// Takes any dataset, so a window can show rows of a query as well as of its table. The row id is
// kept for updateShown. A bound field that the dataset lacks is blanked, so no text of the row
// before remains.
void RecordWindow::showRowOf(const db::Dataset& d)
{
    shownRow_ = d.currentIndex() < 0 ? -1 : d.rowIdAt(d.currentIndex());
    for (const Binding& b : boxes_)
        if (!b.field.isEmpty())
            setBoxText(b.box, d.hasField(b.field) ? d.field(b.field).asString() : QString());
    rowShown();
}

// Closing and opening reads the rows again. The columns are set after the dataset is attached. The
// boxes are not touched, so callers choose the row and show it afterwards.
void RecordWindow::reopen()
{
    following_ = true;
    if (DBGrid1)
        DBGrid1->setDataset(nullptr);
    spec_.table->close();
    spec_.table->open();
    if (DBGrid1) {
        DBGrid1->setDataset(spec_.table);
        if (!spec_.gridColumns.isEmpty())
            DBGrid1->setColumns(spec_.gridColumns);
    }
    following_ = false;
}

void RecordWindow::activate()
{
    if (*spec_.captionSuffix == ui::CaptionSuffix::ProductName)
        setCaptionSuffix(QStringLiteral("-") + grobalsForm->get_software_name());
    // Must come before the boxes are locked and before startEmpty, since both depend on it.
    mayChange_ = mayChange(spec_.rightsKey);
    adding_ = false;
    for (QPushButton* b : {saveBitBtn, addBitBtn, deleteBitBtn, in_dataBitBtn})
        if (b)
            b->setEnabled(mayChange_);
    reopen();
    clearBoxes();
    if (!spec_.table->isEmpty()) {
        following_ = true;
        spec_.table->first();
        following_ = false;
        showRow();
        // A stored row opens locked, even for a user who may change it.
        setBoxesReadOnly(true);
    } else {
        setBoxesReadOnly(!mayChange_);
        startEmpty();
    }
}

void RecordWindow::closing()
{
    if (DBGrid1)
        DBGrid1->setDataset(nullptr);
    spec_.table->close();
}

void RecordWindow::startEmpty()
{
    if (mayChange_)
        addBitBtnClick();
}

// Moves the dataset and returns true when the caller should show the row. At an end it tells so
// and returns false. An empty set blanks the boxes under StepsTell; under LastTellsToo it goes on,
// and a step to the next row tells that this is the last one.
bool RecordWindow::navigate(db::Dataset& d, Step step)
{
    const bool tellLast = *spec_.navigationEnds == NavigationEnds::LastTellsToo;
    if ((!d.active() || d.isEmpty()) && !tellLast) {
        clearBoxes();
        return false;
    }
    const bool atFirst = d.currentIndex() <= 0;
    // With five records the last index is 4. For an empty set the right side is -1, so it counts
    // as being at the end.
    const bool atLast = d.currentIndex() >= d.recordCount() - 1;
    switch (step) {
    case Step::First:
        d.first();
        return true;
    case Step::Prior:
        if (atFirst) {
            ui::inform(QStringLiteral("这是第一条记录"));
            return false;
        }
        d.prior();
        return true;
    case Step::Next:
    case Step::Last:
        // Going to the last record while already there is told under LastTellsToo; otherwise the
        // row is simply shown again.
        if (atLast && (step == Step::Next || tellLast)) {
            ui::inform(QStringLiteral("这是最后一条记录"));
            return false;
        }
        step == Step::Next ? d.next() : d.last();
        return true;
    }
    return false;
}

// Any step ends adding, even one that does not move. The lock is decided before the move but
// applied after it, because showing a row can change the lock through the key box.
void RecordWindow::stepTo(Step step)
{
    adding_ = false;
    db::Table& t = *spec_.table;
    // 第一条 and 上一条 leave the boxes read-only, unless all they did was
    // blank those of an empty table.
    const bool lock = (step == Step::First || step == Step::Prior) &&
                      !(t.isEmpty() && *spec_.navigationEnds == NavigationEnds::StepsTell);
    if (navigate(t, step))
        showRow();
    if (lock)
        setBoxesReadOnly(true);
}

void RecordWindow::firstBitBtnClick() { stepTo(Step::First); }
void RecordWindow::priorBitBtnClick() { stepTo(Step::Prior); }
void RecordWindow::nextBitBtnClick() { stepTo(Step::Next); }
void RecordWindow::lastBitBtnClick() { stepTo(Step::Last); }

// The order matters: clearing comes before proposeNew, or it would wipe the proposed texts, and
// unlocking comes after it, because a text set in the key box can lock the boxes through
// keyChanged.
void RecordWindow::addBitBtnClick()
{
    if (!mayChange_)
        return;
    adding_ = true;
    if (!spec_.table->isEmpty()) {
        following_ = true;
        spec_.table->last();
        following_ = false;
    }
    clearBoxes();
    if (!boxes_.isEmpty())
        boxes_.first().box->setFocus();
    proposeNew();
    setBoxesReadOnly(false);
    setSaveEnabled(true);
}

QHash<QString, QVariant> RecordWindow::valuesToStore()
{
    QHash<QString, QVariant> values;
    for (const Binding& b : boxes_)
        if (!b.field.isEmpty())
            values.insert(b.field, boxText(b.box));
    return values;
}

namespace {

// An empty box stores an empty text, never NULL, so that lookups of the
// empty value find it.
QVariant storable(const QVariant& v)
{
    // Qt binds a null QString as SQL NULL, so it is replaced by an empty text that is not null.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QStringLiteral("");
    return v;
}

}  // namespace

// Returns the number of rows written, 0 when no stored row is shown or it is gone, and -1 when the
// statement failed. Columns missing from the values keep what they hold.
int RecordWindow::updateShown(const QHash<QString, QVariant>& values)
{
    if (!showsStored())
        return 0;
    QStringList sets;
    QVariantList bound;
    for (const Binding& b : boxes_) {
        if (b.field.isEmpty() || !values.contains(b.field))
            continue;
        sets << b.field + QStringLiteral("=?");
        bound << storable(values.value(b.field));
    }
    // The row id fills the last mark: for boxes code and name the statement sets code=?,name=?
    // where _rid=?, with three values in that order.
    bound << shownRow_;
    try {
        return spec_.table->connection()->exec(
            QStringLiteral("update %1 set %2 where _rid=?").arg(spec_.table->tableName(), sets.join(QLatin1Char(','))), bound);
    } catch (const db::Error&) {
        return -1;
    }
}

// Turns the result of updateShown into a message: a failed statement gives the caller's text, a
// vanished row the common one.
bool RecordWindow::storeShown(const QHash<QString, QVariant>& values, const QString& failure)
{
    const int written = updateShown(values);
    if (written <= 0)
        ui::inform(written < 0 ? failure : db::kRowGone);
    return written > 0;
}

// Reads the database by row id and not the box, whose text may have been edited since.
QVariant RecordWindow::storedValue(const QString& column) const
{
    return showsStored() ? storedAt(spec_.table->tableName(), column, shownRow_) : QVariant();
}

bool RecordWindow::takenByAnother(const QString& column, const QString& text) const
{
    return masterdata::takenByAnother(spec_.table->tableName(), column, text, shownRow_);
}

// Takes columns from the boxes, so a value without a box is ignored and a column without a value
// is left to the database. A failure is returned without a message.
bool RecordWindow::insertRow(const QHash<QString, QVariant>& values)
{
    QStringList columns, marks;
    QVariantList bound;
    for (const Binding& b : boxes_) {
        if (b.field.isEmpty() || !values.contains(b.field))
            continue;
        columns << b.field;
        marks << QStringLiteral("?");
        bound << storable(values.value(b.field));
    }
    try {
        spec_.table->connection()->exec(QStringLiteral("insert into %1(%2) values(%3)")
                                            .arg(spec_.table->tableName(), columns.join(QLatin1Char(',')),
                                                 marks.join(QLatin1Char(','))),
                                        bound);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

bool RecordWindow::saveBitBtnClick()
{
    if (!mayChange_)
        return false;
    // While adding, a save inserts; otherwise it corrects the shown row, or inserts if none is
    // shown.
    if (!adding_ && showsStored())
        return saveStored();
    return saveNew();
}

// The values are collected inside the callback, so the boxes are read when the write runs.
KeyedSave RecordWindow::insertChecked()
{
    return saveKeyed(
        spec_.table->tableName(), [this] { return checks(); }, [this] { return insertRow(valuesToStore()); });
}

bool RecordWindow::saveNew()
{
    // On refusal the boxes and the adding state stay, so the operator can correct the entry and
    // save again.
    if (!insertChecked().told())
        return false;
    // The new row is the last: it shows as stored, so that a second 存盘
    // corrects it (or refuses it as a duplicate) and never writes the new
    // values over a row that another key typed into the box would name.
    adding_ = false;
    reopen();
    following_ = true;
    spec_.table->last();
    following_ = false;
    showRow();
    // The key box usually holds the saved text already, and setting an equal text raises no
    // textChanged, so the lock is worked out by hand.
    if (keyBox_)
        keyChanged();
    return true;
}

void RecordWindow::deleteBitBtnClick()
{
    db::Table& t = *spec_.table;
    // Only a stored row that is shown goes: a key typed into a new row's
    // box names a row the operator never opened.
    if (!mayChange_ || t.isEmpty() || !showsStored())
        return;
    if (!ui::confirm(kConfirmDelete))
        return;
    // The key comes from the stored row, as the box may hold another one by now. Null means that
    // there is nothing left to delete by.
    const QVariant key = storedValue(spec_.keyColumn);
    if (key.isNull()) {
        ui::inform(db::kRowGone);
        return;
    }
    // The position is taken before reopen loses it.
    const int at = t.currentIndex();
    // The in-use test and the delete in one unit: a document saving with
    // the row at another workstation is never left without it.
    const QString refusal =
        deleteUnlessUsed(t.tableName(), spec_.keyColumn, key.toString(), [this] { return deleteRefusal(); });
    if (!refusal.isEmpty()) {
        ui::inform(refusal);
        return;
    }
    reopen();
    if (t.isEmpty()) {
        clearBoxes();
    } else {
        following_ = true;
        // Shows the row that moved up into the gap. Of ten rows, deleting index 3 stays at 3,
        // while deleting index 9 goes to 8, the new last.
        t.moveTo(qBound(0, at, t.recordCount() - 1));
        following_ = false;
        showRow();
    }
    rowDeleted();
}

void RecordWindow::out_dataBitBtnClick()
{
    if (spec_.table->isEmpty())
        return;
    exportLines(this, exchangeLines());
}

void RecordWindow::in_dataBitBtnClick()
{
    if (!mayChange_)
        return;
    if (const std::optional<QStringList> lines = importLines(this)) {
        // The first line has to contain the title mark, or nothing is imported.
        if (lines->isEmpty() || !lines->first().contains(importTitleMark())) {
            ui::inform(kBadFormat);
        } else {
            QStringList skipped;
            // The title line is left out. A refused line is collected for the report and does not
            // stop those after it.
            for (const QString& line : lines->mid(1))
                if (!importLine(line))
                    skipped << line;
            reportSkipped(skipped);
        }
    }
    afterImport();
    // Runs after a cancelled or refused import as well; it reloads the table and shows its first
    // row.
    activate();
}

}  // namespace masterdata
