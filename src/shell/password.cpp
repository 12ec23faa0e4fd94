/*
 * Turns passwords into salted PBKDF2 strings and checks typed text against them. hash packs
 * scheme, iteration count, salt and derived key into one text; verify reads the salt and count
 * back from it, so stored values keep working when kIterations changes.
 */
#include "password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace password {
namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 60000;

// PBKDF2-HMAC-SHA256, one 32-byte block, from Qt Network.
QByteArray pbkdf2(const QByteArray& secret, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret, salt, iterations, 32);
}

bool equalConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are collected over all bytes instead of stopping at the first, so the time taken
    // does not reveal where a mismatch lies.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

QString hash(const QString& plain)
{
    QByteArray salt(16, '\0');
    // Fills the 16 bytes as four 32-bit words; the salt length must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray h = pbkdf2(plain.toUtf8(), salt, kIterations);
    // Base64 never contains "$", so splitting gives back exactly four parts.
    return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(h.toBase64())}
        .join(QLatin1Char('$'));
}

bool isHashed(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    return parts.size() == 4 && parts[0] == kScheme && parts[1].toInt() > 0;
}

bool verify(const QString& typed, const QString& stored)
{
    if (!isHashed(stored))
        return typed == stored;
    const QStringList parts = stored.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray want = QByteArray::fromBase64(parts[3].toLatin1());
    return equalConstantTime(pbkdf2(typed.toUtf8(), salt, parts[1].toInt()), want);
}

}  // namespace password
