#include "state/mission.h"

#include "state/cataloguetransaction.h"
#include "state/services.h"

#include <QRegularExpression>

#include <optional>

namespace plotar {

void ResetMissionData(App& app)
{
    auto& t = app.mission;
    auto& v = app.vars;
    auto& f = app.frm;

    // A layout being edited is left before its slot is emptied; its turn belongs to the mission
    // that is going away.
    if (LayoutEditing(app) && app.services.LeaveLayoutEditor)
        app.services.LeaveLayoutEditor(false);

    app.gates.gWPEventsOn = true;
    for (int path = 0; path < kPathSlots; ++path) {
        auto& p = t.PathRec[std::size_t(path)];
        p.PathEndRwy = kNoRunway;
        p.PathStartRwy = kNoRunway;
        p.PathSelPoint = 0;
        p.PathWPCount = 0;
        p.PathGroup = 0;
        for (int slot = 1; slot < kPointSlots; ++slot) {
            auto& w = t.WaypointRec[std::size_t(path)][std::size_t(slot)];
            w.WPLat.clear();
            w.WPLon.clear();
            w.WPTip.clear();
            w.WPName.clear();
            w.WPMapX = w.WPMapY = 0;
            w.WPAlt = 0;
            w.WPSpeed = 0;
            const bool firstPath = path == 0;
            w.WPIsCAP = firstPath && slot == 1 ? 1 : 0;
            w.WPWarp = firstPath ? 1 : 0;
            w.WPShowOnMap = firstPath ? 1 : 0;
        }
    }
    t.WaypointRec[0][0].WPAlt = 4000;
    t.WaypointRec[0][0].WPSpeed = 400;

    for (int g = 0; g < kGroupSlots; ++g) {
        t.GroupRec[std::size_t(g)] = GroupRecord{};
        t.GroupRec[std::size_t(g)].GrpDirective = 1;
        for (auto& pilot : t.PilotRec[std::size_t(g)]) {
            pilot = PilotRecord{};
            pilot.PilotSkill = pilot.PilotLevel = pilot.PilotDamage = kUnset;
            pilot.PilotACType = kUnset;
        }
    }
    for (auto& gu : t.GroundUnitRec) {
        gu = GroundUnitRecord{};
        gu.GUScored = 1;
    }

    v.gMaxPilots = 12;
    v.gPlayerGroup = v.gPlayerPilot = -1;
    v.gCurGroup = v.gCurPilot = 0;
    v.gActiveMap = &f.mapWayPoints;

    // These raise the controls' handlers as a user's choice would; the gates decide what they do.
    f.cmbSelectMap.setListIndex(0);
    f.cmbGUMap.setListIndex(0);
    f.optColor.choose(0);
    f.cmbFormPattern.setListIndex(0);
    f.cmbDirective.setListIndex(1);
    f.cmbTakeoffFlag.setListIndex(0);
    f.cmbSkill.setListIndex(0);
    f.cmbLevel.setListIndex(0);
    f.cmbMovingType.setListIndex(0);
    f.cmbDamage.setListIndex(0);
    f.cmbRunways.setListIndex(-1);
    f.chkPilotIsAC.setValue(0);
    f.lstPointsExtended.hide();
    v.gPointsList = &f.lstPoints;

    t.GroupRec[0].GrpTOLandFlag = 3;

    ShowTab(app, f.SSTab1.tab());
    UpdateSummaryLabels(app);
}

void NewMission(App& app)
{
    auto& f = app.frm;
    auto& v = app.vars;
    // The handlers a reset raises look up runways and aircraft.
    const CatalogueReading reading(app.db);
    f.lstPoints.clear();
    f.lstGroupName.clear();
    f.lstGUAdded.clear();
    f.lstPilotName.clear();
    f.lstPointsExtended.clear();
    f.txtPoint.setText(QString());
    // The last mission's placed layout and overlay ticks go with it: a mission without layouts
    // or with fewer paths would show them as its own.
    f.btnDeleteGrndUnit.hide();
    f.txtAddedGU.setText(QString());
    f.txtGULatLon.setText(QString());
    f.txtAddedGU.setEnabled(false);
    f.txtGULatLon.setEnabled(false);
    f.optGndHasPoints.choose(1);
    for (int i = 0; i < f.optGndHasPoints.size(); ++i)
        f.optGndHasPoints.button(i).setEnabled(false);
    for (int i = 0; i < f.chkOverlay.size(); ++i)
        f.chkOverlay[i].setValue(0);

    SetMissionDefaults(app);
    // The reset chooses path 0; choosing 15 first makes that choice always run its handler.
    f.optColor.choose(15);
    f.btnSetWaypoints.setEnabled(false);
    f.btnGroupName.setEnabled(true);

    v.gPlayerSet = false;
    v.gCurGroup = v.gCurPilot = 0;
    v.gPlayerGroup = v.gPlayerPilot = -1;
    v.gCurPath = 0;
    v.gLastPath = 0;
    v.gCurWaypoint = 0;
    v.gGUSlotCount = 0;

    EnableGroupControls(app, false);
    EnablePilotDetails(app, false);
    EnablePilotList(app, false);
    ResetMissionData(app);
}

QString DefaultDateText(const QDate& today, const QString& shortDateFormat)
{
    // Always a four-digit year, so that the year's last two digits are the ones replaced.
    QString format = shortDateFormat;
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)y{1,2}(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    // The year must come last for the rule below, and the date must be all digits: a month or
    // day written as a name ("19 Dec 2040") is not what the date box's hint asks for.
    static const QRegularExpression digitsOnly(
        QStringLiteral("^(?:(?<!d)d{1,2}(?!d)|(?<!M)M{1,2}(?!M)|y+|[^A-Za-z'])+$"));
    if (!format.trimmed().endsWith(QLatin1Char('y')) || !digitsOnly.match(format.trimmed()).hasMatch())
        format = QStringLiteral("MM/dd/yyyy");
    QString s = today.toString(format);
    s.chop(2);
    s += QStringLiteral("40");
    if (s.indexOf(QLatin1Char('/')) == 1)
        s.prepend(QLatin1Char('0'));
    if (s.indexOf(QLatin1Char('/'), 3) == 4)
        s.insert(3, QLatin1Char('0'));
    return s;
}

void SetMissionDefaults(App& app)
{
    auto& f = app.frm;
    f.txtSummary.setText(QStringLiteral("This Mission was created with Plotar Version %1.%2.%3 by: Varnel")
                             .arg(kVersionMajor)
                             .arg(kVersionMinor)
                             .arg(kVersionRevision));
    f.txtObjective.setText(QStringLiteral("2 d bug ME"));
    f.txtTitle.setText(app.vars.gUserName + QStringLiteral("'s Mission"));
    f.txtType.setText(QStringLiteral("Plotar"));
    f.txtTip.setText(QStringLiteral("Stay Alive"));
    f.txtPctReqd.setText(QStringLiteral("50"));
    const QDateTime now = app.ports.clock->now();
    f.txtDate.setText(DefaultDateText(now.date(), app.ports.clock->shortDateFormat()));
    f.txtTime.setText(now.time().toString(QStringLiteral("HH:mm")));
}

namespace {

void copyPilot(PilotRecord& to, const PilotRecord& from)
{
    to = from;
}

void emptyPilot(PilotRecord& p)
{
    p = PilotRecord{};
}

}  // namespace

void DeleteGroupData(App& app, int group)
{
    if (group < 0 || group >= kGroupSlots)
        return;
    auto& t = app.mission;
    auto& v = app.vars;
    if (group == v.gPlayerGroup) {
        ClearPlayerFlag(app);
        v.gPlayerGroup = v.gPlayerPilot = -1;
    } else if (v.gPlayerGroup > group) {
        --v.gPlayerGroup;  // the player's pilot moves down with its group
    }
    for (int g = group; g < kGroupSlots - 1; ++g)
        for (int p = 0; p < kPilotSlots; ++p)
            copyPilot(t.PilotRec[std::size_t(g)][std::size_t(p)], t.PilotRec[std::size_t(g + 1)][std::size_t(p)]);
    // Empty the last group up to its first unused slot (all of it when every slot is in use).
    auto& last = t.PilotRec[kGroupSlots - 1];
    for (auto& p : last) {
        if (p.PilotName.isEmpty())
            break;
        emptyPilot(p);
    }
}

void DeletePilotData(App& app, int group, int pilot)
{
    if (group < 0 || group >= kGroupSlots || pilot < 0 || pilot >= kPilotSlots)
        return;
    auto& v = app.vars;
    auto& pilots = app.mission.PilotRec[std::size_t(group)];
    if (pilots[std::size_t(pilot)].PilotIsPlayer == 1) {
        ClearPlayerFlag(app);
        if (v.gPlayerGroup == group && v.gPlayerPilot == pilot)
            v.gPlayerGroup = v.gPlayerPilot = -1;
    } else if (v.gPlayerGroup == group && v.gPlayerPilot > pilot) {
        --v.gPlayerPilot;  // the player's pilot moves down one slot
    }
    for (int q = pilot; q < kPilotSlots; ++q) {
        if (pilots[std::size_t(q)].PilotName.isEmpty())
            break;
        // A full group has no empty slot behind its last pilot: slot 20 is emptied instead.
        if (q + 1 < kPilotSlots)
            copyPilot(pilots[std::size_t(q)], pilots[std::size_t(q + 1)]);
        else
            emptyPilot(pilots[std::size_t(q)]);
    }
}

}  // namespace plotar
