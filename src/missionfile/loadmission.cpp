#include "missionfile/loadmission.h"

#include "maps/briefingmaps.h"
#include "maps/groundlayouts.h"
#include "maps/pathdrawing.h"
#include "maps/waypointlist.h"
#include "missionfile/busypointer.h"
#include "missionfile/fileerror.h"
#include "missionfile/filelayouts.h"
#include "missionfile/keyline.h"
#include "missionfile/missionformat.h"
#include "missionfile/missionlines.h"
#include "missionfile/openmission.h"
#include "missionfile/sectionreaders.h"
#include "state/catalogue.h"
#include "state/cataloguetransaction.h"
#include "state/filedialogs.h"
#include "state/geodesy.h"
#include "state/numbers.h"
#include "state/status.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plotar {

namespace {

enum class Section { None, Mission, Unit, UnitType, WaypointPath, Formation, Runway, Strings };

struct HeaderKind {
    QLatin1String text;
    Section section;
    const char* step;
};

// Tried in this order; the first found anywhere in the line wins, with exact case.
const std::array<HeaderKind, 7> kHeaders{{
    {mis::kMissionSection, Section::Mission, "Loading Summary Data"},
    {mis::kUnitSection, Section::Unit, "Loading UnitData "},
    {mis::kUnitTypeSection, Section::UnitType, "Loading UnitType Data"},
    {mis::kWaypointPathSection, Section::WaypointPath, "Loading Waypoint ID "},
    {mis::kFormationSection, Section::Formation, "Loading Formation ID "},
    {mis::kRunwaySection, Section::Runway, "Loading Runway ID "},
    {mis::kStringsSection, Section::Strings, "Loading String Data"},
}};

struct FoundHeader {
    const HeaderKind* kind = nullptr;
    qsizetype end = 0;  // the position after the header text
};

FoundHeader FindHeader(QStringView line)
{
    // Every header begins with its "[": most lines are passed over at that test, and a header
    // can only stand where a "[" does.
    const qsizetype first = IndexOfChar(line, u'[');
    if (first < 0)
        return {};
    for (const HeaderKind& h : kHeaders)
        for (qsizetype at = first; at >= 0; at = IndexOfChar(line, u'[', at + 1))
            if (line.mid(at).startsWith(h.text))
                return {&h, at + h.text.size()};
    return {};
}

[[noreturn]] void ThrowMisplacedHeader(App& app, QStringView line)
{
    app.vars.gLoadDetail = QStringLiteral(": Reading the line [") + line.toString() + QLatin1Char(']');
    throw MissionFileError(QStringLiteral("A section header stands inside the section before it. Every section but "
                                          "[strings] must end with an empty line, and [strings] must be the last."),
                           kErrBadFormat);
}

// Where the line's first "=" or "[" stands, or -1; eight characters at a time, as it is asked of
// every line of a section.
qsizetype FirstEqualsOrBracket(QStringView line)
{
    const char16_t* p = line.utf16();
    const qsizetype n = line.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i equals = _mm_set1_epi16('=');
    const __m128i bracket = _mm_set1_epi16('[');
    for (; i + 8 <= n; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(c, equals), _mm_cmpeq_epi16(c, bracket)));
        if (found != 0)
            return i + std::countr_zero(unsigned(found)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == u'=' || p[i] == u'[')
            return i;
    return -1;
}

void CheckNoHeader(App& app, QStringView line)
{
    // Only a "[" before the line's first "=" can begin a header in its key part.
    const qsizetype at = FirstEqualsOrBracket(line);
    if (at >= 0 && line[at] == u'[' && FindHeader(KeyLine(line).keyPart).kind)
        ThrowMisplacedHeader(app, line);
}

// A line that is a header alone, which starts its section even without the empty line that
// should end the section above it.
bool IsHeaderLine(QStringView line)
{
    if (line.isEmpty() || (line.front() != u'[' && !line.front().isSpace()))
        return false;
    const QStringView t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']') && FindHeader(t).kind;
}

