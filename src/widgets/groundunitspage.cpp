// The Ground Units page: the map on the left with the path frame below it (the frame is shared
// with the Waypoints page), the catalogue's layouts and the placed ones on the right, and the
// layout editor's controls under the map, which the editor enlarges over the page: the right
// column ends where the enlarged map does, so the map covers it whole.

#include "widgets/windowlayout.h"

#include "widgets/picturewidget.h"

namespace plotar::layout {

void BuildGroundUnitsPage(Builder& b)
{
    auto& f = b.frm();
    PictureBox* map = &f.mapGroundUnits;
    Frame* avail = &f.Frame2;
    Frame* placed = &f.Frame4;
    Frame* edit = &f.fraGUPos;
    constexpr int listW = 214, fieldW = 242, delX = 226;
    // The editor's controls: two rows, each arrow pair beside its caption.
    constexpr int rowA = 3, rowB = 26;

    b.build({
        At(f.mapGroundUnits, nullptr, 5, 28, 334, 326),
        At(f.XLine, map, 0, 0, 0, 0),
        At(f.YLine, map, 0, 0, 0, 0),
        At(f.picAC, map, 0, 0, 16, 16),
        Frm(f.fraStationary, map, 8, 8, 170, 160),
        At(f.lstStationary, &f.fraStationary, 6, 18, 158, 134),
        At(f.btnX, map, 566, 8, 17, 22),
        At(f.btnY, map, 588, 8, 17, 22),

        Fix("Label4", nullptr, 353, 30, 30, 22), At(f.cmbGUMap, nullptr, 385, 30, 226, 22),

        Frm(f.Frame2, nullptr, 353, 58, 258, 192),
        Fix("lblLandscape", avail, 8, 17, listW, 14),
        At(f.lstGrnUnits, avail, 8, 32, listW, 69), Btn(f.btnDelGUlst, avail, delX, 32, 24, 22),
        Fix("lblAirfields", avail, 8, 106, listW, 14),
        At(f.cmbGrndAirfield, avail, 8, 121, listW, 22),
        Fix("lblAirfieldLayouts", avail, 8, 148, listW, 14),
        At(f.cmbAirfieldLayout, avail, 8, 163, listW, 22), Btn(f.btnDelGUcmb, avail, delX, 163, 24, 22),

        Frm(f.Frame4, nullptr, 353, 254, 258, 186),
        At(f.lstGUAdded, placed, 8, 18, listW, 69), Btn(f.btnDeleteGrndUnit, placed, delX, 18, 24, 22),
        At(f.txtAddedGU, placed, 8, 92, fieldW, 22),
        At(f.txtGULatLon, placed, 8, 118, fieldW, 22),
        Frm(f.Frame1, placed, 8, 144, fieldW, 38),

        Frm(f.fraGUPos, nullptr, 5, 387, 607, 53),
        At(f.btnYPos, edit, 6, rowA, 17, 22), Lbl(f.lblUpDown, edit, 26, rowA, 50, 22),
        At(f.btnZoom, edit, 6, rowB, 17, 22), Lbl(f.Label7, edit, 26, rowB, 50, 22),
        At(f.btnXPos, edit, 82, rowA, 34, 22), Lbl(f.lblLeftRight, edit, 120, rowA, 50, 22),
        At(f.btnCursor, edit, 99, rowB, 17, 22), Lbl(f.Label1, edit, 120, rowB, 50, 22),
        At(f.btnRotate2, edit, 176, rowA, 17, 22), Lbl(f.lblRotate2, edit, 196, rowA, 70, 22),
        At(f.btnSpread, edit, 176, rowB, 17, 22), Lbl(f.lblSpread, edit, 196, rowB, 70, 22),
        At(f.chkStationary, edit, 272, rowA, 140, 22),
        At(f.chkDataWindow, edit, 272, rowB, 140, 22),
        Btn(f.btnSave, edit, 420, rowA, 88, 22), Btn(f.btnGUReset, edit, 420, rowB, 88, 22),
        Btn(f.btnRotate90, edit, 512, rowA, 88, 22), Btn(f.btnGUClose, edit, 512, rowB, 88, 22),
    });
    if (auto* view = qobject_cast<PictureWidget*>(b.widget(map)))
        view->setFramed(true);
    if (auto* mark = qobject_cast<PictureWidget*>(b.widget(&f.picAC)))
        mark->setBuiltInPicture(AircraftMark(20));
    b.options(f.optGndHasPoints, &f.Frame1, {{10, 16, 64, 18}, {84, 16, 76, 18}, {164, 16, 74, 18}});
}

}  // namespace plotar::layout
