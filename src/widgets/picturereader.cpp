#include "widgets/picturereader.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <limits>
#include <optional>

namespace plotar {

namespace {

quint32 le32(const uchar* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const uchar* p)
{
    return quint16(p[0] | p[1] << 8);
}

constexpr qint64 kFileHeader = 14;
constexpr qint64 kInfoHeader = 40;

// An uncompressed 24-bit bitmap with the common header and every row in the file; nothing for
// any other file, which Qt's reader then takes, with its own rules for damaged and unusual ones.
std::optional<QImage> ReadPlainBitmap(QFile& file)
{
    uchar head[kFileHeader + kInfoHeader];
    if (file.read(reinterpret_cast<char*>(head), sizeof head) != qint64(sizeof head))
        return std::nullopt;
    if (head[0] != 'B' || head[1] != 'M' || le32(head + 14) != kInfoHeader)
        return std::nullopt;
    const qint64 offset = le32(head + 10);
    const qint32 width = qint32(le32(head + 18));
    const qint32 height = qint32(le32(head + 22));
    if (le16(head + 26) != 1 || le16(head + 28) != 24 || le32(head + 30) != 0)
        return std::nullopt;
    if (offset < qint64(sizeof head) || width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
        return std::nullopt;
    const qint64 rows = height < 0 ? -qint64(height) : qint64(height);
    // Within Qt's own allocation limit, so that a picture it would refuse is refused by it.
    if (qint64(width) * rows * 4 > qint64(QImageReader::allocationLimit()) * 1024 * 1024)
        return std::nullopt;
    const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);
    if (file.size() < offset + stride * rows || !file.seek(offset))
        return std::nullopt;
    const QByteArray data = file.read(stride * rows);
    if (data.size() != stride * rows)
        return std::nullopt;

    QImage image(width, int(rows), QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    image.setDotsPerMeterX(qint32(le32(head + 38)));
    image.setDotsPerMeterY(qint32(le32(head + 42)));
    const auto* source = reinterpret_cast<const uchar*>(data.constData());
    for (qint64 r = 0; r < rows; ++r) {
        // Rows are stored from the bottom up unless the height is negative.
        const uchar* in = source + r * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(height > 0 ? rows - 1 - r : r)));
        // Four pixels are twelve bytes, three little-endian words: b0 g0 r0 b1 | g1 r1 b2 g2 |
        // r2 b3 g3 r3. The pixels left over at the end of a row are put together byte by byte.
        const QRgb* const end = out + width;
        for (const QRgb* const quadsEnd = out + (width & ~3); out != quadsEnd; out += 4, in += 12) {
            const quint32 a = qFromLittleEndian<quint32>(in);
            const quint32 b = qFromLittleEndian<quint32>(in + 4);
            const quint32 c = qFromLittleEndian<quint32>(in + 8);
            out[0] = 0xff000000u | a;
            out[1] = 0xff000000u | a >> 24 | b << 8;
            out[2] = 0xff000000u | b >> 16 | c << 16;
            out[3] = 0xff000000u | c >> 8;
        }
        for (; out != end; ++out, in += 3)
            *out = 0xff000000u | quint32(in[2]) << 16 | quint32(in[1]) << 8 | in[0];
    }
    return image;
}

}  // namespace

QImage ReadPicture(const QString& path)
{
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            if (std::optional<QImage> plain = ReadPlainBitmap(file))
                return *plain;
    }
    return QImageReader(path).read();
}

}  // namespace plotar
