#pragma once
// The partner pickers: the partners by full name, narrowed by a search text
// or a region; 确定 hands the current row's code back through code.txt.
#include "partners.h"

#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QLineEdit>
#include <QPushButton>

namespace masterdata {

class PartnerPicker : public ui::Window {
    Q_OBJECT
public:
    PartnerPicker(const PartnerKind& kind, QWidget* parent);
    ~PartnerPicker() override;

    QLineEdit* findEdit;
    ui::ComboBox* regionBox;
    ui::DataGrid* DBGrid1;
    QPushButton* okBitBtn;
    QPushButton* cancelBitBtn;
    QPushButton* addBitBtn;
    db::Query* list;

    // The code handed back by the last 确定 or quick add (empty: none).
    const QString& chosen() const { return chosen_; }

    void okBitBtnClick();
    void addBitBtnClick();

protected:
    void activate() override;
    // Shows the kind's quick-add window modally; Accepted when it saved.
    virtual int showQuickAdd() = 0;

private:
    void fill(const QString& condition, const QVariantList& values);

    const PartnerKind& kind_;
    QString chosen_;
};

}  // namespace masterdata
