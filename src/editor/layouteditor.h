#pragma once
// The layout editor on the Ground Units page: a placed layout opened by a double click, shown
// without its map and turned, shifted, spread and zoomed with the controls of fraGUPos; units
// added from the stationary list or moved with the unit-offsets window; the result saved as a new
// catalogue layout. Every way out of the editor runs LeaveLayoutEditor.

#include "editor/groundunits.h"

#include <cstdint>

namespace plotar {

// The editor's view of the page.
inline constexpr double kLayoutViewWidth = 9100;
inline constexpr double kLayoutViewHeight = 5390;

// A turn in degrees as a slot keeps it: whole degrees in [0, 360), so -90 is 270.
float NormalizedRotation(double degrees);

class LayoutEditor {
public:
    // The page must outlive the editor.
    LayoutEditor(App& app, GroundUnitsPage& page);
    LayoutEditor(const LayoutEditor&) = delete;
    LayoutEditor& operator=(const LayoutEditor&) = delete;

    // Puts the editor's handlers on its controls and installs LeaveLayoutEditor as the service
    // the page switch and the mission reset call; both go when the connections go.
    [[nodiscard]] Connections wire();

    // Whether a layout is open (the map's Tag "True").
    bool editing() const;

    void lstGUAdded_DblClick();
    void btnXPos_Change();
    void btnYPos_Change();
    void UpdateLayoutCenter();
    void btnRotate2_Change();
    void btnRotate90_Click();
    void btnSpread_Change();
    void btnSpread_MouseMove();
    void btnZoom_Change();
    void btnZoom_MouseMove();
    void btnCursor_Change();
    void btnX_Change();
    void btnY_Change();
    void btnGUReset_Click();
    void btnGUClose_Click();
    void btnSave_Click();
    void chkDataWindow_Click();
    void chkStationary_Click();
    void lstStationary_Click();
    void lstStationary_MouseMove(const MouseEventArgs& e);
    void fraStationary_MouseMove();
    void fraStationary_MouseDown(const MouseEventArgs& e);
    void fraStationary_DragDrop(Control& source, double x, double y);
    void lstStationary_DragDrop(Control& source, double x, double y);
    void mapGroundUnits_DragDrop(Control& source, double x, double y);
    // Unit clicks while a layout is open; the page's placing otherwise.
    void mapGroundUnits_MouseDown(const MouseEventArgs& e);

    // The one way out: the turn shown is written back to the slot (normalised) when writeBack,
    // the offsets window closes, the page leaves the editing mode and the catalogue lists are
    // read again after a save. Nothing when no layout is open.
    void LeaveLayoutEditor(bool writeBack);

    // The editing window's public redraw of the open layout; a catalogue failure is shown on the
    // status line. Nothing while no layout is open.
    void DrawGU();

private:
    GroundUnitRecord* slot();
    // Sets the shift, turn and spread controls from the slot with the handlers storing nothing.
    void showSlotInControls(const GroundUnitRecord& r);
    void moveStationaryFrame(double left, double top);
    void openFailed(bool shown);
    void resetAll();

    App& app_;
    GroundUnitsPage& page_;
    bool LayoutSaved = false;
    double BaseLat = 0, BaseLon = 0;
    float DragX = 0, DragY = 0;
    std::int16_t SavedLayoutCount = 0;
};

}  // namespace plotar