// A section's lines after its header: up to and including the first line shorter than two
// characters, up to the next header line, or to the end of the file. Any other line with a header
// in its key part would be read as a key line and its section lost, so it is refused.
const SectionLines& ReadSection(App& app, LoadState& s, MissionLines& lines)
{
    SectionLines& out = s.sectionLines;
    out.clear();
    QStringView line = lines.current();
    while (line.size() >= 2 && !lines.atEnd()) {
        if (IsHeaderLine(lines.peek())) {
            if (s.crowdedHeaders++ == 0)
                s.crowdedHeader = lines.peek().trimmed().toString();
            break;
        }
        line = lines.next();
        CheckNoHeader(app, line);
        out.push_back(line);
    }
    return out;
}

const SectionLines& ReadToEnd(App& app, MissionLines& lines, SectionLines& out)
{
    out.clear();
    while (!lines.atEnd()) {
        const QStringView line = lines.next();
        CheckNoHeader(app, line);
        out.push_back(line);
    }
    return out;
}

// The number after the header's "." ([unit.3] gives 3).
std::int16_t SectionNumber(QStringView line, const FoundHeader& h)
{
    QStringView rest = line.mid(h.end);
    const qsizetype close = IndexOfChar(rest, u']');
    return ReadShortValue(close < 0 ? rest : rest.left(close));
}

void ReadOneSection(App& app, LoadState& s, MissionLines& lines, QStringView line, const FoundHeader& h)
{
    switch (h.kind->section) {
    case Section::Mission: LoadSummarySection(app, s, ReadSection(app, s, lines)); break;
    case Section::Unit: {
        const std::int16_t n = SectionNumber(line, h);
        LoadUnitSection(app, s, n, ReadSection(app, s, lines));
        break;
    }
    case Section::UnitType: break;  // nothing in it is read; its lines pass like any other
    case Section::WaypointPath: {
        const std::int16_t n = SectionNumber(line, h);
        LoadWaypointPathSection(app, s, n, ReadSection(app, s, lines));
        break;
    }
    case Section::Formation:
        SectionNumber(line, h);
        LoadFormationSection(app, s, ReadSection(app, s, lines));
        break;
    case Section::Runway:
        SectionNumber(line, h);
        LoadRunwaySection(app, s, ReadSection(app, s, lines));
        break;
    case Section::Strings: LoadStringsSection(app, s, ReadToEnd(app, lines, s.sectionLines)); break;
    case Section::None: break;
    }
}

void ReadMission(App& app, LoadState& s, QByteArrayView bytes)
{
    auto& v = app.vars;
    MissionLines lines(bytes);
    // The elements of a layout hold views into the lines: none outlives them, also on a failure.
    struct DropLayoutAtEnd {
        LoadState& s;
        ~DropLayoutAtEnd() { s.layout.clear(); }
    } dropLayout{s};
    while (!lines.atEnd()) {
        const QStringView line = lines.next();
        const FoundHeader h = FindHeader(line);
        if (!h.kind)
            continue;
        v.gLoadStep = QLatin1String(h.kind->step);
        v.gLoadDetail.clear();
        // Any section but a unit ends the ground layout being read.
        if (h.kind->section != Section::Unit) {
            CloseFileLayout(app, s);
            s.lastGroundId = 0;
        }
        // Until the section's first key line, a failure is the header's own (its number).
        s.line = line;
        try {
            ReadOneSection(app, s, lines, line, h);
        } catch (const std::exception&) {
            // A failure whose step set no detail names the line it happened on.
            if (v.gLoadDetail.isEmpty() && !s.line.isEmpty())
                v.gLoadDetail = QStringLiteral(": Reading the line [") + s.line.toString() + QLatin1Char(']');
            s.line = QStringView();
            throw;
        }
        s.line = QStringView();
    }
    CloseFileLayout(app, s);
    // The writer ends every file with [strings]; a file that stops before it was cut short.
    if (!s.stringsRead) {
        v.gLoadDetail = QStringLiteral(": Reading past the last line of the file");
        throw MissionFileError(QStringLiteral("The mission file ends before its [strings] section: it is incomplete"),
                               kErrPastEnd);
    }
}

