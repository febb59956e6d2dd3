#include "missionfile/missioncheck.h"

#include "missionfile/missionformat.h"
#include "missionfile/missionview.h"
#include "state/mission.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace plotar {

namespace {

constexpr QChar kLF = u'\n';

// Expects a Count(*) query with one placeholder. Such a query yields exactly one row even when
// nothing matches, which is why the row is read without testing that there is one.
qlonglong CountRows(App& app, const QString& sql, const QVariant& value)
{
    Snapshot rs(app.db, sql, {value});
    rs.first();
    return rs.value(0).toLongLong();
}

bool AircraftKnown(App& app, int acId)
{
    return CountRows(app, QStringLiteral("SELECT Count(*) FROM Aircraft WHERE AcID=?"), acId) > 0;
}

// Positions count from 0 but Recnum from 1, so position 0 looks for Recnum 1. An unset position of
// -1 would look for Recnum 0.
bool AirfieldKnown(App& app, int position)
{
    return CountRows(app, QStringLiteral("SELECT Count(*) FROM Airfields WHERE Recnum=?"), position + 1) > 0;
}

// "a", "a or b", "a, b or c".
QString Alternatives(const QStringList& items)
{
    // Also keeps an empty list away from last(), which needs at least one item.
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + items.last();
}

void CheckPaths(const App& app, QString& msg)
{
    bool found = false;
    const int last = LastPathInUse(app);
    for (int p = 0; p <= last; ++p) {
        // PathWPCount stands one above the number of waypoints: 2 is reported as "only 1", and 3
        // is the first count that passes. Paths with 0 or 1 have no waypoints and are skipped, so
        // gaps between used paths are allowed.
        const int count = app.mission.PathRec[std::size_t(p)].PathWPCount;
        if (count == 2) {
            msg += QStringLiteral("WAYPOINT TAB ERR: Path ") + QString::number(mis::PathId(p)) +
                   QStringLiteral(" has only ") + QString::number(count - 1) + QStringLiteral(" waypoints assigned.") +
                   kLF + QStringLiteral("You must have 2 or more waypoints assigned for each path.") + kLF + kLF;
            // Setting found here keeps the "no waypoints" message from following this one. The
            // search stops at the first short path, so later ones show up at the next attempt.
            found = true;
            break;
        }
        if (count > 2)
            found = true;
    }
    if (!found)
        msg += QStringLiteral("WAYPOINT TAB ERR: No waypoints have been assigned ") + kLF;
}

void CheckGroupsAndPlayer(const App& app, int groups, QString& msg)
{
    // Whether every group has pilots is read from the tables: a flag that only remembers the last
    // pilot or group added misses a group made before the last pilot was added.
    bool everyGroupHasPilots = true;
    for (int g = 0; g < groups; ++g)
        everyGroupHasPilots = everyGroupHasPilots && PilotsInGroup(app, g) > 0;
    // The chain below gives at most one message, the most basic first: no groups, then a group
    // without pilots, then no player, then several players. The player counts as assigned only
    // when both gPlayerSet and the pilot slots say so.
    const std::size_t players = PlayerSlots(app).size();
    if (groups == 0)
        msg += QStringLiteral("FORMATION TAB ERR: Formations have not been defined.") + kLF;
    else if (!everyGroupHasPilots)
        msg += QStringLiteral("FORMATION TAB ERR: Pilots have not been assigned to 1 or more formation(s).") + kLF;
    else if (!app.vars.gPlayerSet || players == 0)
        msg += QStringLiteral("FORMATION TAB ERR: The Player has not been assigned to any formation.") + kLF;
    else if (players > 1)
        msg += QStringLiteral("FORMATION TAB ERR: More than one pilot has been assigned as the Player.") + kLF;

    // Separate from the chain above, so every group without a path is named even when another
    // problem was already reported.
    for (int g = 0; g < groups; ++g)
        if (app.mission.GroupRec[std::size_t(g)].GrpPathStr.isEmpty())
            msg += QStringLiteral("FORMATION TAB ERR: Formation ") + QString::number(mis::GroupId(g)) +
                   QStringLiteral(" does not have path(s) assigned.") + kLF;
}

void CheckGroupForSave(App& app, int g, QString& msg)
{
    const auto& f = app.frm;
    const GroupRecord& group = app.mission.GroupRec[std::size_t(g)];
    const QString id = QString::number(mis::GroupId(g));
    const QString formation = QStringLiteral("Formation ") + id;
    const int pilots = PilotsInGroup(app, g);

    if (!HasPosition(f.cmbFormPattern, group.GrpPattern)) {
        msg += QStringLiteral("FORMATION TAB ERR: ") + formation +
               QStringLiteral(" does not have a formation pattern assigned.") + kLF;
    } else {
        // Pilot ids leave room for 20 pilots in a group, whatever the pattern holds.
        const qlonglong positions = std::min<qlonglong>(
            CountRows(app, QStringLiteral("SELECT Count(*) FROM frmPatterns WHERE frmID=?"),
                      f.cmbFormPattern.itemData(group.GrpPattern)),
            mis::kPilotIdsPerGroup);
        // The cap matters because ids would otherwise run into the next group: pilot 20 of group 0
        // would be 1020, which is pilot 0 of group 1. A pattern with 24 rows therefore counts as
        // 20 positions.
        if (pilots > positions)
            msg += QStringLiteral("FORMATION TAB ERR: ") + formation + QStringLiteral(" has ") +
                   QString::number(pilots) + QStringLiteral(" pilots but its formation pattern has only ") +
                   QString::number(positions) + QStringLiteral(" positions.") + kLF;
    }

    if (!HasPosition(f.cmbTakeoffFlag, group.GrpTOLandFlag)) {
        msg += QStringLiteral("FORMATION TAB ERR: ") + formation +
               QStringLiteral(" does not have a takeoff and land flag assigned.") + kLF;
    } else {
        // The flag is the item's data, not its position in the box. Taking off and landing are
        // tested independently, so an airfield the flag does not use is never reported.
        const std::int32_t flag = f.cmbTakeoffFlag.itemData(group.GrpTOLandFlag);
        if (TakesOff(flag) && !AirfieldKnown(app, group.GrpTakeoffRwy))
            msg += QStringLiteral("FORMATION TAB ERR: The takeoff airfield of formation ") + id +
                   QStringLiteral(" is not in the catalogue.") + kLF;
        if (Lands(flag) && !AirfieldKnown(app, group.GrpLandingRwy))
            msg += QStringLiteral("FORMATION TAB ERR: The landing airfield of formation ") + id +
                   QStringLiteral(" is not in the catalogue.") + kLF;
    }

    // Gathers a pilot's unset choices into one line. With skill and damage unset, pilot 2 of group
    // 1 gives "Pilot 1022 of formation 6001 has no skill or damage assigned." The aircraft is
    // looked up by its catalogue id, the other three by box position.
    for (int p = 0; p < pilots; ++p) {
        const PilotRecord& pilot = app.mission.PilotRec[std::size_t(g)][std::size_t(p)];
        QStringList unset;
        if (!AircraftKnown(app, pilot.PilotACType))
            unset << QStringLiteral("aircraft");
        if (!HasPosition(f.cmbSkill, pilot.PilotSkill))
            unset << QStringLiteral("skill");
        if (!HasPosition(f.cmbLevel, pilot.PilotLevel))
            unset << QStringLiteral("level");
        if (!HasPosition(f.cmbDamage, pilot.PilotDamage))
            unset << QStringLiteral("damage");
        if (!unset.isEmpty())
            msg += QStringLiteral("FORMATION TAB ERR: Pilot ") + QString::number(mis::PilotUnitId(g, p)) +
                   QStringLiteral(" of formation ") + id + QStringLiteral(" has no ") + Alternatives(unset) +
                   QStringLiteral(" assigned.") + kLF;
    }
}

void CheckLayouts(App& app, QString& msg)
{
    const int layouts = std::min(app.frm.lstGUAdded.count(), kGroundSlots);
    for (int k = 0; k < layouts; ++k) {
        const std::int32_t datum = app.frm.lstGUAdded.itemData(k);
        const QString name = app.frm.lstGUAdded.itemText(k);
        // Each item's data carries the layout id and, for some layouts, an airfield position.
        // Exactly 60 units still pass; element 60 of slot 0 would get id 2060, which belongs to
        // element 0 of slot 1.
        const qlonglong units =
            CountRows(app, QStringLiteral("SELECT Count(*) FROM GrndTypes WHERE ID=?"), LayoutIdOf(datum));
        if (units == 0)
            msg += QStringLiteral("GROUND UNITS TAB ERR: Ground layout ") + name + QStringLiteral(" has no units in the catalogue.") +
                   kLF;
        else if (units > mis::kElementIdsPerLayout)
            msg += QStringLiteral("GROUND UNITS TAB ERR: Ground layout ") + name + QStringLiteral(" has ") +
                   QString::number(units) + QStringLiteral(" units; a placed layout may have at most ") +
                   QString::number(mis::kElementIdsPerLayout) + QStringLiteral(".") + kLF;
        // Tests whether an airfield is present, not its value, so position 0 is checked like the
        // others.
        if (const auto airfield = LayoutAirfieldOf(datum); airfield && !AirfieldKnown(app, *airfield))
            msg += QStringLiteral("GROUND UNITS TAB ERR: The airfield of ground layout ") + name +
                   QStringLiteral(" is not in the catalogue.") + kLF;
    }
}

// A date as the Summary page writes it: day and month in the order of the user's short date
// form, or month first as the box's hint and missions made elsewhere have it, then a year of two
// or four digits; and a day the calendar has.
bool IsMissionDate(const QString& text, bool dayFirst)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})([/.-] ?)(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    const int first = m.captured(1).toInt(), second = m.captured(3).toInt(), year = m.captured(4).toInt();
    return QDate(year, first, second).isValid() || (dayFirst && QDate(year, second, first).isValid());
}

