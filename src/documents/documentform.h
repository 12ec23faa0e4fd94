#pragma once
// The document window shared by every two-table document kind: header
// boxes, the lines in a private work table shown in the grid, the day's list
// and its navigation, numbering, the line-entry paths, save, delete, print
// and line exchange files. A kind's window states only its differences: its
// Kind (data) and the few hooks below.
#include "kind.h"
#include "linedialog.h"

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QDate>
#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace documents {

class DocumentForm : public ui::Window, public LineHost {
    Q_OBJECT
public:
    explicit DocumentForm(const Kind& kind, QWidget* parent = nullptr);
    ~DocumentForm() override;

    const Kind& kind() const { return *kind_; }
    // Switches between kinds sharing the window and its tables (their
    // lineType tells their documents apart); the caller shows the day again.
    void setKind(const Kind& kind);
    // The private work table of the lines ("#T" + number).
    QString workTable() const override { return workTable_; }
    // The document on screen as the save takes it.
    Document document() const;
    // The report being previewed, while its preview is open.
    report::Report* printing() const { return printing_; }
    // The operator holds the entry right on the kind.
    bool mayEdit() const { return mayEdit_; }
    // The operator may have the button enabled: he holds the entry right, or
    // the kind does not put the button under it.
    bool mayUse(EditButton button) const;

    // Header.
    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* inputDateTimePicker;
    QLineEdit* CodeEdit;
    ui::ComboBox* departmentBox;
    ui::ComboBox* name1Box;
    ui::ComboBox* storeBox;
    QLineEdit* partnerEdit;       // the partner's full name, set by the picker
    QPushButton* partnerButton;   // 选择
    ui::ComboBox* orderBox;       // import from an order; null when the kind has none
    QLineEdit* ExplainEdit;
    QLineEdit* All_MoneyEdit;
    QLineEdit* txm_codeEdit;
    QWidget* statusPanel;  // the status line: credit text, operator, date
    QLabel* soft_label;    // the footer credit text
    QLabel* operatorLabel;
    QLabel* now_date;
    // Lines.
    ui::DataGrid* DBGrid1;
    db::Table* lines;             // the grid's component on the work table
    db::Query* seekADOQuery;      // the day's document numbers
    // Buttons.
    QPushButton *okBitBtn, *addBitBtn, *writeBitBtn, *deleteBitBtn, *refreshBitBtn, *printBitBtn, *quitBitBtn;
    QPushButton *firstBitBtn, *priorSpeedButton, *nextBitBtn, *lastBitBtn, *appendBitBtn, *deleteBitBtn1;
    QPushButton *seek_cxBitBtn, *findBitBtn, *out_dataBitBtn, *in_dataBitBtn, *in_bomBitBtn, *helpBitBtn;

    // Opening and loading.
    virtual void editfirst();
    // The totals to "0" (and a kind's own boxes of a new document emptied).
    virtual void editfirst1();
    // Listing a day: both date boxes to today (a kind adds its own steps).
    virtual void Forminit();
    void refreshLines();
    void daytoalldbfirst(const QDate& date);
    bool find_date(const QDate& date);
    void load(const QString& number);
    void insertBlankLine(const QString& number);

    // Navigation.
    void firstBitBtnClick();
    void priorSpeedButtonClick();
    void nextBitBtnClick();
    void lastBitBtnClick();
    virtual void findBitBtnClick();
    virtual void appendBitBtnClick();
    void refreshBitBtnClick();
    virtual void DateTimePicker1Change();

    // Header.
    void departmentBoxEnter();
    void departmentBoxChange();
    void name1BoxEnter();
    // Fills a person box's list as the kind states (the department box's employees).
    void listEmployees(ui::ComboBox* box);
    void storeBoxEnter();
    void storeBoxChange();
    void selectPartner();

    // Lines.
    void DBGrid1DblClick();
    void txm_codeEditChange();
    void codeTyped();
    void addBitBtnClick();
    void deleteBitBtnClick();
    // The grid's own deletion of its current line (Ctrl+Del).
    void gridDeleteLine();
    void writeBitBtnClick();
    void in_bomBitBtnClick();
    void orderBoxEnter();
    void orderBoxChange();
    void in_dataBitBtnClick();
    void out_dataBitBtnClick();
    // The amounts of every line and the total into the total box.
    void All_money11();

    // Save, delete, print.
    virtual void okBitBtnClick();
    // The save pipeline on the document on screen, its messages shown;
    // true when it was stored. printStock: the stock test of the print entry
    // storing it (none: 存盘). result, when given, receives the pipeline's
    // outcome (untouched when the window refused before it).
    bool saveDocument(std::optional<StockTest> printStock = std::nullopt, SaveResult* result = nullptr);
    void deleteBitBtn1Click();
    // 删除本单 of a kind that never deletes a stored document: the document
    // on screen is dropped and the kind's choice shown instead.
    void discard();
    virtual void printBitBtnClick();
    void print(const PrintLayout& layout);

