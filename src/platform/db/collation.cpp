#include "collation.h"

#include "error.h"
#include "platform/os/gbk.h"

#include <QSqlDriver>
#include <QVariant>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace db {
namespace {

// Decodes one UTF-8 character; advances p.
uint32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && p < end)
        cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

// The sort key of one character: folded ASCII below 0x80, GBK codes above,
// characters GBK lacks after all of them. `foldAll` folds the case of every
// letter first (full-width Latin, Greek, Cyrillic), as PostgreSQL's citext
// does; without it only ASCII case is folded (the collation of catalogs made
// before, kept until their tables are remade).
uint32_t sortKey(uint32_t cp, bool foldAll)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    if (foldAll)
        cp = QChar::toLower(char32_t(cp));
    if (cp < 0x10000) {
        const uint16_t g = os::gbkCode(char16_t(cp));
        if (g >= 0x100)
            return g;
    }
    return 0x10000 + cp;
}

int compareUtf8(int na, const void* va, int nb, const void* vb, bool foldAll = true)
{
    auto a = static_cast<const unsigned char*>(va);
    auto b = static_cast<const unsigned char*>(vb);
    const unsigned char* ea = a + na;
    const unsigned char* eb = b + nb;
    // Equal bytes are equal characters: skip the common prefix (codes share
    // long ones) and decode from the start of the first character that
    // differs.
    const int common = std::min(na, nb);
    int i = 0;
    while (i < common && a[i] == b[i])
        ++i;
    if (i == na && i == nb)
        return 0;
    const unsigned char* rest = i < na ? a : b;
    while (i > 0 && (rest[i] & 0xC0) == 0x80)
        --i;
    a += i;
    b += i;
    while (a < ea && b < eb) {
        const uint32_t ka = sortKey(nextCodePoint(a, ea), foldAll);
        const uint32_t kb = sortKey(nextCodePoint(b, eb), foldAll);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    if (a < ea)
        return 1;
    if (b < eb)
        return -1;
    return 0;
}

int sqliteCompare(void*, int na, const void* a, int nb, const void* b) { return compareUtf8(na, a, nb, b); }
int sqliteCompareAscii(void*, int na, const void* a, int nb, const void* b) { return compareUtf8(na, a, nb, b, false); }

// A character upper() leaves as it is: no lower-case or title-case letter
// (those whose upper case is longer, as ß, included).
bool keptByUpper(uint32_t cp)
{
    if (cp < 0x80)
        return !(cp >= 'a' && cp <= 'z');
    const auto c = char32_t(cp);
    return QChar::toUpper(c) == c && !QChar::isLower(c) && !QChar::isTitleCase(c);
}

// upper() of every letter, as PostgreSQL's upper() and QString::toUpper()
// (which upper-cases typed text) do; SQLite's own folds a-z only.
void sqliteUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* text = sqlite3_value_text(argv[0]);
    if (!text)
        return sqlite3_result_null(ctx);
    const int n = sqlite3_value_bytes(argv[0]);
    // Most texts (codes in capitals, Chinese names) have nothing to change:
    // handed back as they are, without a copy through QString.
    const unsigned char* p = text;
    const unsigned char* end = text + n;
    bool kept = true;
    bool ascii = true;
    while (p < end && (kept || ascii)) {
        ascii = ascii && *p < 0x80;
        const uint32_t cp = nextCodePoint(p, end);
        kept = kept && keptByUpper(cp);
    }
    if (kept)
        return sqlite3_result_text(ctx, reinterpret_cast<const char*>(text), n, SQLITE_TRANSIENT);
    if (ascii) {
        QByteArray out(reinterpret_cast<const char*>(text), n);
        for (char& ch : out)
            if (ch >= 'a' && ch <= 'z')
                ch = char(ch - 32);
        return sqlite3_result_text(ctx, out.constData(), n, SQLITE_TRANSIENT);
    }
    const QByteArray out = QString::fromUtf8(reinterpret_cast<const char*>(text), n).toUpper().toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// The letters outside ASCII whose upper case is or holds a character that
// compares as itself under a fold of ASCII case alone (ß is SS, ﬁ is FI, ı is
// I, ǰ is J and a combining mark), sorted.
const std::vector<char32_t>& lettersUpperToPlain()
{
    static const std::vector<char32_t> letters = [] {
        std::vector<char32_t> out;
        for (char32_t cp = 0x80; cp < 0x20000; ++cp) {
            if (QChar::toUpper(cp) == cp && !QChar::isLower(cp) && !QChar::isTitleCase(cp))
                continue;
            const QList<uint> upper = QString::fromUcs4(&cp, 1).toUpper().toUcs4();
            const bool plain = std::any_of(upper.begin(), upper.end(), [](uint u) {
                const auto ch = char32_t(u);
                return u < 0x80 || (QChar::toLower(ch) == ch && QChar::toUpper(ch) == ch);
            });
            if (plain)
                out.push_back(cp);
        }
        return out;
    }();
    return letters;
}

// folds_to_plain(text): 1 when the text holds such a letter.
void sqliteFoldsToPlain(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* text = sqlite3_value_text(argv[0]);
    if (!text)
        return sqlite3_result_int(ctx, 0);
    const unsigned char* p = text;
    const unsigned char* end = text + sqlite3_value_bytes(argv[0]);
    const std::vector<char32_t>& letters = lettersUpperToPlain();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const auto cp = char32_t(nextCodePoint(p, end));
        if (std::binary_search(letters.begin(), letters.end(), cp))
            return sqlite3_result_int(ctx, 1);
    }
    sqlite3_result_int(ctx, 0);
}

}  // namespace

int compareText(const QString& a, const QString& b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return compareUtf8(int(ua.size()), ua.constData(), int(ub.size()), ub.constData());
}

void installSqliteCollation(QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw Error(QStringLiteral("no SQLite handle"));
    sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
    if (sqlite3_create_collation(handle, kTextCollation, SQLITE_UTF8, nullptr, sqliteCompare) != SQLITE_OK ||
        sqlite3_create_collation(handle, kAsciiTextCollation, SQLITE_UTF8, nullptr, sqliteCompareAscii) != SQLITE_OK)
        throw Error(QStringLiteral("cannot install the text collation"));
    if (sqlite3_create_function(handle, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                sqliteUpper, nullptr, nullptr) != SQLITE_OK)
        throw Error(QStringLiteral("cannot install upper()"));
    if (sqlite3_create_function(handle, "folds_to_plain", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                nullptr, sqliteFoldsToPlain, nullptr, nullptr) != SQLITE_OK)
        throw Error(QStringLiteral("cannot install folds_to_plain()"));
}

}  // namespace db
