#include "missionfile/filelayouts.h"

#include "maps/briefingmaps.h"
#include "maps/groundlayouts.h"
#include "missionfile/elementpositions.h"
#include "missionfile/fileerror.h"
#include "missionfile/keyline.h"
#include "missionfile/missionformat.h"
#include "state/catalogue.h"
#include "state/cataloguetransaction.h"
#include "state/coordinates.h"
#include "state/numbers.h"
#include "state/geodesy.h"
#include "state/lookups.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace plotar {

namespace {

namespace key = mis::key;

// RowOf reads the columns by position, so this query and the next must keep the same column order.
const QString kLayoutByIdSQL = QStringLiteral("SELECT UnitTotal,ID,LayoutName,IsDefault,GUType FROM GrndNames Where ID=?");
const QString kLayoutsBySignatureSQL =
    QStringLiteral("SELECT UnitTotal,ID,LayoutName,IsDefault,GUType FROM GrndNames Where UnitTotal=? ORDER BY ID");
// The order matters: WorkedBackCentre takes the first unit as the counterpart of the file's first
// element.
const QString kLayoutUnitsSQL =
    QStringLiteral("SELECT UnitType,Points,Heading,XOffset,YOffset FROM GrndTypes Where ID=? ORDER BY UnitKey");
const QString kNextLayoutIdSQL = QStringLiteral("SELECT NextID FROM qryNextGuID");
// UnitTotal receives the sum of the unit type numbers, not a count of units. The fixed 0 and 1
// match the values FindCandidate gives a layout not yet stored.
const QString kInsertLayoutSQL =
    QStringLiteral("INSERT INTO GrndNames (ID,LayoutName,UnitTotal,IsDefault,GUType) VALUES (?,?,?,0,1)");
const QString kInsertUnitSQL = QStringLiteral(
    "INSERT INTO GrndTypes (ID,UnitType,Points,Heading,XOffset,YOffset,DamageID) VALUES (?,?,?,?,?,?,?)");

// Layout centres are rounded to two decimals of a minute, while a slot bound by LoadRunwaySection
// keeps four.
constexpr std::string_view kCentreMinutes = "00.00";
constexpr std::string_view kSlotMinutes = "00.0000";
constexpr float kBindingMiles = 5.0f;
// The pi of the element positions, so that a new layout's offsets invert them exactly.
constexpr double kDegToRadElement = kElementPi / 180;

using CatalogueUnit = LayoutUnitRow;

// A layout that may stand for the file's layout: a catalogue one, or a new one of this load.
struct Candidate {
    std::int32_t id = 0;
    QString name;
    bool isDefault = false;
    std::int32_t guType = 1;
    std::vector<CatalogueUnit> units;
    // Stays -1 for a catalogue layout.
    int pending = -1;  // index into LoadState::newLayouts
};

// Sorting makes two layouts comparable whatever their unit order, with repeated types still
// counted: 5, 3, 5 becomes 3, 5, 5.
std::vector<std::int16_t> SortedTypes(const std::vector<CatalogueUnit>& units)
{
    std::vector<std::int16_t> types;
    for (const CatalogueUnit& u : units)
        types.push_back(u.type);
    std::sort(types.begin(), types.end());
    return types;
}

// The catalogue's cache, checked once per load: the load reads within one transaction, so it
// cannot change under the load.
LayoutCatalogueCache& LayoutCache(App& app, LoadState& s)
{
    if (!s.layoutCache)
        s.layoutCache = &app.db.layoutCache();
    return *s.layoutCache;
}

const std::vector<CatalogueUnit>& LayoutUnits(App& app, LoadState& s, std::int32_t id)
{
    return Cached(LayoutCache(app, s).units, id, [&] {
        std::vector<CatalogueUnit> units;
        Snapshot rs(app.db, kLayoutUnitsSQL, {id});
        while (rs.next())
            units.push_back({SaturatingCast<std::int16_t>(rs.value(0).toLongLong()),
                             std::int32_t(rs.value(1).toLongLong()), rs.value(2).toDouble(),
                             float(rs.value(3).toDouble()), float(rs.value(4).toDouble())});
        return units;
    });
}

LayoutRow RowOf(const Snapshot& rs)
{
    // Yes/no fields of older catalogues hold -1 for yes: any value but 0 is yes.
    return {std::int32_t(rs.value(1).toLongLong()), rs.value(2).toString(), rs.value(3).toLongLong() != 0,
            std::int32_t(rs.value(4).toLongLong()), rs.value(0).toLongLong()};
}

const std::optional<LayoutRow>& LayoutById(App& app, LoadState& s, std::int32_t id)
{
    return Cached(LayoutCache(app, s).byId, id, [&] {
        std::optional<LayoutRow> row;
        Snapshot rs(app.db, kLayoutByIdSQL, {id});
        if (rs.next())
            row = RowOf(rs);
        return row;
    });
}

const std::vector<LayoutRow>& LayoutsBySignature(App& app, LoadState& s, std::int32_t signature)
{
    return Cached(LayoutCache(app, s).bySignature, signature, [&] {
        std::vector<LayoutRow> rows;
        Snapshot rs(app.db, kLayoutsBySignatureSQL, {signature});
        while (rs.next())
            rows.push_back(RowOf(rs));
        return rows;
    });
}

// The catalogue layout `row` when its units are of exactly the file's types; a layout without
// units is no match.
std::optional<Candidate> Matching(App& app, LoadState& s, const LayoutRow& row, const std::vector<std::int16_t>& types)
{
    const std::vector<CatalogueUnit>& units = LayoutUnits(app, s, row.id);
    // Types alone decide; points, headings and offsets are not compared.
    if (units.empty() || SortedTypes(units) != types)
        return std::nullopt;
    return Candidate{row.id, row.name, row.isDefault, row.guType, units, -1};
}

// Tries the layout id in the comment first, then the catalogue layouts with the same type sum,
// then the new layouts of this load. byComment is true just for the first way, and CloseFileLayout
// uses the comment's heading as a turn only then.
std::optional<Candidate> FindCandidate(App& app, LoadState& s, const GroundElement* comment, std::int32_t signature,
                                       const std::vector<std::int16_t>& types, bool& byComment)
{
    byComment = false;
    if (comment && comment->layoutId > 0) {
        const std::optional<LayoutRow>& row = LayoutById(app, s, comment->layoutId);
        if (row && row->unitTotal > 0) {
            if (auto c = Matching(app, s, *row, types)) {
                byComment = true;
                return c;
            }
        }
    }
    for (const LayoutRow& row : LayoutsBySignature(app, s, signature))
        if (auto c = Matching(app, s, row, types))
            return c;
    // Lets a second run with the same types reuse a layout planned earlier in this load instead of
    // planning another.
    const auto [from, to] = s.newLayoutsBySignature.equal_range(signature);
    for (auto it = from; it != to; ++it) {
        const NewLayout& n = s.newLayouts[it->second];
        Candidate c{n.id, n.name, false, 1, {}, int(it->second)};
        for (const NewLayout::Unit& u : n.units)
            c.units.push_back({u.type, u.points, u.heading, u.north, u.east});
        if (SortedTypes(c.units) == types)
            return c;
    }
    return std::nullopt;
}

// The first non-empty position texts of the layout's elements: its origin.
std::pair<QString, QString> Origin(const std::vector<GroundElement>& elements)
{
    QString lat, lon;
    for (const GroundElement& e : elements) {
        if (lat.isEmpty())
            lat = e.lat.toString();
        if (lon.isEmpty())
            lon = e.lon.toString();
    }
    return {lat, lon};
}

const QString kNoFreeLayoutId = QStringLiteral("The catalogue has no free ground layout id left");

std::int32_t NextLayoutId(App& app)
{
    Snapshot rs(app.db, kNextLayoutIdSQL);
    rs.first();
    return std::int32_t(rs.value(0).toLongLong());
}

std::int32_t PlannedId(App& app, LoadState& s)
{
    // 0 means that no id has been planned yet. Later ids are counted up here, because the planned
    // layouts are not in the catalogue and asking it again would not take them into account.
    if (s.nextNewId == 0)
        s.nextNewId = NextLayoutId(app);
    // The id has to share a row's datum with a runway position, which limits its size.
    if (!LayoutIdFitsDatum(s.nextNewId))
        throw MissionFileError(kNoFreeLayoutId, kErrCatalogue);
    return s.nextNewId++;
}

// Brings mapGroundUnits onto the file's map before the first marker is placed, so the slots' map
// positions are those of the map the page will show.
void EnsureGroundMap(App& app)
{
    const int index = app.frm.cmbSelectMap.listIndex();
    // With no map selected, or with the selected map already shown, the picture is left as it is.
    if (index >= 0 && app.maps.groundUnits.mapIndex != index)
        SetMap(app, app.frm.mapGroundUnits, index);
}

struct Placement {
    QString name;  // the row's text after its number
    std::int32_t datum = 0;
    QString lat, lon;
    OleColour colour = kLayoutMarkerColour;
    float rotation = 0;
    std::uint8_t scored = 0;
};

// The slot it took, or -1 when 20 layouts are placed already.
int Place(App& app, LoadState& s, const Placement& p)
{
    auto& f = app.frm;
    // The next free row is also the index of the slot's record, so rows and GroundUnitRec must
    // stay in step.
    const int slot = f.lstGUAdded.count();
    if (slot >= kMaxPlacedLayouts) {
        ++s.layoutsNotPlaced;
        return -1;
    }
    EnsureGroundMap(app);
    // The slot's turn and scoring are in place before the new row is selected and shown.
    GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(slot)];
    r.GURotation = p.rotation;
    r.GUScored = p.scored;
    float X = 0, Y = 0;
    PlotLatLon(app, f.mapGroundUnits, p.lat, p.lon, X, Y);
    app.vars.gCurLatStr = p.lat;
    app.vars.gCurLonStr = p.lon;
    // The marker number counts from 1, the slot from 0. A refusal is counted like a full list, so
    // callers just test for a slot of 0 or more.
    if (!AddGUMarker(app, GroundSlotRowText(slot, p.name), X, Y, std::uint8_t(slot + 1), p.datum, p.colour, p.lat,
                     p.lon)) {
        ++s.layoutsNotPlaced;
        return -1;
    }
    return slot;
}

