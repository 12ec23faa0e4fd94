#pragma once
// The stocktake window: quantities found over (盘赢) or under (盘亏) the
// book stock of a warehouse, at a cost price.
#include "typedform.h"

namespace warehouse {
inline const QString kGain = QStringLiteral("盘赢");
inline const QString kLoss = QStringLiteral("盘亏");
const documents::Kind& checkKind(const QString& type);
}  // namespace warehouse

class TcheckForm : public warehouse::TypedForm {
    Q_OBJECT
public:
    explicit TcheckForm(QWidget* parent = nullptr);

    QRadioButton*& check_winButton = firstButton;
    QRadioButton*& check_lossButton = secondButton;
    db::Table*& checkADOTable = lines;
    QLineEdit*& all_moneyEdit = All_MoneyEdit;
    QLineEdit* All_numEdit;

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
    void showTotal(double total) override;
    // The quantity total reads "0" with the header emptied.
    void editfirst() override;
    // A stored stocktake's lines are read-only in the grid.
    void stateApplied(State s) override;
    void printValues(QHash<QString, QString>& values) const override;
    // The money of a line is price x quantity where the grid, the loading
    // and the print set it; the line dialog's rounded money stays.
    void lineChanged(const QString& field) override;
    void headerShown(const db::Query* header) override;
    bool saveBeforePrint(const documents::PrintSave& route) override;
    // Today's first stocktake of the kind.
    void kindChosen() override;
};

extern TcheckForm* checkForm;