QByteArray ReadFileBytes(App& app)
{
    const QString& path = app.vars.gMissionPath;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw MissionFileError(QStringLiteral("File not found"), kErrFileNotFound);
    if (info.size() > kMaxMissionFileBytes)
        throw MissionFileError(QStringLiteral("The file is too large to be a mission file"), kErrBadFormat);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw MissionFileError(file.errorString(), kErrFileAccess);
    // Read to the end in the size the file has, not in a buffer of the largest size allowed; a
    // file that grows while it is read is still stopped just past that size.
    QByteArray bytes = file.read(std::min(file.size(), kMaxMissionFileBytes) + 1);
    char more[4096];
    while (bytes.size() <= kMaxMissionFileBytes) {
        const qint64 got = file.read(more, std::min<qint64>(sizeof more, kMaxMissionFileBytes + 1 - bytes.size()));
        if (got <= 0)
            break;
        bytes.append(more, got);
    }
    if (bytes.size() > kMaxMissionFileBytes)
        throw MissionFileError(QStringLiteral("The file is too large to be a mission file"), kErrBadFormat);
    return bytes;
}


// Steps 6 to 23 of opening a file: the window shows the mission that was read.
void Refresh(App& app)
{
    auto& f = app.frm;
    auto& v = app.vars;
    auto& t = app.mission;
    MakeGameFolderCurrent(app);

    v.gLoadDetail.clear();
    v.gLoadStep = QStringLiteral("Loading Map for newly loaded data");
    SetMap(app, f.mapWayPoints, f.cmbSelectMap.listIndex());

    f.optColor.choose(0);
    const int points = t.PathRec[0].PathWPCount;
    for (int i = 1; i < points && i < kPointSlots; ++i) {
        const WaypointRecord& w = t.WaypointRec[0][std::size_t(i)];
        f.lstPoints.addItem(WaypointRowText(i, w.WPLat, w.WPLon));
    }

    {
        // The boxes show path 0's own runways and store nothing: a path or group never changes
        // because the window shows it.
        GateGuard quiet(app.gates.gEventsOn, false);
        v.gLoadStep = QStringLiteral("Selecting the landing airfield for this mission from the [Landing Runway Combo]");
        f.cmbEndAtRwy.setListIndex(t.PathRec[0].PathEndRwy);
        v.gLoadStep = QStringLiteral("Selecting the takeoff airfield for this mission from the [Takeoff Runway Combo]");
        f.cmbStartAtRwy.setListIndex(t.PathRec[0].PathStartRwy);
    }

    f.lstPoints.setEnabled(true);
    v.gLoadStep = QStringLiteral("Selecting the 1st Waypoint for this mission on the [Waypoints List]");
    if (f.lstPoints.count() > 0) {
        f.lstPoints.setListIndex(0);
        EnableWaypointEdit(app, true);
    }
    v.gLoadStep = QStringLiteral("Selecting the 1st Ground Layout for this mission on the [Mission Units]");
    if (f.lstGUAdded.count() > 0)
        f.lstGUAdded.setListIndex(0);
    v.gLoadStep = QStringLiteral("Selecting the 1st Group for this mission on the [Groups List]");
    if (f.lstGroupName.count() > 0)
        f.lstGroupName.setListIndex(0);

    app.gates.gMapReady = true;
    v.gPilotsAssigned = true;
    CallService(app.services.SetFrameCaption, QStringLiteral("Plotar: ") + v.gMissionFileName);
    RememberMissionFile(app);
    // The file's speeds are km/h; the window shows knots with imperial distances.
    if (!v.gMetric)
        ConvertSpeedUnits(app);

    v.gLoadStep = QStringLiteral("Setting Map Combo");
    f.cmbGUMap.setListIndex(f.cmbSelectMap.listIndex());
    f.btnGrpView.setEnabled(true);
    ReadLandscapeLayoutList(app);
    EnableOverlayChecks(app);
    // Loading the map cleared the picture; the paths read are drawn on it again, so that the
    // Waypoints page shows them when it is the page open.
    DrawPaths(app, f.mapWayPoints);
}

