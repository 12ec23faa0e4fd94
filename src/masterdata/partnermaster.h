#pragma once
// The supplier and customer master windows: one partner at a time, added,
// corrected, deleted, exported and imported.
#include "partners.h"

class QLabel;

namespace masterdata {

class PartnerMaster : public PartnerRecord {
    Q_OBJECT
public:
    PartnerMaster(const PartnerKind& kind, QWidget* parent);

    QLabel* all_numLabel;
    QLabel* now_numLabel;
    QPushButton* seek_cxBitBtn;
    QPushButton* helpBitBtn;
    QPushButton* priorSpeedButton;  // the navigator's 上一条

    bool saveBitBtnClick() override;
    void seek_cxBitBtnClick();

protected:
    void activate() override;
    void startEmpty() override;
    void proposeNew() override;
    void rowShown() override;
    QString deleteRefusal() override;
    QStringList exchangeLines() override;
    QString importTitleMark() override { return kind_.importMark; }
    bool importLine(const QString& line) override;
    void afterImport() override;
    // Opens the kind's search window modally.
    virtual void showSearch() = 0;

private:
    bool used() const;
    void setLabels();
};

}  // namespace masterdata