double FoldTurn(double degrees)
{
    // fmod keeps the sign, so -90 stays -90 and becomes 270 after the addition.
    double t = std::fmod(degrees, 360.0);
    if (t < 0)
        t += 360;
    // A tiny negative remainder plus 360 can round to exactly 360, which has to become 0.
    return t >= 360 ? 0 : t;
}

// The file layout's centre from its first element and the candidate's first unit: the origin
// moved back by that unit's offset, turned by the layout's heading.
std::pair<QString, QString> WorkedBackCentre(App& app, const Candidate& c, const QString& originLat,
                                             const QString& originLon, double heading)
{
    app.vars.gLoadDetail = QStringLiteral(": Searching MDB.GrndTypes Table for Unit ID ") + Num(c.id);
    // Turning by the opposite heading negates the offset. With heading 360 and a first unit 6
    // units north, an origin at N51 30 is moved 6 minutes south and gives the centre N51 24.00.
    float base = float(heading - 180);
    app.vars.gRwyROT = NormalizeHeading(base);
    SetGUBasePosition(app, originLat, originLon);
    // Needs at least one unit: Matching rejects empty layouts, and a new layout is made from a run
    // that is not empty.
    const CatalogueUnit& first = c.units.front();
    CalcGUUnitPosition(app, first.heading, first.x, first.y);
    // gGULatStr and gGULonStr serve as working space here; CloseFileLayout clears them when it is
    // done.
    app.vars.gGULatStr = FormatLatLonMinutes(app.vars.gGULatStr, kCentreMinutes);
    app.vars.gGULonStr = FormatLatLonMinutes(app.vars.gGULonStr, kCentreMinutes);
    return {app.vars.gGULatStr, app.vars.gGULonStr};
}

