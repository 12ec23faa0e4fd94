#pragma once
// The workstation's 8-bit code page (GBK): file text, byte lengths, sort keys.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace os {

// Text in GBK; a character GBK lacks is written in GB18030 (which shares
// every GBK byte sequence), so nothing is lost.
QByteArray toGbk(const QString& text);
// GBK bytes as text, GB18030 characters included; invalid sequences
// become U+FFFD.
QString fromGbk(const QByteArray& bytes);
// Length of the text in GBK bytes (two for each Chinese character).
int gbkLength(const QString& text);
// GBK code of one BMP character: the byte for ASCII, lead<<8|trail for a
// double-byte character, 0 when GBK has no such character.
uint16_t gbkCode(char16_t ch);

}  // namespace os
