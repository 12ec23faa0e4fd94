#pragma once
// The one-record windows: edit boxes bound to the fields of the current row,
// first / prior / next / last, 增加 / 存盘 / 删除 / 退出, and where a window
// has them a grid of the table, 导出数据 / 导入数据 and 刷新. Stored rows are
// only shown; 增加 types a new one and 存盘 inserts it after the window's
// checks. A window states its boxes, checks, messages and exchange format.
// A save or delete reaches only the row shown (by its row identity, never by
// what a key box holds) or a new row: never one the operator did not open.
#include "common.h"

#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QHash>
#include <QVariant>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace masterdata {

enum RecordPart {
    Navigation = 1,
    AddButton = 2,
    SaveButton = 4,
    DeleteButton = 8,
    Exchange = 16,
    RefreshButton = 32,  // the window connects it to its own refresh
    Grid = 64,
};

// How the navigator meets the ends of the table: the windows differ.
enum class NavigationEnds {
    // Only 上一条 and 下一条 tell an end; 第一条 and 最后一条 just go there,
    // and on an empty table every button only blanks the boxes.
    StepsTell,
    // 最后一条 at the last row tells it too; on an empty table 上一条,
    // 下一条 and 最后一条 tell their ends.
    LastTellsToo,
};

struct RecordSpec {
    QString caption{};
    std::optional<ui::CaptionSuffix> captionSuffix{};  // no default: each window states it
    QString rightsKey{};
    db::Table* table = nullptr;  // the data module's component
    QString keyColumn{};           // 删除 removes the rows whose column holds the key box's text
    int parts = Navigation | AddButton | SaveButton | DeleteButton;
    std::optional<NavigationEnds> navigationEnds{};  // no default: each window with the navigator states it
    QList<db::FieldDef> gridColumns{};
    QString note{};                // the hint line under the boxes
    int boxColumns = 2;          // label-and-box pairs per line
};

class RecordWindow : public ui::Window {
    Q_OBJECT
public:
    explicit RecordWindow(RecordSpec spec, QWidget* parent = nullptr);
    ~RecordWindow() override;

    QPushButton* firstBitBtn = nullptr;
    QPushButton* priorBitBtn = nullptr;
    QPushButton* nextBitBtn = nullptr;
    QPushButton* lastBitBtn = nullptr;
    QPushButton* addBitBtn = nullptr;
    QPushButton* saveBitBtn = nullptr;
    QPushButton* deleteBitBtn = nullptr;
    QPushButton* refreshBitBtn = nullptr;
    QPushButton* quitBitBtn = nullptr;
    QPushButton* out_dataBitBtn = nullptr;
    QPushButton* in_dataBitBtn = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    db::Table* table() const { return spec_.table; }
    bool mayChangeData() const { return mayChange_; }
    bool boxesReadOnly() const { return readOnly_; }

    void firstBitBtnClick();
    void priorBitBtnClick();
    void nextBitBtnClick();
    void lastBitBtnClick();
    void addBitBtnClick();
    // True when the row was stored.
    virtual bool saveBitBtnClick();
    void deleteBitBtnClick();
    void out_dataBitBtnClick();
    void in_dataBitBtnClick();

protected:
    // Boxes, in the order they are laid out; `field` binds the box to a
    // column of the table (empty: a box of the window's own).
    QLineEdit* addEdit(const QString& label, const char* name, const QString& field);
    ui::ComboBox* addCombo(const QString& label, const char* name, const QString& field);
    // The box whose text is the row's key: a stored key makes the window
    // read-only (the row is only shown), a new one writable.
    void lockWhenStored(QLineEdit* keyBox, const QString& column);

