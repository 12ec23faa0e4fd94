#pragma once
// Per article, what every kind of document moved over all dates, and the
// balance that results; for all warehouses or one.
#include "documents/reportwindow.h"

class QLabel;
class QLineEdit;

namespace warehouse {

class Tkc_mxForm : public documents::ReportWindow {
    Q_OBJECT
public:
    explicit Tkc_mxForm(QWidget* parent = nullptr);

    ui::ComboBox* storeBox;
    QLineEdit* nameEdit;
    ui::ComboBox* seleBox;
    QPushButton* out_dateBitBtn;
    QLabel* WaitPanel;

    void storeBoxEnter();
    void seleBoxEnter();

    // The per-article movement sums of every line table, for all warehouses
    // (an empty warehouse) or one: columns code1 and the movement columns,
    // NULL where no line fed one. The stock verification rebuilds the
    // running stock from the same sums.
    static QString movementSql(const QString& store, QVariantList& values);
    // The balance of a row of those sums (unrounded).
    static QString balanceSql(const QString& alias);

protected:
    void setDefaults() override;
    void fill() override;
    documents::ReportPrint printSpec() override;
    QStringList exportHeader() const override;
    QStringList exportFields(int row) const override;
};

extern Tkc_mxForm* kc_mxForm;

}  // namespace warehouse
