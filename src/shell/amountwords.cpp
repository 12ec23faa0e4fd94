#include "amountwords.h"

#include <charconv>
#include <cmath>
#include <string>

namespace helpers {
namespace {

constexpr char16_t kDigits[] = u"零壹贰叁肆伍陆柒捌玖";
// Units of positions -2 (分) to 11; the mixed 百/佰, 千/仟, 十/拾 are the
// printed format, not slips.
constexpr char16_t kUnits[] = u"分角元拾百仟万拾佰千亿十佰千";
constexpr int kMaxIntegerDigits = 12;

}  // namespace

QString SmallTOBig(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e12)
        return {};

    // Round the shortest decimal text of the value, not its binary expansion,
    // so that an amount typed as 2.675 reads 2.68 as it would on paper.
    // Fixed notation of the smallest double runs to some 330 characters.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(amount), std::chars_format::fixed);
    if (res.ec != std::errc())
        return {};
    std::string text(buf, res.ptr);

    std::string whole = text;
    std::string fraction;
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        whole = text.substr(0, dot);
        fraction = text.substr(dot + 1);
    }
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    std::string digits = whole + fraction;  // whole cents
    if (roundUp) {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i];
    }
    if (int(digits.size()) - 2 > kMaxIntegerDigits)
        return {};

    QString words;
    if (amount < 0 && digits.find_first_not_of('0') != std::string::npos)
        words += u'负';
    int position = int(digits.size()) - 3;  // of the first digit; 0 is the yuan digit
    for (const char d : digits) {
        words += QChar(kDigits[d - '0']);
        words += QChar(kUnits[position + 2]);
        --position;
    }
    return words;
}

}  // namespace helpers
