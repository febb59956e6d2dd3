#pragma once
// The Waypoints page: choosing the current path, drawing and editing it on the map with the mouse,
// the waypoint list with its range selection and reordering, the point's position, altitude,
// speed, flags, name and tip, the overlay boxes and the map choice. The runway and fly-by boxes
// are RunwayChoices'.

#include "state/app.h"

namespace plotar {

// A whole coordinate text of a waypoint as the page shows it: "N51 30.25 W00 07.65", upper case,
// minutes below 60.
bool ValidPointText(QStringView text);

// The bounds the altitude and speed boxes store: a speed must stay within the table's 16 bits
// when it is converted to kilometres per hour.
inline constexpr int kMaxAltitude = 99999;
int MaxSpeed(bool metric);

class WaypointsPage {
public:
    explicit WaypointsPage(App& app);
    WaypointsPage(const WaypointsPage&) = delete;
    WaypointsPage& operator=(const WaypointsPage&) = delete;

    // Puts the page's handlers on its controls; they stay while the connections are kept, which
    // must not outlive this object.
    [[nodiscard]] Connections wire();

    // Makes path Index the current path: its captions, its rows, its runways (an empty path starts
    // at position 16 and ends at position 8 of the airfield lists, or at the last airfield when
    // there are fewer), and draws it.
    void optColor_Click(int Index);
    void chkOverlay_Click(int Index);

    // Any button but the right: picks a waypoint within 48 twips on both axes for dragging, or
    // adds one at the pointer after the selected waypoint.
    void mapWayPoints_MouseDown(const MouseEventArgs& e);
    void mapWayPoints_MouseMove(const MouseEventArgs& e);
    void mapWayPoints_MouseUp(const MouseEventArgs& e);
    void MoveDraggedWaypoint(float X, float Y);

    void lstPoints_Click();
    void lstPoints_MouseDown(const MouseEventArgs& e);
    void lstPoints_MouseMove(const MouseEventArgs& e);
    void lstPoints_MouseUp(const MouseEventArgs& e);
    void lstPointsExtended_MouseDown(const MouseEventArgs& e);

    // Stores only a whole, valid position, always upper case; a half-typed one stays in the box.
    void txtPoint_Change();
    // Store a whole number in range into every selected waypoint, or say on the status line why not.
    void txtAlt_Change();
    void txtSpeed_Change();
    // A click or a key on a flag box: the flag of every selected waypoint follows it.
    void chkWPOptions_Click(int Index);
    void btnWPNames_Click();
    void btnWPTips_Click();
    void btnClrPoint_Click();
    void optColor_MouseDown();
    void chkOverlay_MouseDown();
    void chkWPOptions_MouseDown();
    void btnClrPoint_MouseDown();
    void cmbSelectMap_Click();

    // The waypoint slot following the mouse, or 0.
    int dragSlot() const { return DragSlot; }

private:
    void showPath(int path);
    void emptyPathRunways(int path);
    void addWaypoint(const MouseEventArgs& e);
    void openRange();
    void askText(bool tip);
    // The current path and a slot of it that exists, or nothing.
    WaypointRecord* selectedSlot();
    template <class Store>
    void storeInSelected(Store&& store);
    void warnRange(const QString& text);

    App& app_;
    int DragSlot = 0;
    bool Reordered = false;
    bool RangeWarning = false;
};

}  // namespace plotar
