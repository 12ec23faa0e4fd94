#pragma once
// The data-aware grid: a table view over a dataset of platform/db. Editing a
// cell sets the field of the table, which runs the field's change handler.
//
// Keys: typing opens the current cell's editor; Enter commits it and the
// cursor stays in the grid, on the cell the change handler leaves current;
// the arrows move the cursor; Tab and Shift+Tab move it to the next and
// previous cell, wrapping round, and never leave the grid; Ctrl+Tab and
// Ctrl+Shift+Tab commit the cell and move the focus to the window's next
// and previous control (ui::Window).
#include "platform/db/table.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

namespace ui {

// Rows of a dataset as a Qt model, following the dataset's signals.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return dataset_; }
    // The dataset when it is a table (the only kind that can be edited).
    db::Table* table() const { return qobject_cast<db::Table*>(dataset_.data()); }

    // A fixed column list; without one a table shows its field defs and a
    // query every field under its own name.
    void setColumns(const QList<db::FieldDef>& defs);
    // The columns shown, hidden ones included.
    const QList<db::FieldDef>& columns() const { return columns_; }
    int columnOf(const QString& field) const;
    // Re-reads the columns (after a table's field defs changed).
    void refreshColumns();

    void setReadOnly(bool on) { readOnly_ = on; }
    bool isReadOnly() const { return readOnly_; }

    // An amount the row makes from its fields: the product of the factors,
    // each percent counting as 1 + p/100 (a tax or a discount rate).
    struct Product {
        QStringList factors;
        QStringList percents = {};
    };
    // A cell of a number column takes only a number within db::kNumberLimit,
    // and every product the typed field is part of must stay within it too,
    // with the typed value in place. Anything else shows the message (its
    // %1 the typed text) and sets nothing.
    void setNumberCheck(const QString& message, const QList<Product>& products = {});
    const QString& numberMessage() const { return numberMessage_; }
    // True while the model passes on a change of the dataset's rows; the
    // view's own moves of its current cell then must not move the dataset.
    bool following() const { return following_ > 0; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The dataset's current row moved (or the rows were reset).
    void currentRowChanged(int row);

private:
    void onReset();
    void onRowChanged(int row);
    void onRowInserted(int row);
    void onRowRemoved(int row);
    void onCurrentChanged(int row);
    void computeColumns();
    int fieldOf(int column) const { return fields_.value(column, -1); }
    bool numberFits(const db::Table& t, int field, const QString& text) const;

    QPointer<db::Dataset> dataset_;
    QList<db::FieldDef> fixed_;
    QList<db::FieldDef> columns_;
    QVector<int> fields_;  // dataset field index per column, -1 when missing
    int rows_ = 0;
    int current_ = -1;
    bool readOnly_ = false;
    int following_ = 0;
    QString numberMessage_ = QStringLiteral("请输入数字");
    QList<Product> products_;
    bool refusing_ = false;  // the refusal's message is up; the editor commits again
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Binds the grid; null unbinds. The grid follows the dataset through
    // reopening and re-binding to another table name.
    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return model_->dataset(); }
    db::Table* table() const { return model_->table(); }
    DatasetModel* datasetModel() const { return model_; }

    // See DatasetModel::setNumberCheck.
    void setNumberCheck(const QString& message, const QList<DatasetModel::Product>& products = {})
    {
        model_->setNumberCheck(message, products);
    }

    // See DatasetModel::setColumns.
    void setColumns(const QList<db::FieldDef>& defs);
    // Applies the columns again: captions, widths, hidden columns.
    void refreshColumns();

    // A read-only grid takes no edits at all.
    void setReadOnly(bool on);
    bool isReadOnly() const { return model_->isReadOnly(); }

    // The field of the current column; empty when there is none.
    QString currentField() const;
    void setCurrentField(const QString& field);

signals:
    // A double click anywhere on the grid, after the clicked row became
    // current.
    void gridDoubleClicked();
    void cellClicked(int row, const QString& field);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The rows under the open editor are about to go (a reset, a removal).
    void rowsGoing(int first, int last);
    void followDataset();
    void applyColumns();
    void applyEditTriggers();

    DatasetModel* model_;
    QString shapeApplied_;  // the column list whose widths were last set
    bool syncing_ = false;
    QPointer<QWidget> released_;  // the editor the view let go with its rows
    int keptColumn_ = -1;         // the cursor's column across a reset
};

}  // namespace ui