bool IsMissionTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    return form.match(text).hasMatch();
}

// The writer rounds whatever number the box holds; a percentage the game can use is whole and
// at most 100.
bool IsRequiredPercentage(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*\\d{1,3}\\s*$"));
    return form.match(text).hasMatch() && text.trimmed().toInt() <= 100;
}

// Empty time and percentage boxes are written as their defaults; the date has none.
void CheckSummary(const App& app, QString& msg)
{
    const auto& f = app.frm;
    const QString dateForm = app.ports.clock ? app.ports.clock->shortDateFormat() : QString();
    const bool dayFirst = dateForm.indexOf(QLatin1Char('d')) >= 0
                          && dateForm.indexOf(QLatin1Char('d')) < dateForm.indexOf(QLatin1Char('M'));
    if (!IsMissionDate(f.txtDate.text(), dayFirst))
        msg += QStringLiteral("SUMMARY TAB ERR: The Mission Date \"") + f.txtDate.text() +
               QStringLiteral("\" is not a date such as ") + DefaultDateText(QDate(1940, 6, 28), dateForm) +
               QLatin1Char('.') + kLF;
    if (!f.txtTime.text().isEmpty() && !IsMissionTime(f.txtTime.text()))
        msg += QStringLiteral("SUMMARY TAB ERR: The Mission Time \"") + f.txtTime.text() +
               QStringLiteral("\" is not a time from 00:00 to 23:59 (hh:mm).") + kLF;
    if (!f.txtPctReqd.text().isEmpty() && !IsRequiredPercentage(f.txtPctReqd.text()))
        msg += QStringLiteral("SUMMARY TAB ERR: The required percentage \"") + f.txtPctReqd.text() +
               QStringLiteral("\" is not a whole number from 0 to 100.") + kLF;
}

}  // namespace

QString MissionProblems(App& app)
{
    QString msg;
    CheckPaths(app, msg);
    const int groups = std::min(app.frm.lstGroupName.count(), kGroupSlots);
    CheckGroupsAndPlayer(app, groups, msg);
    try {
        for (int g = 0; g < groups; ++g)
            CheckGroupForSave(app, g, msg);
        CheckLayouts(app, msg);
    } catch (const CatalogueError& e) {
        msg += QStringLiteral("CATALOGUE ERR: The catalogue could not be read: ") + QString::fromStdString(e.what()) +
               kLF;
    }
    CheckSummary(app, msg);
    if (app.frm.txtTitle.text().isEmpty())
        msg += QStringLiteral("SUMMARY TAB ERR: A Mission Title has not been provide");
    return msg;
}

bool ValidateMission(App& app)
{
    const QString msg = MissionProblems(app);
    if (msg.isEmpty())
        return true;
    // The box offers only Ok, so its answer is not needed.
    app.ports.messages->ask(msg, QStringLiteral("Unable to Save Mission File"), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

}  // namespace plotar