// The runway the comment names, when the catalogue has it and it lies within 5 miles of the
// layout: its list position, position texts and heading.
struct Runway {
    std::int16_t position = 0;
    QString lat, lon;
    double heading = 0;
};

float Miles(const App& app, double lat1, double lon1, double lat2, double lon2)
{
    return float(GetDistance(app, float(lat1), float(lon1), float(lat2), float(lon2)) / app.vars.gDistFactor);
}

std::optional<Runway> CommentRunway(App& app, std::int16_t runwayId, const QString& lat, const QString& lon)
{
    if (runwayId == 0)
        return std::nullopt;
    Runway r;
    try {
        // Two lookups are needed: the id gives the list position and the position texts, and the
        // list position then gives the heading. The other results are not used.
        GetRunwayByID(app, r.lat, r.lon, r.position, runwayId);
        QString la, lo;
        std::int16_t type = 0, elevation = 0, id = 0;
        GetAirfieldRunway(app, la, lo, r.position, type, elevation, r.heading, id);
    } catch (const CatalogueError&) {
        return std::nullopt;  // a runway this catalogue lacks: the layout stays where it is
    }
    // The negated test also turns away a distance that is not a number; exactly 5 miles is already
    // too far.
    if (!(Miles(app, LatLonTextToDeg(r.lat), LatLonTextToDeg(r.lon), LatLonTextToDeg(lat), LatLonTextToDeg(lon))
          < kBindingMiles))
        return std::nullopt;
    return r;
}

