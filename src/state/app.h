#pragma once
// The application object: it owns the mission tables, the shared variables, the editing window's
// controls, the frame's menus and the ports. Each test builds a fresh one.

#include "controls/menus.h"
#include "controls/missioncontrols.h"
#include "state/catalogue.h"
#include "state/mapgeometry.h"
#include "state/missiontables.h"
#include "state/ports.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <type_traits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace plotar {

// Flags that hold handlers back while code changes controls; all false at program start.
struct Gates {
    bool gEventsOn = false;
    bool gWPEventsOn = false;
    bool gPointTextArmed = false;
    bool gUIReady = false;
    bool gMapReady = false;
};

// Closes (or opens) a gate for a scope and gives back the value it had before, also when the
// scope is left by an exception, so nested fills never reopen a gate early.
class GateGuard {
public:
    GateGuard(bool& gate, bool value) : gate_(gate), saved_(gate) { gate_ = value; }
    ~GateGuard() { gate_ = saved_; }
    GateGuard(const GateGuard&) = delete;
    GateGuard& operator=(const GateGuard&) = delete;

private:
    bool& gate_;
    bool saved_;
};

// What the unit-offsets window shows besides its rows: the heading captions of its grid columns,
// the two nudge labels and its record source, a statement with bound values.
struct GUOffsetsView {
    std::map<int, QString> columnCaptions;  // by grid column
    QString lblUpGU;
    QString lblDownGU;
    QString recordSource;
    QVariantList recordBindings;
    // Tooltips of the offsets grid and of the nudge control; empty shows none.
    QString dbgGUOffsetsToolTip;
    QString btnOffsetEditToolTip;
};

// The mission-summary browser's tooltips, by control name ("cmdLoad", "optAllegiance(2)").
struct MissionListView {
    std::vector<std::pair<QString, QString>> toolTips;
};

// What the windows show that is no mission state; the services fill it, the windows show it.
struct WindowData {
    GUOffsetsView guOffsets;  // the unit-offsets window's headings and record source
    MissionListView missionList;
};

// The shared variables of the mission code, named as it names them.
struct SharedState {
    // Selection and counting.
    std::int16_t gCurGroup = 0;
    std::int16_t gCurPilot = 0;
    std::uint8_t gCurPath = 0;
    std::uint8_t gCurWaypoint = 0;
    std::int16_t gLastPath = 0;
    std::uint8_t gGUSlotCount = 0;
    std::int16_t gGUSel = 0;
    std::uint8_t gCurTab = 0;
    std::int16_t gMaxPilots = 0;
    std::int16_t gPctLeft = 0;
    bool gPathAvail = false;
    bool gPilotsAssigned = false;

    // The player.
    std::int16_t gPlayerGroup = 0;
    std::int16_t gPlayerPilot = 0;
    bool gPlayerSet = false;

    // Open windows and other flags.
    bool gNameDlgOpen = false;
    bool gNameDlgMode = false;
    bool gGUOffsetsOpen = false;
    bool gAircraftWinOpen = false;
    bool gGrndNamesWinOpen = false;
    bool gMissionsWinOpen = false;
    bool gSummariesLoaded = false;
    bool gAircraftChanged = false;
    bool gLayoutIsDefault = false;

    // The name dialog's request.
    QString gNameDlgPrompt;
    ListBox* gNameDlgList = nullptr;

    // Folders and options, loaded from and saved to the settings.
    QString gCFSFolder;
    QString gDBPath;
    QString gMapFolder;
    int gLastTab = 0;
    int gShowAllegiance = 0;
    bool gToolTipsOn = false;
    bool gSoundOn = false;
    bool gAutoUpdate = false;
    bool gMetric = false;
    bool gShowOffsetsWin = false;
    double gACListScale = 0;
    int gMDILeft = 0;
    int gMDITop = 0;
    QStringList gRecentFiles;  // newest first, at most four
    QString gUserName;
    int gGUOffsetLeft = 0;
    int gGUOffsetTop = 0;
    // The process's numeric locale in effect when the settings were loaded; nothing outside the
    // process is changed.
    QByteArray gSavedNumericLocale;

    // Units.
    double gDistFactor = 1.0;
    QString gDistUnit;

    // The last aircraft looked up and the aircraft box's query.
    std::int32_t gCurRecID = 0;
    std::int16_t gACFamily = 0;
    std::int16_t gACAllegiance = 0;
    QString gACListSQL;

    // Ground-layout geometry's base heading in degrees.
    double gRwyROT = 0;
    // The two coordinate texts of ground layouts: the unit position last computed, or the centre
    // of the layout being read or edited.
    QString gGULatStr;
    QString gGULonStr;
    // The runway elevation of the layout being written; 0 for a landscape layout.
    std::int16_t gRwyElevation = 0;
    // The group of the pilot that the writer wrote as the player's aircraft; -1 before it has.
    std::int16_t gPlayerGroupSaved = -1;

    // The mission's file.
    QString gMissionPath;
    QString gMissionFileName;

    // The error trail of the mission reader and writer.
    QString gLoadStep;
    QString gLoadDetail;

    // Maps.
    PictureBox* gActiveMap = nullptr;
    QString gCurLatStr;
    QString gCurLonStr;

    // Placed ground layouts: the slot whose marker was last painted as selected (below 0 none)
    // and the slot that follows the mouse while gDragging.
    std::int16_t gGUPrevSel = -1;
    std::int16_t gDragGUIndex = 0;

