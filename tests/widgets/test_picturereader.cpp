// Pictures read by the program's own bitmap path are the images Qt's readers give for the same
// file: the same pixels, format and resolution, and no picture where Qt gives none.

#include "widgets/picturereader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

using namespace plotar;

namespace {

void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

struct Bitmap {
    int width = 3;
    int height = 2;  // negative: stored from the top down
    int bits = 24;
    int gap = 0;     // bytes between the headers and the rows
    quint32 dpm = 2835;
};

// A bitmap with a different colour in every pixel, so that a pixel from the wrong place or a
// channel swapped shows.
QByteArray MakeBitmap(const Bitmap& m)
{
    const int rows = m.height < 0 ? -m.height : m.height;
    const int stride = (m.width * m.bits / 8 + 3) & ~3;
    const int offset = 54 + m.gap;
    QByteArray b(offset + stride * rows, '\x5a');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, quint32(b.size()));
    put32(b, 6, 0);
    put32(b, 10, quint32(offset));
    put32(b, 14, 40);
    put32(b, 18, quint32(m.width));
    put32(b, 22, quint32(m.height));
    put16(b, 26, 1);
    put16(b, 28, quint16(m.bits));
    put32(b, 30, 0);
    put32(b, 34, quint32(stride * rows));
    put32(b, 38, m.dpm);
    put32(b, 42, m.dpm + 7);
    put32(b, 46, 0);
    put32(b, 50, 0);
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < m.width * m.bits / 8; ++x)
            b[offset + r * stride + x] = char((r * 37 + x * 11 + 1) & 0xff);
    return b;
}

struct PictureReaderTest : ::testing::Test {
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("picture.bmp"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // From the row given down: Qt leaves the rows a cut file lacks unset.
    static void expectAsQtReadsIt(const QString& path, int fromRow = 0)
    {
        const QImage qt = QImageReader(path).read();
        const QImage ours = ReadPicture(path);
        ASSERT_EQ(ours.isNull(), qt.isNull());
        EXPECT_EQ(ours.format(), qt.format());
        EXPECT_EQ(ours.size(), qt.size());
        EXPECT_EQ(ours.dotsPerMeterX(), qt.dotsPerMeterX());
        EXPECT_EQ(ours.dotsPerMeterY(), qt.dotsPerMeterY());
        if (fromRow == 0) {
            EXPECT_TRUE(ours == qt);
            return;
        }
        for (int y = fromRow; y < qt.height(); ++y)
            EXPECT_EQ(0, std::memcmp(ours.constScanLine(y), qt.constScanLine(y), std::size_t(qt.bytesPerLine())))
                << "row " << y;
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(PictureReaderTest, PlainBitmapsMatchQtsReader)
{
    // Every row padding (widths 1 to 5), one pixel, both row orders, a gap before the rows and
    // a picture without a resolution.
    const Bitmap cases[] = {
        {1, 1}, {1, 3}, {2, 2}, {3, 2}, {4, 5}, {5, 4}, {5, -4}, {7, 3, 24, 12}, {6, 2, 24, 0, 0},
    };
    for (const Bitmap& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " gap " << c.gap);
        expectAsQtReadsIt(write(MakeBitmap(c)));
    }
}

TEST_F(PictureReaderTest, OtherFilesAreLeftToQtsReader)
{
    // Other depths, a file that is not a bitmap at all and one that is not
    // there: each as Qt reads it, a partial picture or none.
    // The last row and a half stored, the top ones of the picture, are missing.
    QByteArray cut = MakeBitmap({9, 6});
    cut.chop(40);
    {
        SCOPED_TRACE("cut short");
        expectAsQtReadsIt(write(cut, QStringLiteral("cut.bmp")), 2);
    }
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(5, 3, QImage::Format_RGB32);
        image.fill(qRgb(10, 200, 30));
        QImageWriter(&buffer, "png").write(image);
    }
    QByteArray badHeader = MakeBitmap({4, 4});
    put32(badHeader, 14, 41);
    const std::pair<const char*, QByteArray> cases[] = {
        {"32-bit", MakeBitmap({4, 3, 32})},
        {"8-bit without a palette", MakeBitmap({4, 3, 8})},
        {"a PNG named .bmp", png},
        {"an unknown header", badHeader},
        {"empty", QByteArray()},
        {"text", QByteArray("BM not a picture")},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        expectAsQtReadsIt(write(bytes));
    }
    EXPECT_TRUE(ReadPicture(dir.filePath(QStringLiteral("missing.bmp"))).isNull());
}
