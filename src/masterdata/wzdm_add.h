#pragma once
// Quick add from the article picker: one new article, whose code is handed
// back through code.txt as if it had been picked.
#include "recordwindow.h"

class QLabel;

class TWzdm_addform : public masterdata::RecordWindow {
    Q_OBJECT
public:
    explicit TWzdm_addform(QWidget* parent = nullptr);

    QLineEdit* wzdmEdit;
    QLineEdit* wzmcEdit;
    QLineEdit* shortEdit;
    QLineEdit* shapeEdit;
    QLineEdit* addressEdit;
    QLineEdit* priceEdit;
    QLineEdit* showEdit;
    QLineEdit* alarm_pointEdit;
    QLineEdit* rate_showEdit;
    QLineEdit* rate_inEdit;
    QLineEdit* informationEdit;
    QLineEdit* commentEdit;
    ui::ComboBox* wzdmlBox;
    QLineEdit* txm_codeedit;
    QLineEdit* pz_codeEdit;
    QLineEdit* drugEdit;
    QLineEdit* trademarkEdit;
    QLineEdit* termEdit;
    QLineEdit* productionEdit;
    QLineEdit* Alarm_point_hightEdit;
    ui::ComboBox* unitsBox;
    ui::ComboBox* units2Box;
    QLineEdit* num2Edit;
    QLabel* countLabel;
    QPushButton* cancelBitBtn;

    // Stores the article, writes code.txt and closes; a refused check or a
    // failed insert keeps the window open.
    bool saveBitBtnClick() override;

protected:
    void activate() override;
    QString blankText(const QString& field) const override;
    QStringList checks() override;
    QHash<QString, QVariant> valuesToStore() override;
};

extern TWzdm_addform* Wzdm_addform;
