// The layout editor's smaller controls: spread, zoom, cursor and runway shifts, the two check
// boxes, the stationary-object list in its draggable frame, and clicks on the layout view.

#include "editor/layouteditor.h"

#include "maps/groundlayouts.h"
#include "maps/layoutunits.h"
#include "state/numbers.h"
#include "state/sound.h"
#include "state/status.h"

#include <algorithm>

namespace plotar {

namespace {

// Calling an empty std::function throws std::bad_function_call, and a service can be empty: the
// connection made in wire() clears LeaveLayoutEditor when it goes.
void Call(const std::function<void()>& service)
{
    if (service)
        service();
}

}  // namespace

// Each lambda captures this, so the returned connections must go before the editor does. Handlers
// also run when code sets a control, which is why those that store into the slot check gEventsOn
// and editing() first.
Connections LayoutEditor::wire()
{
    auto& f = app_.frm;
    Connections c;
    c += f.lstGUAdded.onDoubleClick([this] { lstGUAdded_DblClick(); });
    c += f.btnXPos.onChange([this] { btnXPos_Change(); });
    c += f.btnYPos.onChange([this] { btnYPos_Change(); });
    c += f.btnRotate2.onChange([this] { btnRotate2_Change(); });
    c += f.btnRotate90.onClick([this] { btnRotate90_Click(); });
    c += f.btnSpread.onChange([this] { btnSpread_Change(); });
    c += f.btnSpread.onMouseMove([this](const MouseEventArgs&) { btnSpread_MouseMove(); });
    c += f.btnZoom.onChange([this] { btnZoom_Change(); });
    c += f.btnZoom.onMouseMove([this](const MouseEventArgs&) { btnZoom_MouseMove(); });
    c += f.btnCursor.onChange([this] { btnCursor_Change(); });
    c += f.btnX.onChange([this] { btnX_Change(); });
    c += f.btnY.onChange([this] { btnY_Change(); });
    c += f.btnGUReset.onClick([this] { btnGUReset_Click(); });
    c += f.btnGUClose.onClick([this] { btnGUClose_Click(); });
    c += f.btnSave.onClick([this] { btnSave_Click(); });
    c += f.chkDataWindow.onClick([this] { chkDataWindow_Click(); });
    c += f.chkStationary.onClick([this] { chkStationary_Click(); });
    c += f.lstStationary.onClick([this] { lstStationary_Click(); });
    c += f.lstStationary.onMouseMove([this](const MouseEventArgs& e) { lstStationary_MouseMove(e); });
    c += f.fraStationary.onMouseMove([this](const MouseEventArgs&) { fraStationary_MouseMove(); });
    c += f.fraStationary.onMouseDown([this](const MouseEventArgs& e) { fraStationary_MouseDown(e); });
    c += f.fraStationary.onDragDrop([this](Control& s, double x, double y) { fraStationary_DragDrop(s, x, y); });
    c += f.lstStationary.onDragDrop([this](Control& s, double x, double y) { lstStationary_DragDrop(s, x, y); });
    c += f.mapGroundUnits.onDragDrop([this](Control& s, double x, double y) { mapGroundUnits_DragDrop(s, x, y); });
    c += f.mapGroundUnits.onMouseDown([this](const MouseEventArgs& e) { mapGroundUnits_MouseDown(e); });

    app_.services.LeaveLayoutEditor = [this](bool writeBack) { LeaveLayoutEditor(writeBack); };
    // The service holds this as well. Tying its removal to a connection clears it together with
    // the handlers, so that it isn't called on a destroyed editor.
    c += Connection([this] { app_.services.LeaveLayoutEditor = nullptr; });
    return c;
}

// Steps are eighths: 12 stores 1.5 in layoutEdit for the drawing and in the slot for the mission.
// The status line shows the control's own 12, not the factor.
void LayoutEditor::btnSpread_Change()
{
    if (!app_.gates.gEventsOn || !editing())
        return;
    const int v = app_.frm.btnSpread.value();
    app_.layoutEdit.Spread = float(v / 8.0);
    if (GroundUnitRecord* r = slot())
        r->GUSpread = app_.layoutEdit.Spread;
    btnSpread_MouseMove();
    DrawGU();
}

void LayoutEditor::btnSpread_MouseMove()
{
    ShowStatus(app_, QStringLiteral("Ground Layout Spread Factor: ") + QString::number(app_.frm.btnSpread.value()),
               kButtonText);
}

void LayoutEditor::btnZoom_Change()
{
    if (!app_.gates.gEventsOn || !editing())
        return;
    // Steps are tenths, so 25 gives 2.5. The factor is stored before btnZoom_MouseMove runs
    // because that reads gGUZoom, not the control. It isn't written to the slot.
    app_.layoutEdit.gGUZoom = float(app_.frm.btnZoom.value() / 10.0);
    btnZoom_MouseMove();
    DrawGU();
}

void LayoutEditor::btnZoom_MouseMove()
{
    ShowStatus(app_, QStringLiteral("Zoom Factor: ") + FormatFixed(app_.layoutEdit.gGUZoom, "0.0"), kButtonText);
}

void LayoutEditor::btnCursor_Change()
{
    app_.layoutEdit.CursorSize = std::int16_t(app_.frm.btnCursor.value());
    DrawGU();
}

// Nothing is stored here: the free DrawGU reads the shift from the control itself. The text counts
// in twelfths, so 6 shows as 0.5. The gate isn't checked, so a reset that changes the control also
// passes through here.
void LayoutEditor::btnX_Change()
{
    ShowStatus(app_, QStringLiteral("Runways 2 & 3 moved ") + ShortestText(app_.frm.btnX.value() / 12.0) +
                         QStringLiteral(" along X plane"),
               kButtonText);
    DrawGU();
}

void LayoutEditor::btnY_Change()
{
    ShowStatus(app_, QStringLiteral("Runways 2 & 3 moved ") + ShortestText(app_.frm.btnY.value() / 12.0) +
                         QStringLiteral(" along Y plane"),
               kButtonText);
    DrawGU();
}

void LayoutEditor::chkDataWindow_Click()
{
    // Code ticks the box with the gate closed when it opens the window itself.
    if (!app_.gates.gEventsOn)
        return;
    auto& v = app_.vars;
    // The option follows the box however it was ticked, with the mouse or the keyboard.
    v.gShowOffsetsWin = app_.frm.chkDataWindow.value() == 1;
    // With no layout open only the option changes, and the next lstGUAdded_DblClick acts on it.
    // Testing gGUOffsetsOpen avoids loading an open window again or unloading a closed one.
    if (editing()) {
        if (v.gShowOffsetsWin && !v.gGUOffsetsOpen)
            Call(app_.services.LoadGUOffsets);
        else if (!v.gShowOffsetsWin && v.gGUOffsetsOpen)
            Call(app_.services.UnloadGUOffsets);
    }
    PlaySoundFx(app_, v.gSndCheckbox);
}

void LayoutEditor::chkStationary_Click()
{
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
    ShowStationaryList(app_, std::int16_t(app_.frm.chkStationary.value()));
}

// Choosing a row only prepares the adding. mapGroundUnits_MouseDown reads the row again when the
// layout is clicked and doesn't clear it after a left click, so that several units of one type can
// follow each other.
void LayoutEditor::lstStationary_Click()
{
    auto& f = app_.frm;
    const int row = f.lstStationary.listIndex();
    if (row < 0)
        return;
    f.mapGroundUnits.setCursor(MouseCursor::Cross);
    ShowStatus(app_, QStringLiteral("Click the layout to add [") + f.lstStationary.itemText(row) +
                         QStringLiteral("] to this layout. Right click the layout to cancel."),
               kRed);
}

void LayoutEditor::lstStationary_MouseMove(const MouseEventArgs& e)
{
    ListBox& list = app_.frm.lstStationary;
    // The scroll bar keeps the ordinary pointer.
    list.setCursor(e.x < list.width() - 340 ? MouseCursor::Custom : MouseCursor::Default);
}

void LayoutEditor::fraStationary_MouseMove()
{
    app_.frm.fraStationary.setCursor(MouseCursor::Custom);
}

// Remembers where the frame was gripped. The drop handlers subtract this, so a frame gripped at
// (50, 20) and dropped at (400, 300) on the map gets its corner at (350, 280).
void LayoutEditor::fraStationary_MouseDown(const MouseEventArgs& e)
{
    DragX = float(e.x);
    DragY = float(e.y);
    app_.frm.fraStationary.drag();
}

void LayoutEditor::moveStationaryFrame(double left, double top)
{
    auto& f = app_.frm;
    // Kept on the view, so that a drop near an edge never loses the frame.
    const double maxLeft = std::max(0.0, f.mapGroundUnits.width() - f.fraStationary.width());
    // The floor of 0 covers a frame larger than the view, since std::clamp needs an upper limit
    // not below the lower one. A view 5390 high and a frame 2000 high give 3390.
    const double maxTop = std::max(0.0, f.mapGroundUnits.height() - f.fraStationary.height());
    f.fraStationary.move(std::clamp(left, 0.0, maxLeft), std::clamp(top, 0.0, maxTop));
}

// A short drag ends on the frame itself, with x and y counted from its corner: left 1000, grip 50
// and a drop at 80 give 1030.
void LayoutEditor::fraStationary_DragDrop(Control& source, double x, double y)
{
    auto& fra = app_.frm.fraStationary;
    if (&source == &fra)
        moveStationaryFrame(fra.left() + x - DragX, fra.top() + y - DragY);
}

// The list lies inside the frame, so its own position is added to count the drop point from the
// frame's corner.
void LayoutEditor::lstStationary_DragDrop(Control& source, double x, double y)
{
    auto& f = app_.frm;
    if (&source == &f.fraStationary)
        moveStationaryFrame(f.fraStationary.left() + f.lstStationary.left() + x - DragX,
                            f.fraStationary.top() + f.lstStationary.top() + y - DragY);
}

void LayoutEditor::mapGroundUnits_DragDrop(Control& source, double x, double y)
{
    if (&source == &app_.frm.fraStationary)
        moveStationaryFrame(x - DragX, y - DragY);
}

void LayoutEditor::mapGroundUnits_MouseDown(const MouseEventArgs& e)
{
    auto& f = app_.frm;
    auto& s = app_.layoutEdit;
    if (!editing()) {
        page_.mapGroundUnits_MouseDown(e);
        return;
    }
    const float X = float(e.x), Y = float(e.y);
    // A unit chosen in the offsets window moves only while that window is open.
    if (s.gSelGUIndex > -1 && app_.vars.gGUOffsetsOpen && !app_.vars.gLayoutIsDefault) {
        if (e.button == 1)
            MoveLayoutUnit(app_, X, Y);
        else if (e.button == 2)
            ClearGUGridSelection(app_);
        // Every button ends here, so while a unit is chosen for moving, a click doesn't also add
        // one from the stationary list.
        DrawGU();
        return;
    }
    // This is a row, not a type code; AddLayoutUnit gets the code from itemData. A row chosen
    // earlier adds nothing while the frame is hidden.
    const int type = f.lstStationary.listIndex();
    if (type >= 0 && f.fraStationary.shown()) {
        if (e.button == 1) {
            AddLayoutUnit(app_, X, Y, s.gEditLayoutID, f.lstStationary.itemData(type));
            DrawGU();
        } else if (e.button == 2) {
            f.mapGroundUnits.setCursor(MouseCursor::Default);
            f.lstStationary.setListIndex(-1);
        }
    }
}

}  // namespace plotar
