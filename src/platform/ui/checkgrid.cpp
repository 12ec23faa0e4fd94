/*
 * Implements a table whose tick state is simply the text of column 0, with no separate record of
 * it. Clicks on text cells and keyboard moves both go through toggleTick, which alone emits
 * tickToggled; setTicked and tickAll change ticks silently. All cell writes pass through setText,
 * which creates cells on demand and ignores positions outside the grid.
 */
#include "checkgrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace ui {

CheckGrid::CheckGrid(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    setColumnCount(1);
    setColumnWidth(0, fontMetrics().horizontalAdvance(tickMark()) * 2 + 12);
    // A click on a text cell of a row toggles it; the tick cell itself and
    // the heading do nothing.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column >= 1)
            toggleTick(row);
    });
}

void CheckGrid::setCaptions(const QStringList& captions)
{
    setColumnCount(int(captions.size()) + 1);
    // The empty first heading belongs to the tick column, so captions[0] lands on column 1.
    setHorizontalHeaderLabels(QStringList{QString()} + captions);
    clearRows();
}

void CheckGrid::setRows(int rows)
{
    setRowCount(rows);
    clearRows();
}

void CheckGrid::clearRows()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            setText(r, c, QString());
}

void CheckGrid::setRowTexts(int row, const QStringList& texts)
{
    // Column c takes texts[c - 1]; value() yields an empty string past the end of the list, and
    // surplus texts are ignored.
    for (int c = 1; c < columnCount(); ++c)
        setText(row, c, texts.value(c - 1));
}

QString CheckGrid::text(int row, int column) const
{
    const QTableWidgetItem* i = item(row, column);
    return i ? i->text() : QString();
}

void CheckGrid::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    // Cells start out null. A new one is selectable but not editable, and the table owns it after
    // setItem.
    QTableWidgetItem* i = item(row, column);
    if (!i) {
        i = new QTableWidgetItem;
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column == 0)
            i->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, i);
    }
    i->setText(text);
}

// A missing cell or a row out of range reads as empty text, hence unticked.
bool CheckGrid::isTicked(int row) const { return text(row, 0) == tickMark(); }

void CheckGrid::setTicked(int row, bool on) { setText(row, 0, on ? tickMark() : QString()); }

void CheckGrid::toggleTick(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    setTicked(row, !isTicked(row));
    emit tickToggled(row);
}

void CheckGrid::tickAll(bool on)
{
    for (int r = 0; r < rowCount(); ++r)
        setTicked(r, on);
}

QList<int> CheckGrid::tickedRows() const
{
    QList<int> out;
    for (int r = 0; r < rowCount(); ++r)
        if (isTicked(r))
            out << r;
    return out;
}

// The base class moves the current cell first, then the two indexes are compared. Down from row 2
// to row 3 toggles row 3; Right from column 1 to column 2 toggles the same row again. A key that
// moves nothing, such as Down on the last row, toggles nothing.
void CheckGrid::keyPressEvent(QKeyEvent* e)
{
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(e);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after != before)
        toggleTick(after.row());
}

}  // namespace ui
