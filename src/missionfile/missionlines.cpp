#include "missionfile/missionlines.h"

#include "state/textcodec.h"

#include <cstdint>
#include <cstring>

namespace plotar {

namespace {

// Windows-1252 differs from Latin-1 only in the bytes 0x80 to 0x9F, which most files lack.
QString Decode(QByteArrayView bytes)
{
    const char* b = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Eight bytes at a time while they are all below 0x80.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, b + i, 8);
        if (w & 0x8080808080808080ull)
            break;
    }
    for (; i < n; ++i)
        if ((static_cast<unsigned char>(b[i]) & 0xE0) == 0x80)
            return DecodeWindows1252(bytes);
    return QString::fromLatin1(b, n);
}

}  // namespace

MissionLines::MissionLines(QByteArrayView bytes) : text_(Decode(bytes))
{
    // The line ends are found in the bytes, which CR and LF are in Windows-1252 as they are in
    // the decoded text.
    const char* b = bytes.data();
    spans_.reserve(std::size_t(bytes.size() / 12 + 1));
    ByteLines lines(b, b + bytes.size());
    for (QByteArrayView line; lines.next(line);)
        spans_.push_back({line.data() - b, line.size()});
}

QStringView MissionLines::next()
{
    if (atEnd()) {
        current_ = QStringView();
        return current_;
    }
    const Span s = spans_[next_++];
    current_ = QStringView(text_).mid(s.start, s.length);
    return current_;
}

}  // namespace plotar
