/*
 * Describes the purchase price history as data and hands it to the shared price window, which does
 * the work. The one description serves each window opened.
 */
#include "gfdm_price.h"

Tgfdm_priceForm* gfdm_priceForm = nullptr;

const documents::PriceKind& Tgfdm_priceForm::description()
{
    // A line priced 100 with tax_rate 13 and rate 90 comes to 100 * 1.13 * 90 / 100.0 = 101.7.
    static const documents::PriceKind kind{
        QStringLiteral("gfdm_price"),
        QStringLiteral("进货单价查询"),
        QStringLiteral("in_price"),
        QStringLiteral("in_all"),
        QStringLiteral("in_name"),
        // Price with tax, after the discount rate (none when 0 or empty).
        QStringLiteral("l.wz_price * (1 + coalesce(l.tax_rate, 0) / 100.0) * "
                       "(case when coalesce(l.rate, 0) = 0 then 100 else l.rate end) / 100.0"),
        QStringLiteral("gfdm"),
        QStringLiteral("gfdm"),
        QStringLiteral("供货单位"),
        QStringLiteral("gfmc"),
        QStringLiteral("selegfdmBitBtn"),
        QStringLiteral("Gfmc"),
    };
    return kind;
}

Tgfdm_priceForm::Tgfdm_priceForm(QWidget* parent) : PriceWindow(description(), parent) {}
