/*
 * Turns till data into finished text lines for the receipt and the day summary, without touching a
 * database or window. padBytes aligns the first two columns, while the last one runs free at the
 * right. The grand totals come from the caller and are not added up here, so they must agree with
 * the lines passed in.
 */
#include "show_lsprint.h"

#include "amounts.h"

#include "platform/db/value.h"
#include "platform/os/gbk.h"
#include "shell/rounding.h"

#include <algorithm>

namespace sales {

// With width 13 and least 2, a name of 4 Chinese characters takes 8 GBK bytes and gets 5 spaces.
// One of 7 characters takes 14 bytes, so the difference is -1 and least still keeps 2 spaces
// before the next column.
QString padBytes(const QString& text, int width, int least)
{
    return text + QString(std::max(least, width - os::gbkLength(text)), QLatin1Char(' '));
}

QStringList tillReceiptLines(const TillReceipt& r)
{
    QStringList out = {r.company + QStringLiteral("小票"),
                       QString(),
                       QStringLiteral("台号:") + r.register_ + QStringLiteral(" 收银:") + r.operatorName +
                           QStringLiteral(" 核价:") + r.operatorName,
                       r.dateTime + QStringLiteral(" No:") + r.number,
                       QString(19, QLatin1Char('=')),
                       QStringLiteral(" 品名       数量   合计")};
    // The rate is a percentage and the product goes to lineAmount undivided: 2 pieces at 10 with
    // rate 90 pass 1800.
    for (const TillLine& l : r.lines) {
        // The amount again from the line, not its stored wz_money.
        const double amount = helpers::lineAmount(static_cast<long double>(l.num) * l.price * l.rate);
        out << padBytes(l.name, 13, 2) + padBytes(db::floatText(l.num), 7, 1) + db::floatText(amount);
    }
    out << QString(20, QLatin1Char('-'))
        << QStringLiteral(" 总数量:") + db::floatText(r.totalNum) + QStringLiteral("   总金额:") + r.total + QStringLiteral("元")
        << QStringLiteral(" 实收:") + r.received + QStringLiteral("元   找款:") + r.change + QStringLiteral("元") << QString()
        << QStringLiteral("小票是退货唯一凭证请保留");
    return out;
}

QStringList daySummaryLines(const QString& company, const QString& date, const QList<SummaryGroup>& groups,
                            double totalNum, double totalMoney)
{
    QStringList out = {QString(), company + QStringLiteral("汇总"), date, QStringLiteral("商品类别   数量   金额")};
    for (const SummaryGroup& g : groups)
        out << padBytes(g.category, 13, 1) + padBytes(db::floatText(g.num), 6, 1) + db::floatText(g.money);
    out << QString(17, QLatin1Char('-'))
        << QStringLiteral(" 总数量:") + db::floatText(totalNum) + QStringLiteral("  ") + QStringLiteral("总金额:") +
               db::floatText(helpers::round4(totalMoney)) + QStringLiteral("元");
    return out;
}

}  // namespace sales
