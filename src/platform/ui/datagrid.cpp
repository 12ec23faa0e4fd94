/*
 * Keeps a table view and a dataset in step, both ways. The model turns the dataset's signals into
 * Qt model signals and then tells the grid which row is current; followDataset moves the cursor
 * there. A cursor move by the user goes the other way, from currentChanged to the dataset's
 * moveTo. Two guards break the circle: the model's following() while it passes on a change of
 * rows, and the grid's syncing_ while it sets its own cursor. Edits arrive in setData, which moves
 * the table to the cell's row, checks numbers and sets the field.
 */
#include "datagrid.h"

#include "messages.h"

#include "platform/db/error.h"
#include "platform/db/connection.h"
#include "platform/db/number.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <cmath>

namespace ui {
namespace {

// Goes by the stored type, not the look of the text: a string of digits is not a number here and
// stays left-aligned.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The empty caption makes the box use the application's display name.
void report(const db::Error& e) { warn(e.text(), QString()); }

// A field the connection does not list for the table is no number column, so numberFits lets its
// text through unchecked.
bool isNumberColumn(const db::Table& t, int field)
{
    db::Connection* c = t.connection() ? t.connection() : db::Connection::main();
    const QString name = t.fieldNames().value(field);
    for (const db::ColumnInfo& col : c->columns(t.tableName()))
        if (col.name.compare(name, Qt::CaseInsensitive) == 0)
            return col.type == db::ColumnType::Float || col.type == db::ColumnType::Int;
    return false;
}

// Counts rather than sets a flag, because changes can nest: the end of an inner one must not clear
// following() for the outer one. The destructor also covers early returns and exceptions.
struct Following {
    explicit Following(int& n) : n_(n) { ++n_; }
    ~Following() { --n_; }
    int& n_;
};

}  // namespace

// ---- DatasetModel

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(db::Dataset* dataset)
{
    if (dataset == dataset_)
        return;
    // Without this, signals of the former dataset would still change the rows of the new one.
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    if (dataset_) {
        connect(dataset_, &db::Dataset::reset, this, &DatasetModel::onReset);
        connect(dataset_, &db::Dataset::rowChanged, this, &DatasetModel::onRowChanged);
        connect(dataset_, &db::Dataset::rowInserted, this, &DatasetModel::onRowInserted);
        connect(dataset_, &db::Dataset::rowRemoved, this, &DatasetModel::onRowRemoved);
        connect(dataset_, &db::Dataset::currentChanged, this, &DatasetModel::onCurrentChanged);
        // QPointer is already null when destroyed() is emitted, so this reset finds no dataset and
        // leaves 0 rows and current row -1.
        connect(dataset_, &QObject::destroyed, this, &DatasetModel::onReset);
    }
    onReset();
}

void DatasetModel::setColumns(const QList<db::FieldDef>& defs)
{
    fixed_ = defs;
    refreshColumns();
}

void DatasetModel::refreshColumns()
{
    Following f(following_);
    beginResetModel();
    computeColumns();
    endResetModel();
    // The reset has cleared the view's cursor; this brings it back although the dataset's row did
    // not move.
    emit currentRowChanged(current_);
}

// Call only between beginResetModel and endResetModel, since the number of columns can change. A
// fixed list wins even without a dataset, so its captions show over an empty grid.
void DatasetModel::computeColumns()
{
    columns_.clear();
    fields_.clear();
    if (!fixed_.isEmpty()) {
        columns_ = fixed_;
    } else if (db::Table* t = table()) {
        columns_ = t->fieldDefs();
    } else if (dataset_) {
        for (const QString& n : dataset_->fieldNames())
            columns_ << db::FieldDef{n, n};
    }
    // fields_ runs parallel to columns_. A column whose field the dataset lacks gets -1: it keeps
    // its place, shows no data and cannot be edited.
    for (const db::FieldDef& d : columns_)
        fields_ << (dataset_ ? dataset_->fieldIndex(d.name) : -1);
}

int DatasetModel::columnOf(const QString& field) const
{
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].name.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DatasetModel::onReset()
{
    Following f(following_);
    beginResetModel();
    computeColumns();
    // Row and column counts may change only between begin and end. From here on rowCount() answers
    // from rows_, not from the dataset.
    rows_ = dataset_ ? dataset_->recordCount() : 0;
    current_ = dataset_ ? dataset_->currentIndex() : -1;
    endResetModel();
    emit currentRowChanged(current_);
}

void DatasetModel::onRowChanged(int row)
{
    if (row < 0 || row >= rows_ || columns_.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
    // The row's mark may change with its state, from the star of a new row to the arrow.
    emit headerDataChanged(Qt::Vertical, row, row);
}

// The dataset signals after the fact, so the model keeps its own row count
// and moves it between begin and end.
void DatasetModel::onRowInserted(int row)
{
    // An insert is passed on only if it explains the whole difference. With 5 rows known, row 5 is
    // a valid append and the dataset must now hold 6; if it holds 7, the model resets instead.
    if (!dataset_ || row < 0 || row > rows_ || dataset_->recordCount() != rows_ + 1)
        return onReset();
    Following f(following_);
    beginInsertRows(QModelIndex(), row, row);
    ++rows_;
    endInsertRows();
}

void DatasetModel::onRowRemoved(int row)
{
    // The same test for a removal: with 5 rows known, row must be 0 to 4 and the dataset must now
    // hold 4.
    if (!dataset_ || row < 0 || row >= rows_ || dataset_->recordCount() != rows_ - 1)
        return onReset();
    Following f(following_);
    beginRemoveRows(QModelIndex(), row, row);
    --rows_;
    endRemoveRows();
}

// Both the row left and the row entered are announced, so the mark disappears from one and appears
// on the other. No Following is needed here: followDataset guards its own move with syncing_.
void DatasetModel::onCurrentChanged(int row)
{
    const int old = current_;
    current_ = row;
    if (old >= 0 && old < rows_)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rows_)
        emit headerDataChanged(Qt::Vertical, row, row);
    emit currentRowChanged(row);
}

// The model is flat, so a valid parent, which is a cell, has no children.
int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!dataset_ || !index.isValid())
        return {};
    const int f = fieldOf(index.column());
    if (f < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The editor starts from the same text that setData later compares with, so an untouched
        // cell is recognised as unchanged.
        return dataset_->valueAt(index.row(), f).asString();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter |
                   (isNumber(dataset_->valueAt(index.row(), f).variant()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        const db::FieldDef& d = columns_.value(section);
        return d.label.isEmpty() ? d.name : d.label;
    }
    // The row indicator of the current row; a row being added shows a star.
    if (section != current_)
        return QString();
    const db::Table* t = table();
    return t && t->state() == db::DatasetState::Insert ? QStringLiteral("*") : QStringLiteral("▶");
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const db::Table* t = table();
    // A dataset that is not a table gives a null t and is never editable. For a table, the grid,
    // the table and the column must all allow edits and the field must exist.
    if (t && !readOnly_ && !t->readOnly() && !columns_[index.column()].readOnly && fieldOf(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

// Gives false whenever nothing was set. It emits no dataChanged itself; the view is refreshed by
// onRowChanged when the dataset signals.
bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    db::Table* t = table();
    if (role != Qt::EditRole || !t || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // An editor committing while the rows change under it (its grid took
    // the focus back) would write into whatever row now has its place.
    if (following())
        return false;
    const int f = fieldOf(index.column());
    try {
        // setField writes to the table's current row, so the table must stand on the edited row
        // first. The position is read again afterwards, because a move that did not arrive would
        // send the value to another row.
        if (t->currentIndex() != index.row())
            t->moveTo(index.row());
        if (t->currentIndex() != index.row())
            return false;
        // Leaving a cell unchanged sets nothing, so no change handler runs.
        if (t->field(f).asString() == value.toString())
            return false;
        if (!numberFits(*t, f, value.toString())) {
            // The message box takes the focus from the editor, which commits the same text again.
            // That second commit is refused without a second box.
            if (!refusing_) {
                refusing_ = true;
                // arg() is used only when there is a %1 to fill, as QString warns about a missing
                // marker.
                inform(numberMessage_.contains(QLatin1String("%1")) ? numberMessage_.arg(value.toString())
                                                                     : numberMessage_);
                refusing_ = false;
            }
            return false;
        }
        t->setField(f, value.toString());
        return true;
    } catch (const db::Error& e) {
        report(e);
        return false;
    }
}

// Applies from the next commit on; values already in the table are not checked.
void DatasetModel::setNumberCheck(const QString& message, const QList<Product>& products)
{
    numberMessage_ = message;
    products_ = products;
}

// Tests the text before it is stored. Products use absolute values, so signs cannot hide a large
// amount: factors 20 and -5 with a percent of -10 give 20 * 5 * 1.1 = 110, and that is held
// against the limit.
bool DatasetModel::numberFits(const db::Table& t, int field, const QString& text) const
{
    if (!isNumberColumn(t, field))
        return true;
    // An emptied cell stores 0.
    if (text.trimmed().isEmpty())
        return true;
    const std::optional<double> typed = db::readNumber(text);
    if (!typed)
        return false;
    const QString name = t.fieldNames().value(field);
    // The table still holds the old value of the edited field, so the typed one stands in for it;
    // the other fields are read from the current row.
    auto valueOf = [&](const QString& f) {
        return f.compare(name, Qt::CaseInsensitive) == 0 ? *typed : t.field(f).asDouble();
    };
    for (const Product& p : products_) {
        // A product without the edited field is skipped, so an amount already too large elsewhere
        // does not block this cell.
        if (!p.factors.contains(name, Qt::CaseInsensitive) && !p.percents.contains(name, Qt::CaseInsensitive))
            continue;
        double product = 1;
        // A field the table lacks is left out, which counts as a factor of 1.
        for (const QString& f : p.factors)
            if (t.hasField(f))
                product *= std::fabs(valueOf(f));
        for (const QString& f : p.percents)
            if (t.hasField(f))
                product *= 1 + std::fabs(valueOf(f)) / 100;
        if (!db::numberFits(product))
            return false;
    }
    return true;
}

// ---- DataGrid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this))
{
    // Must come before the connections below: slots run in the order they were connected, so the
    // view's own handling of a reset or of inserted and removed rows is done before the grid's.
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAlternatingRowColors(false);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("▶")) + 8);
    rows->setDefaultAlignment(Qt::AlignCenter);
    rows->setHighlightSections(false);
    applyEditTriggers();

    // The column has to be noted now, since the reset clears the cursor. The model still has its
    // old row count here, so the range covers all rows shown so far.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        keptColumn_ = currentIndex().column();
        rowsGoing(0, model_->rowCount() - 1);
    });
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { rowsGoing(first, last); });
    // endResetModel emits modelReset before the model emits currentRowChanged, so columns are
    // hidden or shown before followDataset looks for a visible one.
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
    connect(model_, &DatasetModel::currentRowChanged, this, &DataGrid::followDataset);
    // The view picks a neighbour when rows come and go; the dataset decides.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &DataGrid::followDataset);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &DataGrid::followDataset);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        emit cellClicked(i.row(), model_->columns().value(i.column()).name);
    });
}