    // The line dialog's host interface.
    QString number() const override;
    qint64 currentLineId() const override;
    void deleteLine(qint64 rowId) override;
    void recomputeLines() override { All_money11(); }
    QString store() const override;

protected:
    enum class State { New, Saved, NotFound };
    void activate() override;
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Kind differences.
    virtual void fillArticle(const QString& code);
    // True while fillArticle fills a line chosen in the article picker
    // (rather than scanned or typed).
    bool fillingFromPicker() const { return picking_; }
    // A line's quantity, price or rate was edited in the grid: posted, the
    // edited value written to every line of the article when the kind says
    // so, then lineChanged.
    void lineEdited(const QString& field);
    // A line's quantity, price or rate was edited (and posted): by default
    // the line's values reach the article's other lines when the kind says
    // so, then the amounts and the total are recomputed.
    virtual void lineChanged(const QString& field);
    // A scan put the article on a line (with quantity 1 when the kind's scan
    // gives one).
    virtual void lineScanned(const QString& code) { Q_UNUSED(code) }
    // 增加商品 added a blank line.
    virtual void lineAdded() {}
    // The opening goes on past the caption and the status line only when
    // this holds (a kind may need its master lists filled in first).
    virtual bool readyToSetUp() { return true; }
    // Shows the totals after a recomputation.
    virtual void showTotal(double total);
    virtual std::unique_ptr<QDialog> createLineDialog() { return nullptr; }
    // The warehouse whose stock the article picker shows.
    virtual QString pickerStore() const;
    // After a save by 存盘 with a number: the day again, its last document
    // shown, the next number proposed.
    virtual void afterSave();
    // A stored document was shown (its header read) or none was found.
    virtual void headerShown(const db::Query* header) { Q_UNUSED(header) }
    // Number of the stored document of the kind on screen; empty for a new
    // one. Set only by loading it or by storing the document on screen.
    QString loadedNumber() const { return loaded_; }
    // The document on screen was stored under the number, as `mark`.
    void storedAs(const QString& number, const StoredMark& mark)
    {
        loaded_ = number;
        loadedMark_ = mark;
    }
    // Extra texts for the prints ({key} marks) besides the header row, the
    // own company and the boxes.
    virtual void printValues(QHash<QString, QString>& values) const { Q_UNUSED(values) }
    // Before a print of a document not yet stored (存盘 enabled): stores it
    // as the entry says; false ends the print.
    virtual bool saveBeforePrint(const PrintSave& route);
    // After the buttons were set for a state: a kind's own rules on them.
    virtual void stateApplied(State s) { Q_UNUSED(s) }
    // Writes the current line's values of these fields to every line of
    // the same article.
    void spreadOverArticle(const QStringList& fields);
    // Writes the line's quantity, price, rates and amounts to every other
    // line of its article.
    void spreadLine(qint64 rowId);
    // Every stored line's all_money from quantity, price and tax rate,
    // unrounded, as the server computes it; an empty rate counts as 0. An
    // operator who may only look writes nothing.
    void updateStoredAllMoney();
    // Header boxes bound to header columns (Source::Control).
    void bindControl(const QString& column, QWidget* control);
    QGridLayout* headerLayout() const { return headerGrid_; }
    QVBoxLayout* sideLayout() const { return side_; }
    QPushButton* sideButton(const QString& caption, const QString& name);

    void setState(State s);
    State state() const { return state_; }

    // Lines were copied in from an order or another document: the total
    // box takes typing when the kind says so.
    void importedTotal();
    // Empties the work table and reopens the grid.
    void clearWork();
    // Hides a header box together with its caption.
    void hideBox(QWidget* box);

private:
    QList<std::pair<EditButton, QPushButton*>> editButtons() const;
    // Shows the entry's refusal of an empty print; true when it refused.
    bool emptyRefused(const PrintLayout& layout);
    QString controlText(const QString& column) const;
    void setControlText(const QString& column, const QString& text);
    bool onDocument(const QString& code) const;
    void putCodes(const QStringList& codes, bool fromBom);
    // Puts the article into the line (a new one when it is -1 or gone),
    // with the number, or without touching the line's number when null.
    void putCode(const QString& code, qint64 rowId, const std::optional<QString>& number);
    void showSavedHeader(const QString& number);
    // Loading a number takes only the lines and header of the window's kind.
    bool ownKindOnly() const;
    void goToList(int row);

    const Kind* kind_;
    QString workTable_;
    bool mayEdit_ = false;
    bool codeEntry_ = true;
    State state_ = State::New;
    QString loaded_;
    StoredMark loadedMark_;  // the stored document loaded_ as it was read
    QString lastShown_;  // the stored document whose header was shown last
    bool picking_ = false;
    report::Report* printing_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QGridLayout* headerGrid_ = nullptr;
    QVBoxLayout* side_ = nullptr;
};

}  // namespace documents
