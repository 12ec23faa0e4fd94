#pragma once
// Quick add of a partner from its picker: the new code goes back through
// code.txt. A refused check keeps the window open; 退出 hands nothing over.
#include "partners.h"

namespace masterdata {

class PartnerQuickAdd : public PartnerRecord {
    Q_OBJECT
public:
    PartnerQuickAdd(const PartnerKind& kind, QWidget* parent);

    bool saveBitBtnClick() override;

protected:
    void activate() override;
    QStringList checks() override;
};

}  // namespace masterdata