void DataGrid::setDataset(db::Dataset* dataset) { model_->setDataset(dataset); }

void DataGrid::setColumns(const QList<db::FieldDef>& defs) { model_->setColumns(defs); }

void DataGrid::refreshColumns() { model_->refreshColumns(); }

void DataGrid::setReadOnly(bool on)
{
    // The open editor is committed while the model still accepts edits; once it is read-only,
    // setData would refuse the text.
    if (on && state() == QAbstractItemView::EditingState)
        if (QWidget* editor = indexWidget(currentIndex()))
            commitData(editor);
    model_->setReadOnly(on);
    applyEditTriggers();
}

// Double click is not among the triggers, so it opens no editor by itself; gridDoubleClicked
// reports it.
void DataGrid::applyEditTriggers()
{
    setEditTriggers(model_->isReadOnly() ? QAbstractItemView::NoEditTriggers
                                         : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                               QAbstractItemView::SelectedClicked);
}

void DataGrid::applyColumns()
{
    const QList<db::FieldDef>& cols = model_->columns();
    // Widths are set when the column list changes, not on every reload, so
    // that a width the user dragged survives re-binding.
    QString shape;
    for (const db::FieldDef& d : cols)
        shape += d.name + QLatin1Char('/') + d.label + QLatin1Char('/') + QString::number(d.displayWidth) + QLatin1Char(';');
    // Visibility is not part of the shape: it is applied on each call, while widths wait for a
    // change of name, label or display width.
    const bool widths = shape != shapeApplied_;
    shapeApplied_ = shape;
    const int zero = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < cols.size(); ++c) {
        const db::FieldDef& d = cols[c];
        setColumnHidden(c, !d.visible);
        if (!widths)
            continue;
        const QString caption = d.label.isEmpty() ? d.name : d.label;
        const int captionWidth = fontMetrics().horizontalAdvance(caption) + 16;
        // Display width counts characters, 10 when unset. With a zero 7 pixels wide, 12 characters
        // give 12 * 7 + 8 = 92; a caption of 90 pixels needs 90 + 16 = 106, and the larger one is
        // used.
        const int width = (d.displayWidth > 0 ? d.displayWidth : 10) * zero + 8;
        setColumnWidth(c, qMax(width, captionWidth));
    }
}

