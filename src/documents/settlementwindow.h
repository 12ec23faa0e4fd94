#pragma once
// Money paid to a supplier or received from a customer against the
// partner's open documents: the list of what is still open, the amounts of
// this payment, one stored row per document paid under one number, the
// day's payments and three prints. Supplier payments and customer receipts
// are this window driven by a SettlementKind.
#include "kind.h"
#include "printlayout.h"

#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace documents {

struct SettlementKind {
    QString key;               // rights key and table: in_fk, show_sk
    QString caption;
    QString listTemplate;      // in_fktemp
    QString linesTemplate;     // in1: the lines view
    // Columns of the stored table.
    QString dateColumn;        // fk_date
    QString moneyColumn;       // fk_money
    QString docColumn;         // in_code
    QString docDateColumn;     // in_date
    QString lxColumn;          // fk_lx
    QString sourceColumn;      // fk_source
    QString checkColumn;       // fk_check
    QString typeColumn;        // fk_type
    QString partnerTable;      // gfdm
    QString partnerColumn;     // gfdm
    QString partnerPrefix;     // gfmc: gfmcEdit
    // The partner's documents and returns.
    QString docTable;          // in_name
    QString docAmount;         // all_money
    QString docLines;          // in_all
    QStringList lineColumns;   // copied into the lines view
    QList<QPair<QString, QString>> lineGrid;  // column, caption
    QString returnTable;       // togf_name
    QString returnRef;         // in_code: the document a return names
    // Documents whose unpaid amount is 0: always out of the list, or listed
    // when the status box asks for them. Each kind states its choice.
    enum class Settled { AlwaysLeave, ListedWhenAsked };
    std::optional<Settled> settled;
    // What an empty partner box lists. Each kind states its choice.
    enum class EmptyPartner { Nothing, DocumentsWithoutPartner };
    std::optional<EmptyPartner> emptyPartner;
    QStringList statusItems;   // first: settled documents are left out
    // After a save: the header boxes reset to their defaults for the next
    // payment, or kept as they were. Each kind states its choice.
    enum class AfterSave { Unstated, ResetHeader, KeepHeader };
    AfterSave afterSave = AfterSave::Unstated;
    // Entering 经手人. Each kind states its choice.
    std::optional<PersonList> personList;
    QString lxItemsColumn;     // base.fk_type
    QString lxDefault;
    // Captions of the boxes.
    QString numberLabel, departmentLabel, partnerLabel, moneyLabel, typeLabel, sourceLabel, lxLabel, statusLabel,
        linesButton;
    QList<QPair<QString, QString>> listGrid;  // column, caption
    // Messages, in the order of the checks.
    QString departmentEmpty, personEmpty, numberEmpty, partnerEmpty, lxEmpty, typeEmpty, sourceEmpty, exists,
        checkEmpty, numberShort, numberNoDigits, amountWrong, noPayments;
    QList<PrintLayout> prints;
    // What closing a print's preview does: the window as it was, or the
    // opening again (new work tables, header defaults, the printed number,
    // today's payments). Each kind states its choice.
    std::optional<AfterPreview> afterPreview;
    // Printing while 存盘 is off under a number that is not stored (an
    // operator without the entry right): the list as it stands, or nothing.
    // Each kind states its choice.
    enum class PrintUnstored { Unstated, PrintsList, PrintsNothing };
    PrintUnstored printUnstored = PrintUnstored::Unstated;
    // The status line: the operator and today's date, or the footer text
    // before them. Each kind states its choice.
    enum class StatusLine { Unstated, OperatorAndDate, FooterFirst };
    StatusLine statusLine = StatusLine::Unstated;
    // What the prints show as the amount now of a row not paid now: nothing,
    // or 0 (written into the list before it prints). Each kind states its
    // choice.
    enum class UnpaidRowsPrint { Unstated, Blank, Zero };
    UnpaidRowsPrint unpaidRowsPrint = UnpaidRowsPrint::Unstated;
};

