/*
 * Supplies PriceWindow with the tables, column names and price expression for sales; a price of 50
 * at rate 80 reads as 40.
 */
#include "xfdm_price.h"

Txfdm_priceForm* xfdm_priceForm = nullptr;

const documents::PriceKind& Txfdm_priceForm::description()
{
    // The values are matched to the fields of PriceKind by position, so their order matters.
    static const documents::PriceKind kind{
        QStringLiteral("xfdm_price"),
        QStringLiteral("销售单价查询"),
        QStringLiteral("show_price"),
        QStringLiteral("show_all"),
        QStringLiteral("show_name"),
        // The price after the line's discount; no discount reads as 100.
        QStringLiteral("coalesce(l.rate, 100) * l.wz_price / 100.0"),
        QStringLiteral("xfdm"),
        QStringLiteral("xfdm"),
        QStringLiteral("客户"),
        QStringLiteral("xfmc"),
        QStringLiteral("selexfdmBitBtn"),
        QStringLiteral("Xfmc"),
    };
    return kind;
}

Txfdm_priceForm::Txfdm_priceForm(QWidget* parent) : PriceWindow(description(), parent) {}
