#pragma once
// Suppliers and customers: one design, the differences as data, and the
// record form both kinds of window share.
#include "recordwindow.h"

namespace masterdata {

// Enter in the search window's search box.
enum class SearchBoxEnter {
    AgainWhileFound,  // searches only while the last search found rows
    Always,
};
// A key pressed in the search window's grid.
enum class SearchGridKey {
    ShowsRow,              // any key shows the grid's current row in the boxes
    EnterSearchesAgain,    // Enter searches again while rows were found; no other key does anything
};

struct PartnerKind {
    QString table;          // gfdm / xfdm, also the rights key
    QString masterCaption;
    QString totalCaption;   // the count label
    QString pickerCaption;
    QString addCaption;
    QString usedTable;      // a partner named there is not deleted
    QString usedColumn;
    bool member = false;    // the customers' card fields
    QStringList exchangeColumns;
    QString exchangeHeader;
    QString importMark;
    QString bankCaption1, accountCaption1;
    // No default: each kind states them.
    std::optional<SearchBoxEnter> searchBoxEnter{};
    std::optional<SearchGridKey> searchGridKey{};

    static const PartnerKind& supplier();
    static const PartnerKind& customer();
};

// The boxes of a partner, bound to its columns.
class PartnerRecord : public RecordWindow {
    Q_OBJECT
public:
    PartnerRecord(const PartnerKind& kind, RecordSpec spec, bool secondBank, QWidget* parent);

    const PartnerKind& kind() const { return kind_; }

    QLineEdit* codeEdit;
    QLineEdit* unitnameEdit;
    QLineEdit* shortEdit;
    QLineEdit* nameEdit;
    ui::ComboBox* regionBox;
    QLineEdit* TelEdit;
    QLineEdit* MobilEdit;
    QLineEdit* faxEdit;
    QLineEdit* emailEdit;
    QLineEdit* unitnetEdit;
    QLineEdit* taxcodeEdit;
    QLineEdit* banknameEdit;
    QLineEdit* bankcodeEdit;
    QLineEdit* qqEdit;
    QLineEdit* bankname2Edit = nullptr;
    QLineEdit* bankcode2Edit = nullptr;
    QLineEdit* postEdit;
    QLineEdit* addressEdit;
    QLineEdit* remarkEdit;
    QLineEdit* cardEdit = nullptr;
    QLineEdit* card_rateEdit = nullptr;

protected:
    QString blankText(const QString& field) const override;
    void rowShown() override;
    void setBoxesReadOnly(bool on) override;
    QHash<QString, QVariant> valuesToStore() override;
    // A row of the table whose column equals the text, both upper-cased.
    bool takenUpper(const QString& column, const QString& text) const;
    void setInputMethods();

    const PartnerKind& kind_;
};

}  // namespace masterdata
