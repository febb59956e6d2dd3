// missiondump CATALOGUE FILE.mis [--imperial] [--save OUT.mis]
//
// Builds a fresh application on the catalogue with the editing window's controls and their
// handlers but no window, opens the file as the program opens a file named on its command line,
// and prints JSON: the outcome (and after a failure the message with its step and detail), every
// field of the mission tables, the shared variables and gates, every control of the editing
// window with its text, value, selection and rows, the frame's caption and the status lines.
// Exits with 0 when the file was loaded, 1 when the load failed, 2 on wrong use.

#include "editor/windowhandlers.h"
#include "maps/mapservices.h"
#include "missionfile/missioncheck.h"
#include "missionfile/missionwriter.h"
#include "missionfile/openmission.h"
#include "state/catalogue.h"
#include "state/geodesy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <clocale>
#include <cstdio>
#include <type_traits>

using namespace plotar;

namespace {

// Runs a mission load without a window and prints the state it leaves behind as JSON. Two ports
// stand in for the user interface: one answers questions by itself and keeps their texts, the
// other keeps the status lines. The main function sets up ports, services, catalogue, units and
// control handlers in that order, since the load relies on them, then opens the mission and saves
// it if asked. Only after that do the small converter functions read tables, shared variables,
// gates and controls, so the dump shows the state after the save as well.
struct Message {
    QString text, title;
};

// Lets the program run unattended: a question that offers No is answered No, other button sets get
// Ok. Text prompts return no value and, unlike questions, are not recorded.
class KeptMessages : public MessagePort {
public:
    MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon) override
    {
        shown.push_back({text, title});
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::No : MsgAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::vector<Message> shown;
};

class KeptStatus : public StatusPort {
public:
    void showStatus(const QString& text, OleColour colour) override
    {
        // Clearing the status line is not kept, so the dump holds just the texts that were shown,
        // in order.
        if (!text.isEmpty())
            lines.append(QJsonObject{{"text", text}, {"colour", qint64(colour)}});
    }
    QJsonArray lines;
};

// Picks the JSON form from the field's type at compile time. A field of a type not listed here
// needs a branch of its own before it can be dumped.
template <class T>
QJsonValue J(const T& v)
{
    // Has to come before the integral test: bool is an integral type too and would be printed as 1
    // or 0 instead of true or false.
    if constexpr (std::is_same_v<T, bool>)
        return v;
    else if constexpr (std::is_integral_v<T>)
        return qint64(v);
    else if constexpr (std::is_floating_point_v<T>)
        return double(v);
    else if constexpr (std::is_same_v<T, QString>)
        return v;
    else if constexpr (std::is_same_v<T, QStringList>)
        return QJsonArray::fromStringList(v);
    else if constexpr (std::is_same_v<T, QByteArray>)
        return QString::fromLatin1(v);
    else if constexpr (std::is_pointer_v<T>)
        return v ? QJsonValue(v->name()) : QJsonValue();
}

// The member's name is also the JSON key, so renaming a member renames it in the output. The order
// of the FIELD lines does not matter, because QJsonObject sorts its keys.
#define FIELD(o, r, name) o[QStringLiteral(#name)] = J(r.name)

QJsonObject Group(const GroupRecord& r)
{
    QJsonObject o;
    FIELD(o, r, GrpPattern);
    FIELD(o, r, GrpSuspended);
    FIELD(o, r, GrpDirective);
    FIELD(o, r, GrpTOLandFlag);
    FIELD(o, r, GrpTakeoffRwy);
    FIELD(o, r, GrpLandingRwy);
    FIELD(o, r, GrpPathStr);
    FIELD(o, r, GrpPilotIsAC);
    return o;
}

QJsonObject Pilot(const PilotRecord& r)
{
    QJsonObject o;
    FIELD(o, r, PilotName);
    FIELD(o, r, PilotACType);
    FIELD(o, r, PilotSkill);
    FIELD(o, r, PilotLevel);
    FIELD(o, r, PilotDamage);
    FIELD(o, r, PilotIsPlayer);
    FIELD(o, r, PilotPoints);
    return o;
}

QJsonObject Path(const PathRecord& r)
{
    QJsonObject o;
    FIELD(o, r, PathWPCount);
    FIELD(o, r, PathStartRwy);
    FIELD(o, r, PathEndRwy);
    FIELD(o, r, PathGroup);
    FIELD(o, r, PathSelPoint);
    return o;
}

QJsonObject Waypoint(const WaypointRecord& r)
{
    QJsonObject o;
    FIELD(o, r, WPLat);
    FIELD(o, r, WPLon);
    FIELD(o, r, WPMapX);
    FIELD(o, r, WPMapY);
    FIELD(o, r, WPAlt);
    FIELD(o, r, WPSpeed);
    FIELD(o, r, WPShowOnMap);
    FIELD(o, r, WPWarp);
    FIELD(o, r, WPIsCAP);
    FIELD(o, r, WPName);
    FIELD(o, r, WPTip);
    return o;
}

QJsonObject GroundSlot(const GroundUnitRecord& r)
{
    QJsonObject o;
    FIELD(o, r, GULat);
    FIELD(o, r, GULon);
    FIELD(o, r, GUMapX);
    FIELD(o, r, GUMapY);
    FIELD(o, r, GUYOffset);
    FIELD(o, r, GUXOffset);
    FIELD(o, r, GUSpread);
    FIELD(o, r, GURotation);
    FIELD(o, r, GUScored);
    return o;
}

// Keeps the table's order and leaves out nothing, so an element's place in the JSON array, counted
// from 0, is its place in the table, whether or not the slot is in use.
template <class Table, class Row>
QJsonArray Rows(const Table& table, Row row)
{
    QJsonArray a;
    for (const auto& r : table)
        a.append(row(r));
    return a;
}

// Pilots and waypoints are tables of tables: the lambda calls Rows again for each inner table, so
// PilotRec[2][0] in the output is the same element as in the program.
QJsonObject Tables(const MissionTables& t)
{
    return {
        {"GroupRec", Rows(t.GroupRec, Group)},
        {"PilotRec", Rows(t.PilotRec, [](const auto& g) { return Rows(g, Pilot); })},
        {"PathRec", Rows(t.PathRec, Path)},
        {"WaypointRec", Rows(t.WaypointRec, [](const auto& p) { return Rows(p, Waypoint); })},
        {"GroundUnitRec", Rows(t.GroundUnitRec, GroundSlot)},
    };
}

// The list is kept by hand: a member added to SharedState shows up in the dump only once it has a
// line here.
QJsonObject Shared(const SharedState& v)
{
    QJsonObject o;
    FIELD(o, v, gCurGroup);
    FIELD(o, v, gCurPilot);
    FIELD(o, v, gCurPath);
    FIELD(o, v, gCurWaypoint);
    FIELD(o, v, gLastPath);
    FIELD(o, v, gGUSlotCount);
    FIELD(o, v, gGUSel);
    FIELD(o, v, gCurTab);
    FIELD(o, v, gMaxPilots);
    FIELD(o, v, gPctLeft);
    FIELD(o, v, gPathAvail);
    FIELD(o, v, gPilotsAssigned);
    FIELD(o, v, gPlayerGroup);
    FIELD(o, v, gPlayerPilot);
    FIELD(o, v, gPlayerSet);
    FIELD(o, v, gNameDlgOpen);
    FIELD(o, v, gNameDlgMode);
    FIELD(o, v, gGUOffsetsOpen);
    FIELD(o, v, gAircraftWinOpen);
    FIELD(o, v, gGrndNamesWinOpen);
    FIELD(o, v, gMissionsWinOpen);
    FIELD(o, v, gSummariesLoaded);
    FIELD(o, v, gAircraftChanged);
    FIELD(o, v, gLayoutIsDefault);
    FIELD(o, v, gNameDlgPrompt);
    FIELD(o, v, gNameDlgList);
    FIELD(o, v, gCFSFolder);
    FIELD(o, v, gDBPath);
    FIELD(o, v, gMapFolder);
    FIELD(o, v, gLastTab);
    FIELD(o, v, gShowAllegiance);
    FIELD(o, v, gToolTipsOn);
    FIELD(o, v, gSoundOn);
    FIELD(o, v, gAutoUpdate);
    FIELD(o, v, gMetric);
    FIELD(o, v, gShowOffsetsWin);
    FIELD(o, v, gACListScale);
    FIELD(o, v, gMDILeft);
    FIELD(o, v, gMDITop);
    FIELD(o, v, gRecentFiles);
    FIELD(o, v, gUserName);
    FIELD(o, v, gGUOffsetLeft);
    FIELD(o, v, gGUOffsetTop);
    FIELD(o, v, gSavedNumericLocale);
    FIELD(o, v, gDistFactor);
    FIELD(o, v, gDistUnit);
    FIELD(o, v, gCurRecID);
    FIELD(o, v, gACFamily);
    FIELD(o, v, gACAllegiance);
    FIELD(o, v, gACListSQL);
    FIELD(o, v, gRwyROT);
    FIELD(o, v, gGULatStr);
    FIELD(o, v, gGULonStr);
    FIELD(o, v, gRwyElevation);
    FIELD(o, v, gPlayerGroupSaved);
    FIELD(o, v, gMissionPath);
    FIELD(o, v, gMissionFileName);
    FIELD(o, v, gLoadStep);
    FIELD(o, v, gLoadDetail);
    FIELD(o, v, gActiveMap);
    FIELD(o, v, gCurLatStr);
    FIELD(o, v, gCurLonStr);
    FIELD(o, v, gGUPrevSel);
    FIELD(o, v, gDragGUIndex);
    FIELD(o, v, gPointsList);
    FIELD(o, v, gOverlayOn);
    FIELD(o, v, gPtDragMode);
    FIELD(o, v, gDragging);
    FIELD(o, v, gPathMsg);
    FIELD(o, v, gSndCheckbox);
    FIELD(o, v, gSndClick);
    FIELD(o, v, gSndFlak);
    FIELD(o, v, gSndWheelHit);
    FIELD(o, v, gSoundVolume);
    FIELD(o, v, gSndAmbient);
    FIELD(o, v, gSndExplosion);
    return o;
}

QJsonObject GatesOf(const Gates& g)
{
    QJsonObject o;
    FIELD(o, g, gEventsOn);
    FIELD(o, g, gWPEventsOn);
    FIELD(o, g, gPointTextArmed);
    FIELD(o, g, gUIReady);
    FIELD(o, g, gMapReady);
    return o;
}

// Tries the control types one after another and the first match decides the kind, so the order of
// the casts matters. A control that fits none is still listed, as "other", with its name and the
// two flags.
QJsonObject ControlOf(Control* c)
{
    QJsonObject o{{"name", c->name()}, {"enabled", c->enabled()}, {"shown", c->shown()}};
    if (!c->tag().isEmpty())
        o["tag"] = c->tag();
    if (auto* t = dynamic_cast<TextBox*>(c)) {
        o["kind"] = "text";
        o["text"] = t->text();
    } else if (auto* l = dynamic_cast<ItemList*>(c)) {
        // A combo box is caught by the ItemList test as well, so a second cast tells the two apart
        // while they share the code for rows and selection.
        o["kind"] = dynamic_cast<ComboBox*>(c) ? "combo" : "list";
        o["listIndex"] = l->listIndex();
        QJsonArray rows;
        for (const ListRow& r : l->rows())
            rows.append(QJsonObject{{"text", r.text}, {"datum", qint64(r.datum)}, {"selected", r.selected}});
        o["rows"] = rows;
    } else if (auto* k = dynamic_cast<CheckBox*>(c)) {
        // Tested ahead of Captioned, so that a check box is reported with its value and not just
        // its caption.
        o["kind"] = "check";
        o["caption"] = k->caption();
        o["value"] = k->value();
    } else if (auto* cap = dynamic_cast<Captioned*>(c)) {
        o["kind"] = "captioned";
        o["caption"] = cap->caption();
    } else if (auto* u = dynamic_cast<UpDown*>(c)) {
        o["kind"] = "updown";
        o["value"] = u->value();
    } else if (auto* p = dynamic_cast<PictureBox*>(c)) {
        o["kind"] = "picture";
        // Without its folder the picture's name stays the same wherever the installation lies.
        o["picture"] = QFileInfo(p->pictureFile()).fileName();
        // Just the number of drawing operations is given, enough to see whether something was
        // drawn.
        o["drawingOperations"] = qint64(p->drawing().size());
    } else if (auto* tab = dynamic_cast<TabControl*>(c)) {
        o["kind"] = "tabs";
        o["value"] = tab->tab();
    } else {
        o["kind"] = "other";
    }
    return o;
}

QJsonArray Controls(MissionControls& f)
{
    QJsonArray a;
    for (Control* c : f.allControls())
        a.append(ControlOf(c));
    // Option groups are not in the list of controls and are added after them; their entries have
    // no "enabled" or "shown" key.
    for (OptionGroup* g : f.allOptionGroups())
        a.append(QJsonObject{{"name", g->name()}, {"kind", "options"}, {"value", g->chosen()}});
    return a;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    // Has to follow the application object, whose constructor takes over the user's locale on
    // Unix. A decimal comma from there would change how C functions read and write numbers.
    std::setlocale(LC_NUMERIC, "C");
    QStringList args = QCoreApplication::arguments().mid(1);
    // removeAll returns how many it took out, so the switch may stand anywhere. Taking it out
    // first also keeps it from being read as the file name after --save.
    const bool imperial = args.removeAll(QStringLiteral("--imperial")) > 0;
    QString saveTo;
    // A --save at the very end has no file name and is left in the list. With catalogue and
    // mission before it, at is 2 and the size 3, so the count below is not 2 and the usage text
    // appears.
    if (const int at = int(args.indexOf(QStringLiteral("--save"))); at >= 0 && at + 1 < args.size()) {
        saveTo = QFileInfo(args[at + 1]).absoluteFilePath();
        args.remove(at, 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: missiondump CATALOGUE FILE.mis [--imperial] [--save OUT.mis]\n");
        return 2;
    }

    App app;
    // Kept under their own types here, because the dump later reads shown and lines, which the
    // port interfaces in app.ports do not offer.
    auto messages = std::make_shared<KeptMessages>();
    auto status = std::make_shared<KeptStatus>();
    app.ports.messages = messages;
    app.ports.status = status;
    InstallMapServices(app);
    QString caption = QStringLiteral("Plotar");
    // Each call replaces the text, so the dump gets the last caption set, or "Plotar" if none was.
    app.services.SetFrameCaption = [&caption](const QString& c) { caption = c; };

    // A catalogue that does not open ends the run with 2, like wrong use, and prints no JSON. The
    // reason given is the last message shown, or empty if there was none.
    if (OpenDatabase(app, args[0]) != CatalogueOpen::Opened) {
        const QString text = messages->shown.empty() ? QString() : messages->shown.back().text;
        std::fprintf(stderr, "missiondump: the catalogue cannot be used: %s\n", qPrintable(text));
        return 2;
    }
    auto& v = app.vars;
    v.gDBPath = args[0];
    // The demo installation keeps its pictures beside its data folder.
    const QDir data = QFileInfo(args[0]).dir();
    // For demo/data/x.mdb the folder is demo/data and the result demo/Plotar Maps/. cleanPath
    // leaves no slash at the end, so one is added. Without such a folder gMapFolder keeps the
    // value it had.
    if (data.exists(QStringLiteral("../Plotar Maps")))
        v.gMapFolder = QDir::cleanPath(data.filePath(QStringLiteral("../Plotar Maps"))) + QLatin1Char('/');
    v.gMetric = !imperial;
    // Must follow the assignment of gMetric and come before the load, so that the mission is read
    // with the chosen units in force.
    ApplyUnitModel(app);

    // The editing window's handlers as the frame puts them on its controls.
    WindowHandlers handlers(app);

    const QString path = QFileInfo(args[1]).absoluteFilePath();
    const bool loaded = OpenMissionFromPath(app, path);

    // After a load, the mission check and the save, as File > Save As does them.
    QString saved;
    if (loaded && !saveTo.isEmpty()) {
        if (!ValidateMission(app)) {
            saved = QStringLiteral("refused by the check");
        } else {
            // SaveMissionFile is given no path, so the target is set through the shared variables.
            // They are changed before the dump reads them; the file that was opened is still named
            // under "file".
            v.gMissionPath = saveTo;
            v.gMissionFileName = QFileInfo(saveTo).fileName();
            // Every result other than Failed counts as saved.
            saved = SaveMissionFile(app) == SaveResult::Failed ? QStringLiteral("failed") : QStringLiteral("saved");
        }
    }

    QJsonObject out;
    out["file"] = path;
    out["outcome"] = loaded ? "loaded" : "failed";
    if (!saveTo.isEmpty())
        out["save"] = QJsonObject{{"file", saveTo}, {"outcome", loaded ? saved : QStringLiteral("not loaded")}};
    // Nothing is saved after a failed load, so the last message kept does not come from the check
    // or the save. The full list follows under "messages".
    if (!loaded && !messages->shown.empty()) {
        out["failure"] = QJsonObject{{"step", v.gLoadStep},
                                     {"detail", v.gLoadDetail},
                                     {"title", messages->shown.back().title},
                                     {"message", messages->shown.back().text}};
    }
    QJsonArray shown;
    for (const Message& m : messages->shown)
        shown.append(QJsonObject{{"title", m.title}, {"text", m.text}});
    out["messages"] = shown;
    out["caption"] = caption;
    out["tables"] = Tables(app.mission);
    out["shared"] = Shared(v);
    out["gates"] = GatesOf(app.gates);
    out["controls"] = Controls(app.frm);
    out["status"] = status->lines;
    // toJson gives UTF-8, and fputs writes it as it is, so percent signs in mission texts are not
    // taken for format codes.
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Indented).constData(), stdout);
    // With --save the load alone is not enough: a mission refused by the check or a failed save
    // also ends with 1, though the JSON has been printed in full.
    return loaded && (saveTo.isEmpty() || saved == QLatin1String("saved")) ? 0 : 1;
}
