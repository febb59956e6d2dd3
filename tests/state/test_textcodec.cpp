#include "state/textcodec.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace plotar {
namespace {

// The five byte values to which Windows-1252 assigns no character.
bool Undefined(int b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

TEST(Windows1252, KnownCharactersBothWays)
{
    const std::pair<char16_t, unsigned char> cases[] = {
        {u'A', 0x41}, {u'\r', 0x0D}, {u'\n', 0x0A}, {0x00E9, 0xE9} /* é */, {0x00FC, 0xFC} /* ü */,
        {0x20AC, 0x80} /* € */, {0x201E, 0x84} /* „ */, {0x2019, 0x92}, {0x0178, 0x9F} /* Ÿ */,
        {0x00A0, 0xA0}, {0x00FF, 0xFF}, {0x0160, 0x8A} /* Š */, {0x2122, 0x99} /* ™ */,
    };
    for (const auto& [ch, byte] : cases) {
        const QString text(QChar{ch});
        const QByteArray bytes(1, char(byte));
        EXPECT_EQ(EncodeWindows1252(text), bytes) << int(ch);
        EXPECT_EQ(DecodeWindows1252(bytes), text) << int(byte);
    }
}

TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);  // nothing dropped
    for (int b = 0; b < 256; ++b) {
        EXPECT_NE(text[b], QChar(0xFFFD)) << b;
        EXPECT_EQ(EncodeWindows1252(QString(text[b])), QByteArray(1, char(b))) << b;
    }
    // The bytes the page leaves undefined are the control characters of their own number.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text[b], QChar(b)) << b;
    EXPECT_EQ(EncodeWindows1252(text), all);
}

TEST(Windows1252, AgreesWithTheSystemCodecWhereOneExists)
{
    QStringDecoder system("windows-1252");
    if (!system.isValid())
        GTEST_SKIP() << "this Qt has no windows-1252 codec to compare with";
    for (int b = 0; b < 256; ++b) {
        if (Undefined(b))
            continue;
        const QByteArray one(1, char(b));
        EXPECT_EQ(DecodeWindows1252(one), system.decode(one)) << b;
    }
}

TEST(Windows1252, CharactersOutsideThePageBecomeQuestionMarks)
{
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("a\u0142b")), QByteArray("a?b"));  // ł
    EXPECT_EQ(EncodeWindows1252(QString(QChar(0x0080))), QByteArray("?"));  // the byte 0x80 is the euro sign
    EXPECT_EQ(EncodeWindows1252(QString(QChar(0xFFFD))), QByteArray("?"));
    // A character beyond the basic plane is one character: one "?".
    EXPECT_EQ(EncodeWindows1252(QString::fromUcs4(U"x\U0001F600y")), QByteArray("x?y"));
    // A lone surrogate too.
    EXPECT_EQ(EncodeWindows1252(QString(QChar(0xD800))), QByteArray("?"));
}

TEST(Windows1252, MissionLineRoundTrips)
{
    const QString line = QStringLiteral("title=Caf\u00E9 \u201ENacht\u201C \u2013 20\u20AC\r\n");
    const QByteArray bytes = EncodeWindows1252(line);
    // A hex escape in C++ swallows every hex digit after it, so take care when changing the letter
    // that follows one.
    EXPECT_EQ(bytes, QByteArray("title=Caf\xE9 \x84Nacht\x93 \x96 20\x80\r\n"));
    EXPECT_EQ(DecodeWindows1252(bytes), line);
}

}  // namespace
}  // namespace plotar
