#pragma once
// The article picker every document window opens: articles page by page with
// their stock in the caller's warehouse (code1.txt), filtered by category or
// search text; the ticked codes go back through code.txt.
#include "pickerwindow.h"

#include "platform/ui/controls.h"

#include <QLineEdit>

class TwzdmselForm3 : public masterdata::PickerWindow {
    Q_OBJECT
public:
    explicit TwzdmselForm3(QWidget* parent = nullptr);
    ~TwzdmselForm3() override;

    ui::ComboBox* wzdmlBox;
    QLineEdit* findEdit;

    void addBitBtnClick() override;

protected:
    void activate() override;
    QList<QStringList> extraTexts(const QStringList& codes) override;
};

extern TwzdmselForm3* wzdmselForm3;