// Moves the cursor to the dataset's current row and keeps its column where possible. Without a
// valid current row the cursor stays as it is.
void DataGrid::followDataset()
{
    db::Dataset* ds = dataset();
    const int row = ds ? ds->currentIndex() : -1;
    const QModelIndex now = currentIndex();
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    // Usual after a move by the user: the view is already there.
    if (now.isValid() && now.row() == row)
        return;
    // A reset forgets the view's cursor; it comes back in the column it was.
    const int was = now.isValid() ? now.column() : keptColumn_;
    keptColumn_ = -1;
    // Takes the former column if it still exists and is visible, otherwise the first visible one.
    // Column 3 kept across a reset to three columns (0 to 2) falls back this way.
    int column = was >= 0 && was < model_->columnCount() && !isColumnHidden(was) ? was : -1;
    for (int c = 0; column < 0 && c < model_->columnCount(); ++c)
        if (!isColumnHidden(c))
            column = c;
    if (column < 0)
        return;
    // setCurrentIndex calls currentChanged before it returns; the flag stops that call from moving
    // the dataset again.
    syncing_ = true;
    setCurrentIndex(model_->index(row, column));
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base commits an open editor to the row it was on first.
    QTableView::currentChanged(current, previous);
    db::Dataset* ds = dataset();
    if (syncing_ || model_->following() || !ds || !current.isValid() || current.row() == ds->currentIndex())
        return;
    try {
        ds->moveTo(current.row());
    } catch (const db::Error& e) {
        // The pending row could not be written; stay on it.
        report(e);
    }
    // Wherever the dataset ended up, the cursor goes to that row in the same column. This covers a
    // move that threw as well as one that landed elsewhere.
    if (ds->currentIndex() != current.row()) {
        syncing_ = true;
        setCurrentIndex(model_->index(ds->currentIndex(), current.column()));
        syncing_ = false;
    }
}

