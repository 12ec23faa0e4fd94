#pragma once
// The cash sale's line dialog: the sales line dialog without the price mode;
// a 金额 that is no number counts as 0 without a message; the tax is
// written rounded to cents.
#include "show_in.h"

class Tshow_xk_inForm : public Tshow_inForm {
    Q_OBJECT
public:
    explicit Tshow_xk_inForm(documents::LineHost& host, QWidget* parent = nullptr);

protected:
    QString written(const QString& column, const QString& text) const override;
};