QString AirfieldText(const App& app, int position)
{
    return app.frm.cmbGrndAirfield.itemText(position);
}

// What a file layout's elements say of it as a whole.
struct FileLayout {
    std::int32_t signature = 0;
    std::vector<std::int16_t> types;  // sorted
    bool anyScores = false, allScore = true;
    const GroundElement* comment = nullptr;  // the first element with the writer's comment
    QString originLat, originLon;
    double heading = 360;  // the comment's, or no turn
};

FileLayout Summarise(const std::vector<GroundElement>& elements)
{
    FileLayout f;
    for (const GroundElement& e : elements) {
        f.signature += e.type;
        f.types.push_back(e.type);
        f.anyScores = f.anyScores || e.points > 0;
        f.allScore = f.allScore && e.points > 0;
        if (!f.comment && e.commented)
            f.comment = &e;
    }
    std::sort(f.types.begin(), f.types.end());
    std::tie(f.originLat, f.originLon) = Origin(elements);
    if (f.comment)
        f.heading = f.comment->heading;
    return f;
}

// Binds the placement to the comment's runway when the layout lies by it; returns the runway's
// heading, which the layout's own turn is counted from, or 0.
double BindToCommentRunway(App& app, const FileLayout& file, const QString& lat, const QString& lon,
                           std::int32_t layoutId, const QString& layoutName, Placement& p)
{
    const std::optional<Runway> runway =
        file.comment ? CommentRunway(app, file.comment->runwayId, lat, lon) : std::nullopt;
    if (!runway)
        return 0;
    p.name = AirfieldText(app, runway->position) + QLatin1Char(' ') + layoutName;
    p.datum = GroundSlotDatum(layoutId, runway->position);
    p.lat = runway->lat;
    p.lon = runway->lon;
    p.colour = kAirfieldMarkerColour;
    return runway->heading;
}

void PlaceRecognised(App& app, LoadState& s, const FileLayout& file, const Candidate& found)
{
    const auto [lat, lon] = WorkedBackCentre(app, found, file.originLat, file.originLon, file.heading);
    Placement p;
    p.name = found.name;
    p.datum = found.id;
    p.lat = lat;
    p.lon = lon;
    bool someUnscored = false;
    for (const CatalogueUnit& u : found.units)
        someUnscored = someUnscored || u.points == 0;
    // "All units" scores every element, which "defaults" cannot when a unit has no points.
    p.scored = file.allScore && someUnscored && found.pending < 0 ? 2 : file.anyScores ? 1 : 0;
    const double base = BindToCommentRunway(app, file, lat, lon, found.id, found.name, p);
    // The comment's heading is the layout's whole turn, however the layout was recognised.
    if (file.comment)
        p.rotation = float(FoldTurn(file.heading - base));
    else if (found.guType > 1 && found.isDefault)
        p.rotation = 90;
    const int slot = Place(app, s, p);
    if (slot >= 0 && found.pending >= 0)
        s.newLayouts[std::size_t(found.pending)].placedIn.push_back(slot);
    if (slot >= 0 && !file.comment && found.guType > 1)
        s.proximity.push_back({slot, found.id, found.name, kBindingMiles, false});
}

// The catalogue offset of a file position from a centre, as the writer turns it: by `base` degrees
// around the centre, after `quarterTurns` quarter turns of the offset itself.
std::pair<float, float> OffsetOf(double lat, double lon, double centreLat, double centreLon, double base,
                                 int quarterTurns)
{
    // Degrees of a great circle north and east of the centre, turned back by the base.
    const double turnedNorth = lat - centreLat;
    const double turnedEast = (lon - centreLon) * std::cos((lat + centreLat) / 2 * kDegToRadElement);
    const double rad = base * kDegToRadElement;
    const double c = std::cos(rad), sn = std::sin(rad);
    const double north = base == 0 ? turnedNorth : turnedNorth * c + turnedEast * sn;
    const double east = base == 0 ? turnedEast : -turnedNorth * sn + turnedEast * c;
    float x = float(north * kOffsetUnitsPerDegree);
    float y = float(east * kOffsetUnitsPerDegree / std::cos(north / 2 * kDegToRadElement));
    for (int i = 0; i < quarterTurns; ++i) {
        const float t = x;
        x = y;
        y = -t;
    }
    return {x, y};
}

