#pragma once
// The program's main window: the menu bar, the area of child windows with the editing window in
// it, and the status line. Its load completes start-up; its close runs the shut-down.

#include "editor/editorevents.h"
#include "editor/formations.h"
#include "editor/layouteditor.h"
#include "editor/runwaychoices.h"
#include "editor/waypointspage.h"
#include "frame/editmenus.h"
#include "frame/toolsmenus.h"
#include "state/app.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

class QMdiArea;
class QSettings;

namespace plotar {

class CatalogueWindows;
class FrameMenus;
class GUOffsetsHost;
class StatusLine;
class frmNewRecord;

// The frame's fixed sizes, in twips.
inline constexpr double kFrameHeight = 7296;
inline constexpr double kEditingWindowWidth = 9396;
inline constexpr double kEditingWindowHeight = 6312;

// Why the frame is asked to close, as the close question needs it.
enum UnloadMode {
    kUnloadWindowClose = 0,  // the window's own close: the close box, its system menu, Alt+F4
    kUnloadProgram = 1,      // File > Exit
    kUnloadSessionEnd = 2,   // the desktop session ends
};

class MDIPlotar : public QMainWindow {
    Q_OBJECT
public:
    // The settings store is read at start and written at the close.
    MDIPlotar(App& app, QSettings& settings, QString commandLine, QWidget* parent = nullptr);
    ~MDIPlotar() override;

    // Runs the frame's load; false when the program is to end at once: the user declined to
    // locate the catalogue or its mission-summary table cannot be read.
    bool MDIForm_Load();
    // True when the close is to be cancelled; otherwise the shut-down steps have run.
    bool MDIForm_QueryUnload(int unloadMode);
    // Shows the editing window in the frame, at the top left, in its fixed size.
    void LoadMainWindow();
    // File > Exit: the frame closes without the close question.
    void mnuExit_Click();

    FrmMissionEvents& events() { return events_; }
    WaypointsPage& waypointsPage() { return waypoints_; }
    RunwayChoices& runwayChoices() { return runways_; }
    FormationsPage& formations() { return formations_; }
    frmNewRecord* nameDialog() const { return nameDialog_; }
    StatusLine* statusLine() const { return status_; }
    FrameMenus* frameMenus() const { return menus_; }
    QMdiArea* mdiArea() const { return mdi_; }
    QMdiSubWindow* missionSubWindow() const { return missionSub_; }
    QWidget* missionWindow() const { return missionWindow_; }
    bool shutDownDone() const { return shutDown_; }

    // The frame's position in twips, as the settings keep it.
    QPointF positionTwips() const;

signals:
    // The load has shown the editing window and is complete.
    void loaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool openCatalogue();
    void fitToEditingWindow();
    void keepOnScreen();
    void wireMissionWindow();

    App& app_;
    QSettings& settings_;
    QString commandLine_;
    FrmMissionEvents events_;
    EditMenus edit_;
    ToolsMenus tools_;
    WaypointsPage waypoints_;
    RunwayChoices runways_;
    FormationsPage formations_;
    GroundUnitsPage groundUnits_;
    LayoutEditor layoutEditor_;
    Connections missionWiring_;  // the editing window's handlers, released before events_
    Connections pageWiring_;     // the pages' and the airfield boxes' handlers, released before them
    frmNewRecord* nameDialog_ = nullptr;
    Connections menuWiring_;
    QMdiArea* mdi_ = nullptr;
    CatalogueWindows* catalogues_ = nullptr;
    StatusLine* status_ = nullptr;
    FrameMenus* menus_ = nullptr;
    QPointer<QMdiSubWindow> missionSub_;
    QPointer<QWidget> missionWindow_;
    GUOffsetsHost* guOffsets_ = nullptr;
    int pendingUnloadMode_ = kUnloadWindowClose;
    bool shutDown_ = false;
};

}  // namespace plotar
