#pragma once
// The partner search windows: partners found by a piece of text, one shown
// in the boxes and corrected there.
#include "partners.h"

#include "platform/db/query.h"

namespace masterdata {

class PartnerSearch : public PartnerRecord {
    Q_OBJECT
public:
    PartnerSearch(const PartnerKind& kind, QWidget* parent);
    ~PartnerSearch() override;

    QLineEdit* findEdit;
    QPushButton* findBitBtn;
    QPushButton* okBitBtn;
    QPushButton* priorSpeedButton;
    db::Query* result;

    void findBitBtnClick();
    bool saveBitBtnClick() override;
    void moveInResult(int step);  // -2 first, -1 prior, 1 next, 2 last

protected:
    void activate() override;
    void rowShown() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setButtons();
    bool found() const { return result->active() && !result->isEmpty(); }
    // While a key the grid handles moves its row without showing it.
    bool keyMove_ = false;
};

}  // namespace masterdata