void PlaceNew(App& app, LoadState& s, const std::vector<GroundElement>& elements, const FileLayout& file)
{
    NewLayout n;
    n.id = PlannedId(app, s);
    n.name = UnnamedLayoutName(int(s.newLayouts.size()) + 1, app.vars.gMissionFileName);
    n.unitTotal = file.signature;
    Placement p;
    p.name = n.name;
    p.datum = n.id;
    p.lat = FormatLatLonMinutes(file.originLat, kCentreMinutes);
    p.lon = FormatLatLonMinutes(file.originLon, kCentreMinutes);
    p.scored = file.anyScores ? 1 : 0;
    const double base = BindToCommentRunway(app, file, p.lat, p.lon, n.id, n.name, p);
    // The layout keeps the whole quarter turns of its comment's heading. A finer turn stays in
    // the stored offsets: the slot's fine turn moves each unit to a whole degree of bearing.
    const int quarterTurns = file.comment ? int(FoldTurn(file.heading - base) / 90) : 0;
    p.rotation = float(90 * quarterTurns);
    // Its units keep the file's types, points, headings and damage, at offsets that put each one
    // back where the file has it.
    const double centreLat = LatLonTextToDeg(FormatLatLonMinutes(p.lat, kSlotMinutes));
    const double centreLon = LatLonTextToDeg(FormatLatLonMinutes(p.lon, kSlotMinutes));
    for (const GroundElement& e : elements) {
        const auto [north, east] =
            OffsetOf(LatLonTextToDeg(e.lat), LatLonTextToDeg(e.lon), centreLat, centreLon, base, quarterTurns);
        n.units.push_back({e.type, e.points, e.unitHeading - base, north, east, e.damage});
    }
    s.newLayoutsBySignature.emplace(file.signature, s.newLayouts.size());
    s.newLayouts.push_back(std::move(n));
    const int slot = Place(app, s, p);
    if (slot >= 0)
        s.newLayouts.back().placedIn.push_back(slot);
}

}  // namespace

QString UnnamedLayoutName(int k, const QString& missionFileName)
{
    QString base = QFileInfo(missionFileName).fileName();
    // Takes off a dot and a three-letter extension, so k = 2 and "raid.mis" give "Unnamed Layout2
    // in file [raid]". Shorter names stay whole.
    if (base.size() >= 4)
        base.chop(4);
    return QStringLiteral("Unnamed Layout") + Num(k) + QStringLiteral(" in file [") + base + QLatin1Char(']');
}

// Call this before adding the element to s.layout, or the element would be closed with the run
// before it. The last run has no following element to close it, so it needs a call of
// CloseFileLayout.
void BeginGroundElement(App& app, LoadState& s, std::int16_t id, bool commented)
{
    // A commented element whose id starts a new block of ids begins a new layout even if the ids
    // run on without a gap. This keeps two adjoining layouts apart.
    const bool boundary = commented && (id - mis::kGroundElementIdBase) % mis::kElementIdsPerLayout == 0;
    if (!s.layout.empty() && (id != s.lastGroundId + 1 || boundary))
        CloseFileLayout(app, s);
    s.lastGroundId = id;
}

void CloseFileLayout(App& app, LoadState& s)
{
    if (s.layout.empty())
        return;
    const std::vector<GroundElement> elements = std::move(s.layout);
    s.layout.clear();
    auto& v = app.vars;
    v.gLoadDetail = QStringLiteral(": Accessing MDB.GrndNames Table");

    const FileLayout file = Summarise(elements);
    bool byComment = false;
    if (const std::optional<Candidate> found = FindCandidate(app, s, file.comment, file.signature, file.types, byComment))
        PlaceRecognised(app, s, file, *found);
    else
        PlaceNew(app, s, elements, file);
    v.gGULatStr.clear();
    v.gGULonStr.clear();
    v.gRwyROT = -1;
    v.gLoadDetail.clear();
}

