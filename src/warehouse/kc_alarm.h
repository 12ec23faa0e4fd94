#pragma once
// The stock rows that reach their article's upper alarm point or fall to
// its lower one.
#include "documents/reportwindow.h"

class QLineEdit;

namespace warehouse {

class Tkc_alarmForm : public documents::ReportWindow {
    Q_OBJECT
public:
    explicit Tkc_alarmForm(QWidget* parent = nullptr);

    ui::ComboBox* storeBox;
    QLineEdit* nameEdit;
    ui::ComboBox* seek_typeBox;
    ui::ComboBox* num_typeBox;

    void storeBoxEnter();
    void seek_typeBoxEnter();
    void num_typeBoxEnter();

protected:
    bool checkInputs() override;
    void fill() override;
    void afterTally(bool ok) override;
    documents::ReportPrint printSpec() override;
    QStringList exportHeader() const override;
    QStringList exportFields(int row) const override;
};

extern Tkc_alarmForm* kc_alarmForm;

}  // namespace warehouse
