#pragma once
// The airfield boxes of the editing window: the start and end runway boxes, which put a path's
// start and end points on runways (Waypoints page) or set a group's take-off and landing runways
// (Formations page), and the fly-by box, which places an airfield as a new waypoint of the current
// path after a preview while the user browses it.
//
// Code that sets a runway box runs nothing: whoever wants a runway placed says for which path or
// group, so choosing a path, showing a page or loading a file never changes another path or group.

#include "state/app.h"

namespace plotar {

// Whose runways a start or end box sets.
struct RunwayTarget {
    enum class Kind { Path, Group };
    Kind kind = Kind::Path;
    int index = 0;

    static RunwayTarget path(int p) { return {Kind::Path, p}; }
    static RunwayTarget group(int g) { return {Kind::Group, g}; }
};

// The start box's position k for the target. A path: its start point goes on runway k. A group:
// its take-off runway becomes k, and so does the start of every path up to gLastPath that it
// flies or that has at most one waypoint. Nothing without a position chosen.
void cmbStartAtRwy_Click(App& app, RunwayTarget target);
// The end box's position k for the target, likewise for end points and landing runways. An end
// point that exists is moved; only a path without any point gets one (its slot 1).
void cmbEndAtRwy_Click(App& app, RunwayTarget target);

// Puts path p's start point, or its end point, on the runway at position k of the airfield lists
// and keeps k as the path's runway. A catalogue that cannot give the runway is reported on the
// status line and leaves the path as it was; false then.
bool SetPathStartRunway(App& app, int path, int k);
bool SetPathEndRunway(App& app, int path, int k);

// A path without any point (PathWPCount 0) gets its end point in slot 1, a copy of its start
// point's position, so that its first waypoint lands in slot 1.
void MakeEndSlot(App& app, int path);

class RunwayChoices {
public:
    explicit RunwayChoices(App& app);
    RunwayChoices(const RunwayChoices&) = delete;
    RunwayChoices& operator=(const RunwayChoices&) = delete;

    // Puts the airfield boxes' handlers on their controls; they stay while the connections are
    // kept, which must not outlive this object.
    [[nodiscard]] Connections wire();

    // The user's choice in the start or end box, for the page shown: the chosen group on the
    // Formations page, the current path on the Waypoints page, where it is also carried to the
    // groups flying that path.
    void scStartCombo_WndMessage();
    void scEndCombo_WndMessage();
    // Gives every group that flies the current path and takes off (lands) there the box's runway,
    // naming the groups changed in red on the status line. Nothing on the Formations page.
    void UpdateGroupTakeoffRwy();
    void UpdateGroupLandingRwy();

    // A row browsed in the fly-by box: the airfield is shown where the new waypoint would go,
    // and no table changes. A full path says so once per browse.
    void scFlybyCombo_WndMessage(int row);
    // The user's choice in the fly-by box: while a key is held it only browses, otherwise the
    // airfield becomes a waypoint of the current path, before its end point.
    void cmbRunways_Click(int row);
    void cmbRunways_KeyDown(int keyCode);
    // Enter commits the airfield browsed with the keys.
    void cmbRunways_KeyUp(int keyCode);
    void cmbRunways_DropDown();
    // The list closed or the box was left without a choice: the path stays as it was.
    void cmbRunways_CloseUp();

    // The airfield shown as a preview, or -1.
    int previewRow() const { return PreviewRow; }
    bool rwyKeyDown() const { return RwyKeyDown; }

private:
    void userChoice(void (*chosen)(App&, RunwayTarget), void (RunwayChoices::*carry)());
    bool flybyRefused();
    void commitFlyby(int row);
    void endBrowse();
    void drawPreview(int row);

    App& app_;
    bool RwyKeyDown = false;
    int PreviewRow = -1;
    bool RefusedThisBrowse = false;
};

}  // namespace plotar
