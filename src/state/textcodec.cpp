#include "state/textcodec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace plotar {

namespace {

// Characters of the bytes 0x80 to 0x9F. The five bytes the page leaves undefined stand for the
// control characters of their own number, as Windows reads them, so a text that holds one
// comes back unchanged. The rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return char(0x80 + i);
    return '?';
}

}  // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    // Windows-1252 differs from Latin-1 only in the bytes 0x80 to 0x9F, which most texts lack;
    // eight bytes at a time are tested while they are all below 0x80.
    const char* b = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, b + i, 8);
        if (w & 0x8080808080808080ull)
            break;
    }
    while (i < n && (static_cast<unsigned char>(b[i]) & 0xE0) != 0x80)
        ++i;
    if (n > 0 && i == n)
        return QString::fromLatin1(b, n);

    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0) {
            out[i] = kHighControls[std::size_t(b - 0x80)];
        } else {
            out[i] = b;
        }
    }
    return text;
}

QByteArray EncodeWindows1252(QStringView text)
{
    // One byte per character at most; whole mission files pass through here, so the bytes are
    // written in place rather than appended one by one.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[n++] = char(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out[n++] = '?';
            ++i;
        } else {
            out[n++] = EncodeOne(c);
        }
    }
    bytes.truncate(n);
    return bytes;
}

}  // namespace plotar