void LoadRunwaySection(App& app, LoadState& s, const SectionLines& lines)
{
    auto& v = app.vars;
    std::int16_t runwayId = 0;
    double lat = 0;
    static constexpr KeyTable keys{{key::id}, {key::base_lat}, {key::base_lon}};
    for (QStringView line : lines) {
        s.line = line;
        const KeyLine k(line);
        if (k.value.isEmpty())
            continue;
        const int matched = keys.match(k);
        if (matched == 0) {
            runwayId = ReadShortValue(k.value);
            v.gLoadDetail = Num(runwayId);
        } else if (matched == 1) {
            v.gLoadDetail = Num(runwayId) + QLatin1Char('\n') + QStringLiteral("Translating Base Lat");
            lat = LatLonTextToDeg(FormatLatLonMinutes(RequireCoordinate(k.value, true), kCentreMinutes));
        } else if (matched == 2) {
            v.gLoadDetail = Num(runwayId) + QLatin1Char('\n') + QStringLiteral("Translating Base Lon");
            const double lon = LatLonTextToDeg(FormatLatLonMinutes(RequireCoordinate(k.value, false), kCentreMinutes));
            for (ProximitySlot& ps : s.proximity) {
                GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(ps.slot)];
                const float d = Miles(app, lat, lon, LatLonTextToDeg(r.GULat), LatLonTextToDeg(r.GULon));
                // Each slot goes to its own nearest runway; binding again replaces the airfield.
                if (!(d < kBindingMiles && d <= ps.nearest))
                    continue;
                QString rlat, rlon;
                std::int16_t position = 0;
                GetRunwayByID(app, rlat, rlon, position, runwayId);
                r.GULat = FormatLatLonMinutes(rlat, kSlotMinutes);
                r.GULon = FormatLatLonMinutes(rlon, kSlotMinutes);
                auto& f = app.frm;
                f.lstGUAdded.setItemText(ps.slot, GroundSlotRowText(ps.slot, AirfieldText(app, position) + QLatin1Char(' ') + ps.layoutName));
                f.lstGUAdded.setItemData(ps.slot, GroundSlotDatum(ps.layoutId, position));
                PlotLatLon(app, f.mapGroundUnits, r.GULat, r.GULon, r.GUMapX, r.GUMapY);
                f.txtGULatLon.setText(r.GULat + QLatin1Char(' ') + r.GULon);
                f.mapGroundUnits.cls();
                DrawGUMarkers(app);
                ps.nearest = d;
                ps.bound = true;
            }
        }
    }
}

void StoreNewLayouts(App& app, LoadState& s)
{
    if (s.newLayouts.empty())
        return;
    auto& v = app.vars;
    v.gLoadStep = QStringLiteral("Storing the new Ground Layouts");
    v.gLoadDetail = QStringLiteral(": Accessing MDB.GrndNames Table");
    CatalogueTransaction t(app.db);
    // Asked afresh inside the transaction; the planned ids served just to label the rows until
    // now.
    std::int32_t next = NextLayoutId(app);
    auto& list = app.frm.lstGUAdded;
    for (NewLayout& n : s.newLayouts) {
        const std::int32_t id = next++;
        v.gLoadDetail = QStringLiteral(": Adding Ground Layout [") + n.name + QStringLiteral("] to GrndNames");
        if (!LayoutIdFitsDatum(id))
            throw MissionFileError(kNoFreeLayoutId, kErrCatalogue);
        // Another copy of the program may have stored a layout since the ids were planned.
        if (id != n.id) {
            // Swaps the layout id within the datum and leaves a runway part untouched: with
            // planned id 40 and stored id 42, the datum rises by 2.
            for (int slot : n.placedIn)
                list.setItemData(slot, list.itemData(slot) - n.id + id);
            n.id = id;
        }
        ExecuteStatement(app.db, kInsertLayoutSQL, {id, n.name, n.unitTotal});
        for (const NewLayout::Unit& u : n.units)
            ExecuteStatement(app.db, kInsertUnitSQL,
                             {id, int(u.type), int(u.points), u.heading, double(u.north), double(u.east), int(u.damage)});
    }
    t.commit();
    // Set after the commit, so a failure on the way leaves it false and DropUnstoredLayouts still
    // removes the rows.
    s.newLayoutsStored = true;
    v.gLoadDetail.clear();
}

void DropUnstoredLayouts(App& app, LoadState& s)
{
    if (s.newLayoutsStored)
        return;
    std::vector<int> dropped;
    for (const NewLayout& n : s.newLayouts)
        dropped.insert(dropped.end(), n.placedIn.begin(), n.placedIn.end());
    // Highest slot first, because removing a row moves the later ones down: after removing slot 2,
    // the layout from slot 5 would be found in slot 4.
    std::sort(dropped.rbegin(), dropped.rend());
    auto& list = app.frm.lstGUAdded;
    for (int slot : dropped) {
        if (slot >= list.count())
            continue;
        // RemoveMissionGU is given no slot, so the row is selected first.
        list.setListIndex(slot);
        RemoveMissionGU(app);
    }
}

}  // namespace plotar
