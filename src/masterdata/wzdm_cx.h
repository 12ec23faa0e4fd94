#pragma once
// Article search from the article master: the matches of one text in a
// grid, one match in the boxes, corrected, saved or deleted there.
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QLineEdit>
#include <QPushButton>

class TWzdm_cxform : public ui::Window {
    Q_OBJECT
public:
    explicit TWzdm_cxform(QWidget* parent = nullptr);
    ~TWzdm_cxform() override;

    QLineEdit* findEdit;
    QPushButton* findBitBtn;
    ui::DataGrid* DBGrid1;
    db::Query* result;

    QLineEdit* wzdmEdit;
    QLineEdit* wzmcEdit;
    QLineEdit* shortEdit;
    QLineEdit* shapeEdit;
    QLineEdit* unitEdit;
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
    QLineEdit* rate_jgEdit;
    QLineEdit* produce_phEdit;
    QLineEdit* pf_showEdit;
    QLineEdit* hw_codeEdit;
    ui::ComboBox* units2Box;
    QLineEdit* num2Edit;

    QPushButton* firstBitBtn;
    QPushButton* priorBitBtn;
    QPushButton* nextBitBtn;
    QPushButton* lastBitBtn;
    QPushButton* saveBitBtn;
    QPushButton* addBitBtn;
    QPushButton* printBitBtn;
    QPushButton* deleteBitBtn;
    QPushButton* quitBitBtn;
    QPushButton* cancelBitBtn;

    void findBitBtnClick();
    bool saveBitBtnClick();
    void deleteBitBtnClick();
    void firstBitBtnClick();
    void priorBitBtnClick();
    void nextBitBtnClick();
    void lastBitBtnClick();

protected:
    void activate() override;
    // Esc presses 删除 while it is enabled, otherwise 取消.
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Box {
        QWidget* box;
        QString column;  // empty: shown blank, never stored
    };
    QLineEdit* edit(const QString& caption, const char* name, const QString& column);
    ui::ComboBox* combo(const QString& caption, const char* name, const QString& column);
    void blank();
    void showMatch();
    void setKeysReadOnly(bool on);
    // The stored code of the match shown; null when none is or it is gone.
    QVariant shownCode() const;

    QList<Box> boxes_;
    // Identity of the match in the boxes; -1 on the blank form, where 存盘
    // and 删除 have no article to act on.
    qint64 shownRow_ = -1;
    class QGridLayout* form_;
    bool mayChange_ = false;
};

extern TWzdm_cxform* Wzdm_cxform;
