#pragma once
// Small files written by hand for tests: any bytes, and 24-bit bitmaps of a given size; and a
// file's bytes read back.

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

// A file's bytes, empty when it cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 24-bit bitmap's header for the size in pixels (a negative height stores the rows top down),
// followed by white rows when `withPixels` is set. The information header is `headerSize` bytes
// long: 40 and the later 108 and 124 hold 32-bit sizes, the old 12-byte core header 16-bit ones.
inline QByteArray BmpBytes(qint32 width, qint32 height, bool withPixels = false, int headerSize = 40)
{
    const qint64 row = (qint64(width) * 3 + 3) / 4 * 4;
    const qint64 body = withPixels && width > 0 ? row * qAbs(qint64(height)) : 0;
    const int offset = 14 + headerSize;  // 12, or 16 and more
    QByteArray b(offset, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(quint32(offset + body), b.data() + 2);
    qToLittleEndian<quint32>(quint32(offset), b.data() + 10);
    qToLittleEndian<quint32>(quint32(headerSize), b.data() + 14);
    if (headerSize == 12) {
        qToLittleEndian<qint16>(qint16(width), b.data() + 18);
        qToLittleEndian<qint16>(qint16(height), b.data() + 20);
        qToLittleEndian<quint16>(1, b.data() + 22);
        qToLittleEndian<quint16>(24, b.data() + 24);
    } else {
        qToLittleEndian<qint32>(width, b.data() + 18);
        qToLittleEndian<qint32>(height, b.data() + 22);
        qToLittleEndian<quint16>(1, b.data() + 26);
        qToLittleEndian<quint16>(24, b.data() + 28);
    }
    b.append(QByteArray(int(body), char(0xFF)));
    return b;
}

}  // namespace plotar::test
