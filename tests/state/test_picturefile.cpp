/*
 * Writes small BMP and PNG byte arrays to a temporary folder, runs ReadPictureSize on each and
 * compares the result with a size in twips, at 15 twips a pixel, or with nothing for cut,
 * impossible or foreign content.
 */
#include "support/fixturefiles.h"
#include "state/picturefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace plotar {
namespace {

// Builds the first 24 bytes of a PNG: signature, IHDR length and name, then big-endian width at
// offset 16 and height at offset 20. Nothing follows, so it suits only a reader that stops at the
// size.
QByteArray PngHeader(quint32 width, quint32 height)
{
    // The length is given because the literal contains zero bytes, where a C string would end.
    QByteArray h("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    h.append(8, '\0');
    qToBigEndian<quint32>(width, h.data() + 16);
    qToBigEndian<quint32>(height, h.data() + 20);
    return h;
}

TEST(ReadPictureSize, HeadersGiveTwipsAndBrokenFilesNothing)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QSizeF> expected;
    };
    // 334 by 326 pixels give 5010 by 4890 twips. A negative height means top-down rows and counts
    // by magnitude, so -20 gives 300, but INT_MIN has no positive int counterpart and gives
    // nothing.
    const Case cases[] = {
        {"bottomup.bmp", test::BmpBytes(334, 326), QSizeF(5010, 4890)},
        {"topdown.bmp", test::BmpBytes(20, -20), QSizeF(300, 300)},
        {"map.png", PngHeader(576, 360), QSizeF(8640, 5400)},
        {"cut.bmp", test::BmpBytes(334, 326).left(24), std::nullopt},
        {"zero.bmp", test::BmpBytes(0, 326), std::nullopt},
        {"lowest.bmp", test::BmpBytes(10, INT_MIN), std::nullopt},
        // The old core header holds 16-bit sizes right after its length.
        {"core.bmp", test::BmpBytes(334, 326, false, 12), QSizeF(5010, 4890)},
        {"coretopdown.bmp", test::BmpBytes(20, -20, false, 12), QSizeF(300, 300)},
        {"corewidest.bmp", test::BmpBytes(32767, 1, false, 12), QSizeF(32767 * 15.0, 15)},
        {"corenegative.bmp", test::BmpBytes(-5, 10, false, 12), std::nullopt},
        {"corecut.bmp", test::BmpBytes(334, 326, false, 12).left(20), std::nullopt},
        {"v4.bmp", test::BmpBytes(30, 20, false, 108), QSizeF(450, 300)},
        {"v5.bmp", test::BmpBytes(30, 20, false, 124), QSizeF(450, 300)},
        {"os2.bmp", test::BmpBytes(30, 20, false, 64), QSizeF(450, 300)},
        {"unknownheader.bmp", test::BmpBytes(30, 20, false, 52), std::nullopt},
        {"huge.png", PngHeader(0xFFFFFFFFu, 10), std::nullopt},
        {"text.bmp", QByteArray("not a picture at all, just words"), std::nullopt},
        {"empty.bmp", QByteArray(), std::nullopt},
    };
    for (const auto& c : cases) {
        const QString path = tmp.filePath(QLatin1String(c.name));
        test::WriteFile(path, c.bytes);
        EXPECT_EQ(ReadPictureSize(path), c.expected) << c.name;
    }
    EXPECT_FALSE(ReadPictureSize(tmp.filePath(QStringLiteral("missing.bmp"))).has_value());
}

}  // namespace
}  // namespace plotar