void ReportFailure(App& app, const std::exception& failure)
{
    const FailureReport report = DescribeFailure(failure);
    app.ports.messages->ask(LoadErrorText(app.vars.gLoadStep, app.vars.gLoadDetail, report.description, report.number),
                            app.vars.gMissionFileName + QLatin1String(kLoadErrorTitle), MsgButtons::Ok,
                            MsgIcon::Critical);
}

}  // namespace

bool LoadMissionBytes(App& app, QByteArrayView bytes)
{
    auto& v = app.vars;
    ShowMessageScreen(app, QStringLiteral("Loading Mission File"));
    v.gLoadStep = QStringLiteral("Opening Mission File");
    v.gLoadDetail.clear();
    LoadState s;
    std::optional<BusyPointer> busy;
    try {
        busy.emplace(app);
        {
            const CatalogueReading reading(app.db);
            ReadMission(app, s, bytes);
            SettlePlayer(app);
        }
        StoreNewLayouts(app, s);
        {
            const CatalogueReading refreshing(app.db);
            Refresh(app);
        }
        // After the refresh: selecting the first rows writes the status line, which would hide
        // these at once.
        if (s.layoutsNotPlaced > 0)
            ShowStatus(app,
                       QStringLiteral("%1 more Ground Layouts of this file were not placed: a mission holds 20 at the most")
                           .arg(s.layoutsNotPlaced),
                       kRed);
        if (s.crowdedHeaders == 1)
            ShowStatus(app,
                       QStringLiteral("The header %1 had no empty line before it: both sections were read whole")
                           .arg(s.crowdedHeader),
                       kRed);
        else if (s.crowdedHeaders > 1)
            ShowStatus(app,
                       QStringLiteral("The header %1 and %2 more had no empty line before them: every section was "
                                      "read whole")
                           .arg(s.crowdedHeader)
                           .arg(s.crowdedHeaders - 1),
                       kRed);
    } catch (const std::exception& failure) {
        // The message names the step and detail that were under way; the tables keep what was
        // read, but no layout that could not be stored stays placed.
        const QString step = v.gLoadStep, detail = v.gLoadDetail;
        try {
            SettlePlayer(app);
            DropUnstoredLayouts(app, s);
        } catch (const std::exception&) {
        }
        v.gLoadStep = step;
        v.gLoadDetail = detail;
        HideMessageScreen(app);
        busy.reset();
        // The question must not keep other programs from writing the catalogue.
        app.db.releaseReading();
        ReportFailure(app, failure);
        return false;
    }
    busy.reset();
    HideMessageScreen(app);
    return true;
}

QString LoadErrorText(const QString& step, const QString& detail, const QString& description, int number)
{
    return QStringLiteral("While [*** ") + step + detail + QStringLiteral(" ***]") + QLatin1Char('\n')
           + QStringLiteral("The following error occurred.") + QLatin1Char('\n') + description
           + QStringLiteral(" Error [") + QString::number(number) + QLatin1Char(']');
}

bool LoadMissionFile(App& app)
{
    const std::optional<QByteArray> bytes = ReadMissionFile(app);
    return bytes && LoadMissionBytes(app, *bytes);
}

std::optional<QByteArray> ReadMissionFile(App& app)
{
    app.vars.gLoadStep = QStringLiteral("Opening Mission File");
    app.vars.gLoadDetail.clear();
    try {
        return ReadFileBytes(app);
    } catch (const std::exception& failure) {
        ReportFailure(app, failure);
        return std::nullopt;
    }
}


}  // namespace plotar
