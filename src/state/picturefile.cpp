#include "state/picturefile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace plotar {

namespace {

quint16 le16(const uchar* p) { return quint16(p[0] | p[1] << 8); }
quint32 le32(const uchar* p) { return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24; }
quint32 be32(const uchar* p) { return quint32(p[3]) | quint32(p[2]) << 8 | quint32(p[1]) << 16 | quint32(p[0]) << 24; }

// The first bytes of a file; -1 when it cannot be opened. Every map change reads a picture's
// head, so on POSIX systems this is one open and one read, without QFile's status calls.
qint64 ReadHead(const QString& path, char* bytes, qint64 size)
{
#ifdef Q_OS_WIN
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    return std::max<qint64>(f.read(bytes, size), 0);
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, std::size_t(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    return got;
#endif
}

}  // namespace

std::optional<QSizeF> ReadPictureSize(const QString& path)
{
    char bytes[32];
    const qint64 got = ReadHead(path, bytes, sizeof bytes);
    if (got < 0)
        return std::nullopt;
    const QByteArrayView head(bytes, got);
    const auto* p = reinterpret_cast<const uchar*>(head.data());
    qint64 w = 0, h = 0;
    if (head.size() >= 18 && head.startsWith("BM")) {
        // As Qt reads a bitmap: the information headers of 40, 64 (OS/2), 108 and 124 bytes hold
        // 32-bit sizes; the old 12-byte core header holds 16-bit ones. Top-down pictures store a
        // negative height.
        const quint32 header = le32(p + 14);
        if (header == 12 && head.size() >= 22) {
            w = qint16(le16(p + 18));
            h = std::abs(qint64(qint16(le16(p + 20))));
        } else if ((header == 40 || header == 64 || header == 108 || header == 124) && head.size() >= 26) {
            w = qint32(le32(p + 18));
            h = std::abs(qint64(qint32(le32(p + 22))));
        } else {
            return std::nullopt;
        }
    } else if (head.size() >= 24 && head.startsWith("\x89PNG\r\n\x1a\n")) {
        w = be32(p + 16);
        h = be32(p + 20);
    } else {
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000)
        return std::nullopt;
    return QSizeF(double(w) * kTwipsPerPixel, double(h) * kTwipsPerPixel);
}

}  // namespace plotar
