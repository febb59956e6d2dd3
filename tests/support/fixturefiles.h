#pragma once
// Small files written by hand for tests: any bytes, and 24-bit bitmaps of a given size.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

namespace plotar::test {

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A 24-bit bitmap's header for the size in pixels (a negative height stores the rows top down),
// followed by white rows when `withPixels` is set.
inline QByteArray BmpBytes(qint32 width, qint32 height, bool withPixels = false)
{
    const qint64 row = (qint64(width) * 3 + 3) / 4 * 4;
    const qint64 body = withPixels && width > 0 ? row * qAbs(qint64(height)) : 0;
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(quint32(54 + body), b.data() + 2);
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    b.append(QByteArray(int(body), char(0xFF)));
    return b;
}

}  // namespace plotar::test