    void activate() override;
    void closing() override;
    // With no rows: by default a new row is started for one who may change.
    virtual void startEmpty();
    // After 增加 cleared the boxes: a proposal for the new row.
    virtual void proposeNew() {}
    // The checks of 存盘 in their order: every failure's message (each is
    // shown; nothing is stored when any failed).
    virtual QStringList checks() { return {}; }
    // The values stored for the bound fields (by default the boxes' texts).
    virtual QHash<QString, QVariant> valuesToStore();
    // 存盘 while a stored row is shown (not adding): by default the checks
    // and an insert, as for a new row. A blank form saves as a new row.
    virtual bool saveStored() { return saveNew(); }
    bool saveNew();
    // What a blank form shows in a bound box.
    virtual QString blankText(const QString& field) const { Q_UNUSED(field); return {}; }
    // After a row was shown in the boxes.
    virtual void rowShown() {}
    // The message that refuses deleting the row shown; empty: it may go.
    virtual QString deleteRefusal() { return {}; }
    // After 删除 removed the row (not after a cancel or a refusal).
    virtual void rowDeleted() {}
    // The exchange file: title and lines; import one line (false when it
    // could not be stored).
    virtual QStringList exchangeLines() { return {}; }
    virtual QString importTitleMark() { return {}; }
    virtual bool importLine(const QString&) { return true; }
    virtual void afterImport() {}

    // Fills the boxes from the current row (clears them without one).
    void showRow();
    // The same from another dataset's current row (a search result).
    void showRowOf(const db::Dataset& d);
    void clearBoxes();
    enum class Step { First, Prior, Next, Last };
    // Moves the dataset as the navigator's button does, with the window's
    // messages at the ends; true when a row is to be shown. An empty dataset
    // that only blanks the boxes has them blanked here.
    bool navigate(db::Dataset& d, Step step);
    virtual void setBoxesReadOnly(bool on);
    void setSaveEnabled(bool on);
    QString text(const QString& field) const;
    void reopen();
    // Inserts a row of the table from the values; false when it failed.
    bool insertRow(const QHash<QString, QVariant>& values);
    // The checks and the insert of the new row in one unit under the
    // table's key lock (see saveKeyed); nothing is shown.
    KeyedSave insertChecked();
    // Updates the row shown: the rows written (0 when it is gone or none is
    // shown), -1 when the statement failed.
    int updateShown(const QHash<QString, QVariant>& values);
    // The same, telling the operator when nothing was written: `failure`
    // when the statement failed, that the row is gone when it was deleted
    // meanwhile. True when the row was written.
    bool storeShown(const QHash<QString, QVariant>& values, const QString& failure);
    // A stored row shows in the boxes (not a blank form, not a new row).
    bool showsStored() const { return shownRow_ >= 0; }
    // Another row than the one shown has the column equal to the text: a key
    // typed into the box of a row stored without one.
    bool takenByAnother(const QString& column, const QString& text) const;
    // A column of the row shown as it is stored (the boxes may have been
    // typed into); null when no stored row is shown or it is gone.
    QVariant storedValue(const QString& column) const;
    // Between 增加 and the successful save of the new row.
    bool adding_ = false;
    QWidget* boxOf(const QString& field) const;
    QVBoxLayout* mainLayout() const { return layout_; }
    QHBoxLayout* buttonRow() const { return buttons_; }

    RecordSpec spec_;
    bool mayChange_ = false;

private:
    struct Binding {
        QString field;
        QWidget* box;
    };
    QPushButton* button(const QString& caption, const char* name);
    void place(const QString& label, QWidget* box);
    void keyChanged();
    void stepTo(Step step);

    QList<Binding> boxes_;
    QVBoxLayout* layout_;
    QGridLayout* form_;
    QHBoxLayout* buttons_;
    QLineEdit* keyBox_ = nullptr;
    QString keyColumn_;
    qint64 shownRow_ = -1;  // identity of the stored row in the boxes
    bool readOnly_ = false;
    bool following_ = false;
    int placed_ = 0;
};

// The text of a line edit or a combo box.
QString boxText(const QWidget* box);
void setBoxText(QWidget* box, const QString& text);

}  // namespace masterdata