struct SettlementHeader {
    QString number;
    QDate date, inputDate;
    QString department, person, check, type, source, lx, remark, operatorName, partnerCode;
};

// The checks of a save, in order, with their messages; empty when it may
// be saved. The partner code is resolved by the caller (null: none or
// more than one partner of that name).
QStringList settlementChecks(db::Connection& conn, const SettlementKind& kind, const SettlementHeader& h,
                             const QString& partnerName, bool partnerResolved);
enum class SettlementStore { Stored, NumberTaken, Failed };
// Stores the list's rows whose amount now is not 0 under the number, in one
// save unit; nothing is stored when anything failed.
SettlementStore storeSettlement(db::Connection& conn, const SettlementKind& kind, const SettlementHeader& h,
                                const QString& listTable);
// Fills the list with the partner's open documents (set-based).
void buildOpenList(db::Connection& conn, const SettlementKind& kind, const QString& listTable,
                   const QString& partnerCode, bool includeSettled);
// The paid and unpaid amounts of the listed documents.
void computeUnpaid(db::Connection& conn, const SettlementKind& kind, const QString& listTable);
// The partner code of a full name: exactly one code, else null.
QString uniquePartnerCode(db::Connection& conn, const QString& partnerTable, const QString& name);

class SettlementWindow : public ui::Window {
    Q_OBJECT
public:
    explicit SettlementWindow(const SettlementKind& kind, QWidget* parent = nullptr);

    const SettlementKind& kind() const { return kind_; }
    QString listTable() const { return listTable_; }
    QString linesTable() const { return linesTable_; }
    report::Report* printing() const { return printing_; }
    SettlementHeader header() const;

    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* inputDateTimePicker;
    ui::ComboBox* departmentBox;
    QLineEdit* CodeEdit;
    QPushButton* findBitBtn;
    QLineEdit* partnerEdit;
    QPushButton* selegfdmBitBtn;
    ui::ComboBox* name1Box;
    QLineEdit* checkcodeEdit;
    ui::ComboBox* sfk_statusBox;
    ui::ComboBox* sfk_typeBox;
    ui::ComboBox* sfk_sourceBox;
    ui::ComboBox* sfk_lxBox;
    QLineEdit* ExplainEdit;
    QLineEdit* sfk_moneyEdit;
    ui::DataGrid* DBGrid1;
    db::Table* list;
    db::Table* lines;
    QPushButton *okBitBtn, *printBitBtn, *quitBitBtn;
    QPushButton *firstBitBtn, *priorSpeedButton, *nextBitBtn, *lastBitBtn, *appendBitBtn, *inBitBtn,
        *seek_cxBitBtn;
    QLabel* operatorLabel;
    QLabel* now_date;

    void editfirst();
    void partnerChange();          // rebuilds the list (gfdmChange / xfdmChange)
    void selectPartner();
    void sfk_moneyEditChange();
    void okBitBtnClick();
    bool cansave1();
    void findBitBtnClick();
    void load(const QString& number);
    void firstBitBtnClick();
    void priorSpeedButtonClick();
    void nextBitBtnClick();
    void lastBitBtnClick();
    void appendBitBtnClick();
    void DateTimePicker1Change();
    void departmentBoxChange();
    void inBitBtnClick();
    void printBitBtnClick();
    void print(const PrintLayout& layout);

protected:
    void activate() override;
    void closing() override;

private:
    void showList();
    void clearList();
    void readDay(const QDate& date);
    void reopenList();
    bool store();

    const SettlementKind& kind_;
    QString listTable_;
    // The number last printed, which a later opening shows again.
    QString remembered_;
    QString linesTable_;
    bool mayEdit_ = false;
    bool loaded_ = false;        // a stored payment was shown: typing no longer rebuilds
    // The number of the stored settlement the list shows; empty while it
    // shows a new one (or nothing). Prints of a stored one reach only it.
    QString shown_;
    QStringList day_;            // numbers of the day's rows, in order
    int dayPos_ = -1;
    report::Report* printing_ = nullptr;
};

}  // namespace documents
