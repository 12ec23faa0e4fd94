/*
 * Declares a record window that plugs into masterdata::RecordWindow through overridden virtual
 * functions, which cover showing a row, checking and storing it, refusing a deletion, and turning
 * articles into exchange lines and back. The boxes are public members, so other code can read or
 * fill them directly.
 */
#pragma once
// The article master: one article at a time; new articles after 增加 pass
// the checks, stored ones are corrected in place.
#include "recordwindow.h"

class QLabel;

class TWzdmform : public masterdata::RecordWindow {
    Q_OBJECT
public:
    explicit TWzdmform(QWidget* parent = nullptr);

    // None of these pointers has an initialiser, so the constructor has to set each one before an
    // override or an outside caller uses it.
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
    QLineEdit* trademarkEdit;
    QLineEdit* Alarm_point_hightEdit;
    QLineEdit* rate_jgEdit;
    ui::ComboBox* unitsBox;
    QLineEdit* hw_codeEdit;
    ui::ComboBox* units2Box;
    QLineEdit* num2Edit;
    QLineEdit* tax_rate_showEdit;

    QLabel* countLabel;
    QLabel* positionLabel;
    QPushButton* cancelBitBtn;
    QPushButton* findBitBtn;
    QPushButton* helpBitBtn;
    QPushButton* printBitBtn;

    // Reads a flag this class does not declare itself: adding_ is inherited state, shared with the
    // base.
    bool adding() const { return adding_; }
    void findBitBtnClick();
    void printBitBtnClick();

    // The exchange file's titles, in their order.
    static const QStringList& exchangeTitles();

protected:
    void activate() override;
    // Esc presses 删除 while it is enabled, otherwise 取消.
    void keyPressEvent(QKeyEvent* e) override;
    QString blankText(const QString& field) const override;
    void rowShown() override;
    void rowDeleted() override;
    void setBoxesReadOnly(bool on) override;
    QStringList checks() override;
    bool saveStored() override;
    QHash<QString, QVariant> valuesToStore() override;
    QString deleteRefusal() override;
    QStringList exchangeLines() override;
    QString importTitleMark() override { return QStringLiteral("商品名称"); }
    bool importLine(const QString& line) override;
    void afterImport() override;

private:
    QStringList numberChecks(bool emptyIsZero) const;
    void setLabels(const QString& countCaption = QStringLiteral("产品目录总数："));
};

// Only declared here; the one definition belongs in a source file.
extern TWzdmform* Wzdmform;
