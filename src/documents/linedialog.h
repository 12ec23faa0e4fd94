#pragma once
// The line dialog shared by the document kinds: edits the current line of
// the window's work table, or adds lines one at a time, through plain boxes.
// A kind's dialog states its boxes (as data) and its computation.
#include "platform/ui/window.h"

#include <QHash>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;

namespace documents {

// What the dialog needs from its document window.
class LineHost {
public:
    virtual ~LineHost() = default;
    virtual QString workTable() const = 0;
    virtual QString number() const = 0;
    // Row identity of the grid's current line; -1 when there is none.
    virtual qint64 currentLineId() const = 0;
    virtual void deleteLine(qint64 rowId) = 0;
    virtual void recomputeLines() = 0;
    virtual QString store() const = 0;
};

struct LineBox {
    enum Role { Code, Filled, Number, Computed, Remark };
    QString name;     // control name
    QString label;
    QString column;   // work-table column; empty: not written
    Role role;
    QString master = QString();  // article master column that fills it
};

// Where 存盘 writes the boxes; each dialog states it.
enum class LineTarget {
    // Into the line the dialog opened on, a blank one included (it keeps
    // its place), or the line 增加 began, appended when first written.
    InPlace,
    // A line with an article is removed and the boxes inserted at the end;
    // opened on a blank line (or after 增加) a new line is inserted and the
    // blank one stays. Once a new line is stored the dialog goes on adding
    // (AtTheEnd) or works on the line it has just stored (AtTheEndFollows).
    AtTheEnd,
    AtTheEndFollows,
};

// 存盘 refused because the article is already on the document: the
// window's totals are recomputed all the same, or left as they are.
enum class RefusedStore { Recomputes, LeavesTotals };

// The boxes every line dialog starts with: the article code and what the
// article master fills from it (name, 规格, unit).
QList<LineBox> articleBoxes();

class LineDialog : public ui::Window {
    Q_OBJECT
public:
    LineDialog(LineHost& host, const QString& caption, const QList<LineBox>& boxes, LineTarget target,
               RefusedStore refused, QWidget* parent = nullptr);

    QLineEdit* box(const QString& name) const { return boxes_.value(name); }
    LineTarget target() const { return target_; }
    // The boxes were filled from the line the dialog opened on.
    bool lineShown() const { return shown_; }

    QPushButton* seek_cxBitBtn;
    QPushButton* okBitBtn;
    QPushButton* addBitBtn;
    QPushButton* deleteBitBtn;
    QPushButton* quitBitBtn;

    void first();
    void wz_codeEditChange();
    void seek_cxBitBtnClick();
    void okBitBtnClick();
    void addBitBtnClick();
    void deleteBitBtnClick();

    // Remark longer than this many bytes shows the message (text kept).
    int remarkLimit = 30;
    QString remarkTooLong = QStringLiteral("备注不能超过30个字符或15个字");
    QString duplicate = QStringLiteral("商品重复,不能存盘");

protected:
    void activate() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The computed boxes from the number boxes.
    virtual void cacu1() = 0;
    // A number box's value: 0 when empty or no number.
    double value(const QString& name) const;
    void show(const QString& name, double v);
    // A number box was edited (or Enter pressed in it): by default the box
    // itself is tested, "请输入数字" for a text that is no number, else cacu1.
    virtual void numberChanged(QLineEdit* box, bool enter);
    // The text 存盘 writes into a line column from its box; by default the
    // box's text unchanged.
    virtual QString written(const QString& column, const QString& text) const;
    // Set while a reset writes the boxes: a dialog whose boxes react to
    // every write runs none of its reactions then.
    bool resetting_ = false;

private:
    bool inserttoin();
    void storeInPlace();
    // The line columns and their values from the boxes, number first.
    void lineValues(QStringList& columns, QVariantList& values, QString& code, QString& quantity) const;
    bool isDuplicate(const QString& code);
    void refusedStore();
    LineHost& host_;
    QList<LineBox> defs_;
    QHash<QString, QLineEdit*> boxes_;
    QList<QLineEdit*> order_;  // keyboard order of the editable boxes
    const LineTarget target_;
    const RefusedStore refused_;
    qint64 editing_ = -1;  // the target line; -1: a new one
    bool shown_ = false;
};

}  // namespace documents
