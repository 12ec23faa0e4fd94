#pragma once
// A grid of texts with a tick column in front, for the pickers: column 0
// holds "√" or nothing, columns 1.. the texts. The caller fills the rows
// one page at a time; the grid knows nothing of pages.
#include <QTableWidget>

namespace ui {

class CheckGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit CheckGrid(QWidget* parent = nullptr);

    static QString tickMark() { return QStringLiteral("√"); }

    // Captions of the text columns 1..n; the tick column has none.
    void setCaptions(const QStringList& captions);
    // Number of rows under the heading; every row starts empty.
    void setRows(int rows);

    // Empties every cell, ticks included.
    void clearRows();
    // Texts of columns 1.. of a row (missing ones become empty).
    void setRowTexts(int row, const QStringList& texts);
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);

    bool isTicked(int row) const;
    void setTicked(int row, bool on);
    void toggleTick(int row);
    // Ticks or unticks every row, the empty ones included.
    void tickAll(bool on);
    QList<int> tickedRows() const;

signals:
    void tickToggled(int row);

protected:
    // Every keyboard move of the current cell toggles the row moved to.
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace ui