QString DataGrid::currentField() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? model_->columns().value(i.column()).name : QString();
}

// Changes only the column. Without a cursor the dataset's current row is used; an unknown field or
// no row at all changes nothing.
void DataGrid::setCurrentField(const QString& field)
{
    const int c = model_->columnOf(field);
    if (c < 0)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : (dataset() ? dataset()->currentIndex() : -1);
    if (row < 0)
        return;
    setCurrentIndex(model_->index(row, c));
}

// Acts only when the open editor lies in the given range: rows 2 to 2 going leaves an editor in
// row 5 alone.
void DataGrid::rowsGoing(int first, int last)
{
    const QModelIndex at = currentIndex();
    QWidget* editor = state() == EditingState && at.isValid() ? indexWidget(at) : nullptr;
    if (!editor || at.row() < first || at.row() > last)
        return;
    // The view hides the editor with its rows; a hidden focused editor
    // would hand the focus on to the window's next control, so the grid
    // keeps it.
    released_ = editor;
    QWidget* focused = QApplication::focusWidget();
    // The focus may sit in a child of the editor, so descendants count too.
    if (focused && (focused == editor || editor->isAncestorOf(focused)))
        setFocus(Qt::OtherFocusReason);
}

// For Tab and Shift+Tab the base gets NoHint, because with the original hint it would move by
// itself and open the next cell's editor. released_ is a QPointer, so it turns null once that
// editor is deleted.
void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool moves =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    // An editor the view already let go with its rows is no longer the view's.
    if (editor && editor != released_)
        QTableView::closeEditor(editor, moves ? QAbstractItemDelegate::NoHint : hint);
    if (!moves)
        return;
    // Tab and Shift+Tab move one cell on from wherever the commit left the
    // cursor, with no editor open: the arrows move on from there, typing
    // opens the cell.
    const QModelIndex next =
        moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    emit gridDoubleClicked();
}

}  // namespace ui
