#pragma once
// Saved mission files read back for tests: split into their sections, with the checks every
// saved file must pass, and a small base mission that cases change.

#include "missionfile/writerfixture.h"

#include <QStringList>

#include <array>
#include <vector>

namespace plotar::test {

struct Section {
    QString header;
    QStringList lines;
};

// A saved file split into its sections; also checks that each section but the last ends with
// its one empty line and that nothing follows the last line's CR LF.
inline std::vector<Section> Sections(const QByteArray& bytes)
{
    std::vector<Section> out;
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.endsWith("\r\n\r\n"));
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    bool expectHeader = true;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) << line.toStdString();
        if (expectHeader) {
            EXPECT_TRUE(line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) << line.toStdString();
            out.push_back({line, {}});
            expectHeader = false;
        } else if (line.isEmpty()) {
            expectHeader = true;
        } else {
            out.back().lines << line;
        }
    }
    return out;
}

inline QStringList Headers(const std::vector<Section>& sections)
{
    QStringList h;
    for (const auto& s : sections)
        h << s.header;
    return h;
}

inline const Section* Find(const std::vector<Section>& sections, const QString& header)
{
    for (const auto& s : sections)
        if (s.header == header)
            return &s;
    return nullptr;
}

inline QStringList KeysOf(const Section& s)
{
    QStringList keys;
    for (const QString& line : s.lines)
        keys << line.left(line.indexOf(QLatin1Char('=')));
    return keys;
}

// The key without the number of a numbered key: "waypoint.3" gives "waypoint.".
inline QString KeyKind(const QString& key)
{
    const int dot = int(key.lastIndexOf(QLatin1Char('.')));
    if (dot > 0 && dot + 1 < key.size() && key[dot + 1].isDigit())
        return key.left(dot + 1);
    return key;
}

// Whether the section's keys appear in the order of the format's table.
template <std::size_t N>
bool InTableOrder(const Section& s, const std::array<QLatin1String, N>& table)
{
    std::size_t at = 0;
    for (const QString& key : KeysOf(s)) {
        const QString kind = KeyKind(key);
        while (at < N && table[at] != kind)
            ++at;
        if (at == N)
            return false;
    }
    return true;
}

// A base mission of one group with one player pilot and one path, changed by each case.
inline void BaseMission(WriterApp& t)
{
    t.app.frm.txtTitle.setText(QStringLiteral("Base"));
    t.app.frm.cmbSelectMap.setListIndex(0);
    const int g = t.AddGroup(QStringLiteral("Blue"), 0, 0, 0, 0, QStringLiteral("5000"));
    t.AddPilot(g, QStringLiteral("Blue 1"), 12, 0, 0, 0, 0, true);
    t.SetPath(0, {WriterApp::At(QStringLiteral("N51 00.00"), QStringLiteral("W01 00.00"), 3000, 300),
                  WriterApp::At(QStringLiteral("N51 10.00"), QStringLiteral("W01 10.00"), 3000, 300)});
}

inline QStringList Lines(const Section* s)
{
    return s ? s->lines : QStringList{QStringLiteral("<missing section>")};
}

}  // namespace plotar::test
