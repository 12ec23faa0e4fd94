#pragma once
// What keeps the text of our PDFs searchable and copyable.
#include "platform/os/files.h"

#include <QFont>
#include <QString>
#include <functional>

namespace report {

// Text drawn in a CJK font: shaping a Latin run swaps in digit glyphs that
// no character maps to, so the PDF's text would lose them; a plain
// character-to-glyph lookup keeps every character. (A later setStyleHint
// would reset the strategy: the hint is given here.)
inline QFont pdfFont(const QString& family, QFont::StyleHint hint)
{
    QFont font(family);
    font.setStyleHint(hint, QFont::PreferNoShaping);
    return font;
}

// Qt's PDF writer names each glyph in the ToUnicode map after the lowest code
// point that shows it. CJK fonts draw radicals with the glyphs of ideographs,
// so 金 and 页 would be found, copied and searched as the radicals ⾦ and ⻚.
// Puts the ideographs back in a PDF's bytes of text drawn in the family.
void restoreIdeographs(QByteArray& pdf, const QString& family);

// Has `draw` paint a PDF into a side file it is given, puts the ideographs
// back and replaces `path` with the result whole; a drawing that failed or
// stopped short leaves `path` as it was.
os::Written writeDrawnPdf(const QString& path, const QString& family,
                          const std::function<bool(const QString& drawn)>& draw);

}  // namespace report
