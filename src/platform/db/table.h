#pragma once
// A dataset on one named table ("#T" work tables included), in table order,
// with editing of the current row through the hidden row identity.
#include "dataset.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace db {

// How a grid shows a field.
struct FieldDef {
    QString name;
    QString label;        // column caption; the name when empty
    int displayWidth = 0; // characters; 0 for the default
    bool visible = true;
    bool readOnly = false;
};

enum class DatasetState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool caseInsensitive = true;
    bool partialKey = false;  // the field starts with the value
};

class Table : public Dataset {
    Q_OBJECT
public:
    explicit Table(Connection* c = nullptr, const QString& tableName = QString(), QObject* parent = nullptr);

    void setTableName(const QString& name);
    const QString& tableName() const { return table_; }
    // Opens on the table's rows in table order, on the first. Throws Error.
    void open();
    void close() override;
    // Reads the rows again, staying on the same row where it still exists
    // (a pending edit is posted, a new row left blank is dropped).
    void refresh();
    // Re-binds after the caller changed the table by SQL (a change handler
    // writing a line): the pending edit is dropped, not posted, since the
    // statement already wrote it, and the cursor stays on the same row
    // position.
    void discardEditsAndReopen();

    DatasetState state() const { return state_; }
    bool editing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }

    void edit();
    // A new row at the end / before the current row.
    void append();
    void insert();
    // Writes the pending row. Values are converted by column type, so a
    // failing conversion throws Error and the row stays in edit. A stored
    // row deleted meanwhile is not written: it leaves the dataset and
    // RowGone is thrown.
    void post();
    // True while the current row is new and nothing was typed into it: moving
    // off it, refreshing or closing drops it instead of storing it.
    bool blankNewRow() const { return state_ == DatasetState::Insert && modified_.isEmpty(); }
    // Ends a pending edit as moving off the row does: a row typed into is
    // posted (throws Error when refused, the row staying in edit), a blank
    // new row is dropped.
    void settle();
    void cancel();
    // Deletes the current row, unless the before-delete hook refuses. One
    // deleted meanwhile leaves the dataset and RowGone is thrown.
    void remove();

    // Sets a field of the current row (entering edit when browsing) and runs
    // the field's change handler.
    void setField(const QString& name, const QVariant& value);
    void setField(int index, const QVariant& value);

    // The first row in table order whose fields match: one statement.
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions opts = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions opts = {})
    {
        return locate(QStringList{field}, QVariantList{value}, opts);
    }

    // Fixed field list: the fields a grid shows, in this order, with labels.
    // Without one every field shows under its own name.
    void setFieldDefs(const QList<FieldDef>& defs) { fieldDefs_ = defs; }
    QList<FieldDef> fieldDefs() const;
    FieldDef* fieldDef(const QString& name);

    using ChangeHandler = std::function<void(Table&)>;
    void onFieldChange(const QString& field, ChangeHandler handler);
    // Returns false to stop the delete; the row stays.
    using BeforeDelete = std::function<bool(Table&)>;
    void setBeforeDelete(BeforeDelete hook) { beforeDelete_ = std::move(hook); }

protected:
    void beforeScroll() override;
    const QVector<QVariant>& currentValues() const override;
    Page fetchBeside(qint64 rid, Edge edge, int limit) const override;
    Page fetchHead(int limit) const override;
    Page fetchTail(int limit) const override;
    Page fetchAt(qint64 offset, int limit) const override;
    qint64 countAll() const override;
    qint64 countBefore(qint64 rid) const override;

private:
    void load();
    // The window from the row with that identity on, the cursor on it.
    bool openAtRow(qint64 rid, int rows);
    void settleAfterRemoval(int at);
    // Takes the current row out of the rows held (it is no longer stored).
    void dropCurrent();
    Page select(const QString& tail, const QVariantList& values, bool reversed = false) const;
    QString target() const;
    void requireWritable() const;
    void settleBeforeNewRow();
    void newRow(int at);

    QString table_;
    DatasetState state_ = DatasetState::Inactive;
    bool readOnly_ = false;
    QVector<QVariant> buffer_;
    QSet<int> modified_;
    QList<FieldDef> fieldDefs_;
    QHash<QString, ChangeHandler> handlers_;
    QSet<QString> running_;
    BeforeDelete beforeDelete_;
};

}  // namespace db