    // Waypoints page.
    ListBox* gPointsList = nullptr;
    bool gOverlayOn = false;
    std::int16_t gPtDragMode = 0;  // -1 while a press in the point list may reorder points
    bool gDragging = false;        // a waypoint or a placed layout follows the mouse on the map
    QString gPathMsg;              // the path message waiting for the status line

    // Sound effects: one handle per loaded wave, 0 for a wave that could not be loaded.
    std::int32_t gSndCheckbox = 0;
    std::int32_t gSndClick = 0;
    std::int32_t gSndFlak = 0;
    std::int32_t gSndWheelHit = 0;
    int gSoundVolume = 0;  // last volume set on the effects, -5000 (silent) to 0 (full)
    // The about window's opening and closing sounds, loaded the first time it opens.
    std::int32_t gSndAmbient = 0;
    std::int32_t gSndExplosion = 0;
};

// The layout editor's state, which the layout geometry, the layout view and the mission-file
// writer share: the turn of the layout being edited or written, the view's zoom and the unit
// chosen in the unit-offsets window.
struct LayoutEditorState {
    std::int16_t gGUQuarterTurns = 0;  // 0 to 3
    float gGURotFine = 0;              // degrees; 0 is no fine turn
    float gGUZoom = 1.0f;              // 1.0 to 8.0
    int gSelGUIndex = -1;              // row in the offsets grid, -1 for none
    std::int64_t gSelGUKey = 0;        // UnitKey of that row's unit, 0 for none
    bool gShowStationary = false;
    // The catalogue ID of the layout open in the editor (without the airfield part). The layout
    // code's gCurRecID, kept apart from the aircraft lookups' gCurRecID so that choosing an
    // aircraft while a layout is edited never points the editor at another layout.
    std::int32_t gEditLayoutID = 0;
    // What the layout view draws besides the units: the half length of its cursor cross in
    // twips, and the open layout's GUType (1 landscape, 2 airfield, 3 with three runways).
    std::int16_t CursorSize = 240;
    std::uint8_t GUType = 1;
    // The shift and spread the layout view draws with: east shift in km, the negated north shift
    // in km (view Y grows downward) and the spread factor. A click converts back with the same.
    float XFactor = 0;
    float YFactor = 0;
    float Spread = 0;
};

// The geometry of the ground layout whose element positions are being computed, kept from its
// base to its last unit: the base in signed decimal degrees (north and east positive), the base
// heading in radians with its sine and cosine, and the heading of the last unit, in degrees.
struct ElementGeometry {
    double gElemBaseLat = 0;
    double gElemBaseLon = 0;
    double gElemRotRad = 0;
    double gElemRotSin = 0;
    double gElemRotCos = 0;
    double gElemHeading = 0;
};

// The ports; each starts as a quiet stand-in, replaced by the window layer or a test.
struct Ports {
    Ports();
    std::shared_ptr<MessagePort> messages;
    std::shared_ptr<StatusPort> status;
    std::shared_ptr<MessageScreenPort> messageScreen;
    std::shared_ptr<ClockPort> clock;
    std::shared_ptr<HostInfo> host;
    std::shared_ptr<FilePort> files;
    std::shared_ptr<SoundPort> sound;
};

// Operations of the layers above the mission state (maps, windows) that the state's services
// call; each layer installs its own when it is built into the program.
struct UpperServices {
    std::function<void(PictureBox& map, int mapIndex)> SetMap;
    std::function<void()> DrawPaths;
    std::function<void()> DrawGUMarkers;
    std::function<void(int path)> ShowPathRunways;
    std::function<void()> LoadGUOffsets;       // shows the unit-offsets window
    std::function<void()> UnloadGUOffsets;     // closes the unit-offsets window
    // Leaves the layout editor: with writeBack the slot keeps the turn shown, without it (the
    // mission is being replaced) nothing is written.
    std::function<void(bool writeBack)> LeaveLayoutEditor;
    std::function<void()> LoadNameDialog;      // shows the group and pilot name dialog
    std::function<void()> UnloadNameDialog;
    std::function<void()> SizeGUOffsetsWindow;  // fits the unit-offsets window to its rows
    std::function<void()> DropGUOffsetsSelection; // unselects the offsets grid's last selected row
    std::function<void()> RequeryGUOffsets;     // re-reads the unit-offsets window's record source
    std::function<void()> ShowGUOffsetHeadings; // shows the unit-offsets window's captions and labels
    std::function<void()> ShowOffsetsToolTips;  // shows the unit-offsets window's tooltips
    std::function<void()> ShowMissionListToolTips;  // shows the mission-summary browser's tooltips
    std::function<void()> ShowMissionsWindow;   // shows the mission-summary browser
    std::function<void(const QString&)> SetFrameCaption;
    std::function<void(bool busy)> SetBusyPointer;  // the hourglass while a file is written
};

// Runs a service when the layer that offers it is there.
template <class... Args>
void CallService(const std::function<void(Args...)>& service, std::type_identity_t<Args>... args)
{
    if (service)
        service(std::forward<Args>(args)...);
}

class App {
public:
    App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    MissionTables mission;
    SharedState vars;
    LayoutEditorState layoutEdit;
    WindowData windows;
    ElementGeometry elementGeometry;
    Gates gates;
    MissionControls frm;
    MenuModel menus;
    Ports ports;
    UpperServices services;
    MapGeometries maps;
    Catalogue db;  // gDB and gRS
};

// The program's version, as the default texts and the splash show it.
inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 1;

}  // namespace plotar
