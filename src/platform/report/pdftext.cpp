/*
 * Rewrites the character maps inside a finished PDF so that radicals become the ideographs drawn
 * with the same glyph. writeDrawnPdf has the drawing made in a temporary folder, checks that it is
 * complete, patches its bytes in memory and only then replaces the destination. The pairs of
 * radical and ideograph come from the font itself and are worked out once per family.
 */
#include "pdftext.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace report {
namespace {

// The ideograph that each radical of the font shares its glyph with.
QHash<ushort, ushort> radicalTwins(const QString& family)
{
    static QHash<QString, QHash<ushort, ushort>> cache;
    auto it = cache.find(family);
    if (it != cache.end())
        return *it;
    QHash<ushort, ushort> twins;
    const QRawFont font = QRawFont::fromFont(QFont(family));
    auto glyphsOf = [&](ushort from, ushort to) {
        QString s;
        for (uint u = from; u <= to; ++u)
            s += QChar(ushort(u));
        // One glyph per character is expected, in order, so that an index leads back to its code
        // point below.
        return font.glyphIndexesForString(s);
    };
    QHash<quint32, ushort> radicalOfGlyph;
    const QList<quint32> radicals = glyphsOf(0x2E80, 0x2FDF);
    // Glyph 0 stands for a missing character; pairing by it would join unrelated ones.
    for (int i = 0; i < radicals.size(); ++i)
        if (radicals[i] != 0)
            radicalOfGlyph.insert(radicals[i], ushort(0x2E80 + i));
    const QList<quint32> ideographs = glyphsOf(0x4E00, 0x9FFF);
    for (int i = 0; i < ideographs.size(); ++i) {
        const auto r = radicalOfGlyph.constFind(ideographs[i]);
        // The first ideograph found for a radical wins, which is the one with the lowest code
        // point.
        if (r != radicalOfGlyph.constEnd() && !twins.contains(*r))
            twins.insert(*r, ushort(0x4E00 + i));
    }
    cache.insert(family, twins);
    return twins;
}

}  // namespace

// In place: every value keeps its four hex digits, so the file's offsets stay
// right.
void restoreIdeographs(QByteArray& pdf, const QString& family)
{
    const QHash<ushort, ushort> twins = radicalTwins(family);
    auto patch = [&](qsizetype at) {  // at: the '<' of one destination value
        // Anything but '<' and four hex digits is left alone. Where the font pairs them, <2FA6>
        // becomes <91D1>.
        bool ok = pdf.at(at) == '<';
        const ushort u = ok ? pdf.mid(at + 1, 4).toUShort(&ok, 16) : 0;
        const auto twin = twins.constFind(u);
        if (ok && twin != twins.constEnd())
            pdf.replace(at + 1, 4, QByteArray::number(*twin, 16).toUpper().rightJustified(4, '0'));
    };
    static const QRegularExpression single(QStringLiteral("^<([0-9A-F]{4})> <\\1> <[0-9A-F]{4}>$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression list(QStringLiteral("^<[0-9A-F]{4}> <[0-9A-F]{4}> \\[(.*)\\]$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Each map is searched from its "/Ordering (UCS)" to its "endcmap"; bytes outside are not
    // changed.
    for (qsizetype map = pdf.indexOf("/Ordering (UCS)"); map >= 0; map = pdf.indexOf("/Ordering (UCS)", map + 1)) {
        const qsizetype end = pdf.indexOf("endcmap", map);
        if (end < 0)
            break;
        for (qsizetype line = map; line < end;) {
            const qsizetype eol = pdf.indexOf('\n', line);
            if (eol < 0 || eol > end)
                break;
            const QString text = QString::fromLatin1(pdf.mid(line, eol - line));
            if (single.match(text).hasMatch()) {
                // The last value, "<XXXX>", is six bytes long and ends right before the line
                // break.
                patch(eol - 6);
            } else if (const auto m = list.match(text); m.hasMatch()) {
                // Values are seven bytes apart, six for "<XXXX>" and one for the space. Latin-1
                // text has one character per byte, so the match's offsets are offsets into the
                // file too.
                for (qsizetype v = line + m.capturedStart(1); v < line + m.capturedEnd(1); v += 7)
                    patch(v);
            }
            line = eol + 1;
        }
        map = end;
    }
}

os::Written writeDrawnPdf(const QString& path, const QString& family,
                          const std::function<bool(const QString& drawn)>& draw)
{
    QTemporaryDir side;
    if (!side.isValid())
        return {side.errorString()};
    const QString drawn = side.filePath(QStringLiteral("drawn.pdf"));
    // `draw` must have finished the file when it returns, as it is read straight after.
    if (!draw(drawn))
        return {QStringLiteral("PDF不能生成")};
    QFile f(drawn);
    if (!f.open(QIODevice::ReadOnly))
        return {f.errorString()};
    QByteArray pdf = f.readAll();
    // The PDF writer does not report a failed write: a drawing cut short
    // lacks the end-of-file marker that it writes last.
    if (f.error() != QFileDevice::NoError || !pdf.trimmed().endsWith("%%EOF"))
        return {QStringLiteral("PDF不完整")};
    restoreIdeographs(pdf, family);
    return os::writeWholeFile(path, pdf);
}

}  // namespace report
