#include "missionfile/missionlines.h"

#include "state/textcodec.h"

namespace plotar {

MissionLines::MissionLines(QByteArrayView bytes) : text_(DecodeWindows1252(bytes))
{
    const char16_t* t = reinterpret_cast<const char16_t*>(text_.constData());
    const qsizetype n = text_.size();
    spans_.reserve(std::size_t(n / 24 + 1));
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i];
        if (c != u'\r' && c != u'\n')
            continue;
        spans_.push_back({start, i - start});
        if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        spans_.push_back({start, n - start});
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
