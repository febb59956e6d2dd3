#include "missionfile/missionlines.h"

#include "state/textcodec.h"

namespace plotar {

MissionLines::MissionLines(QByteArrayView bytes) : text_(DecodeWindows1252(bytes))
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

QStringView MissionLines::peek() const
{
    if (atEnd())
        return QStringView();
    const Span s = spans_[next_];
    return QStringView(text_).mid(s.start, s.length);
}

}  // namespace plotar
