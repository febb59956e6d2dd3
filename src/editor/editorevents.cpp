#include "editor/editorevents.h"

#include "editor/folderfile.h"
#include "maps/groundlayouts.h"
#include "missionfile/openmission.h"
#include "state/catalogue.h"
#include "state/lookups.h"
#include "state/mission.h"
#include "state/numbers.h"
#include "state/services.h"
#include "state/sound.h"
#include "state/status.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QFileInfo>

namespace plotar {

namespace {

// The load goes on after a step that failed, leaving that step's control empty.
template <class Step>
void skipFailure(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// A step that fills controls from a catalogue table: when it fails, the controls stay empty and
// the table is named once.
template <class Step>
void readTable(QStringList& unreadable, const char* table, Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
        if (!unreadable.contains(QLatin1String(table)))
            unreadable << QLatin1String(table);
    }
}

}  // namespace

QRect StretchListRect(int flags, QRect rect, double scale, int boxHeight)
{
    if (!(scale > 0))
        return rect;
    if (flags == kListResizeFlags) {
        rect.setHeight(SaturatingCast<int>(std::round(rect.height() * scale)));
    } else if (flags == kListPositionFlags) {
        rect.moveTop(rect.top() - rect.height() - boxHeight);
    }
    return rect;
}

QRect StretchPopupRect(QRect popup, QRect box, QRect screen, double scale)
{
    if (!(scale > 0) || popup.isEmpty())
        return popup;
    QRect r = StretchListRect(kListResizeFlags, popup, scale);
    if (screen.isValid() && r.height() > screen.height())
        r.setHeight(screen.height());
    // Placed as the list would open just below the box, then moved up over it.
    r.moveTop(box.bottom() + 1);
    r = StretchListRect(kListPositionFlags, r, scale, box.height());
    if (screen.isValid() && r.top() < screen.top()) {
        // No room above the box: it stays where it would open, kept on the screen.
        r.moveTop(std::max(screen.top(), std::min(popup.top(), screen.bottom() + 1 - r.height())));
    }
    return r;
}

void StartDirectiveBlink(App& app)
{
    Timer& t = app.frm.tmrSetColor;
    t.setInterval(100);
    t.setEnabled(true);
}

void StartStatusRepaint(App& app)
{
    Timer& t = app.frm.tmrStatus;
    // Started again, the two seconds count from now.
    t.setEnabled(false);
    t.setInterval(2000);
    t.setEnabled(true);
}

FrmMissionEvents::FrmMissionEvents(App& app) : app_(app) {}

Connections FrmMissionEvents::wire()
{
    auto& f = app_.frm;
    Connections c;
    c += f.tmrSetColor.onTimer([this] { tmrSetColor_Timer(); });
    c += f.tmrStatus.onTimer([this] { tmrStatus_Timer(); });
    c += f.txtDate.onClick([this] { txtDate_Click(); });
    c += f.txtTime.onClick([this] { txtTime_Click(); });
    c += f.cmbMovingType.onDropDown([this] { cmbMovingType_DropDown(); });
    c += f.SSTab1.onPageChosen([this](bool byMouse) { SSTab1_PageChanged(byMouse); });
    c += f.SSTab1.onFilesDropped([this](const QStringList& files) { SSTab1_OLEDragDrop(files); });
    f.txtDate.setPlaceholder(QString::fromLatin1(kDateHint));
    f.txtTime.setPlaceholder(QString::fromLatin1(kTimeHint));
    return c;
}

void FrmMissionEvents::Form_Load()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    unreadableTables_.clear();
    skipFailure([&] {
        if (!f.picSummaryTab.loadPicture(FileInFolder(v.gMapFolder, QStringLiteral("Summary.bmp"))))
            f.picSummaryTab.clearPicture();
    });
    LoadAirfieldCombos();
    readTable(unreadableTables_, "Aircraft", [&] {
        v.gACListSQL = kAllAircraftSQL;
        FillListFromSQL(app_, f.cmbMovingType, kAllAircraftSQL + kAircraftOrderSQL);
    });
    readTable(unreadableTables_, "GrndNames", [&] { ReadMissionLayoutLists(app_); });
    skipFailure([&] { ResetMissionData(app_); });
    skipFailure([&] {
        if (v.gShowOffsetsWin)
            f.chkDataWindow.setValue(1);
    });
}

void FrmMissionEvents::LoadAirfieldCombos()
{
    auto& f = app_.frm;
    for (ComboBox* box : {&f.cmbStartAtRwy, &f.cmbRunways, &f.cmbEndAtRwy, &f.cmbGrndAirfield})
        readTable(unreadableTables_, "Airfields", [&] { FillAirfieldList(app_, *box); });
}

void FrmMissionEvents::SSTab1_PageChanged(bool byMouse)
{
    if (byMouse)
        PlaySoundFx(app_, app_.vars.gSndWheelHit);
    ShowTab(app_, app_.frm.SSTab1.tab());
}

void FrmMissionEvents::SSTab1_OLEDragDrop(const QStringList& files)
{
    auto mission = std::find_if(files.begin(), files.end(), [](const QString& path) {
        return path.endsWith(QStringLiteral(".mis"), Qt::CaseInsensitive);
    });
    if (mission == files.end())
        return;
    // Opening a mission resets the window: a layout being edited is left by its own steps first,
    // so its turn is kept should the file not open.
    if (LayoutEditing(app_) && app_.services.LeaveLayoutEditor) {
        app_.services.LeaveLayoutEditor(true);
        ShowTab(app_, app_.frm.SSTab1.tab());
    }
    QString path = *mission;
    OpenMissionFromPath(app_, path);
    // One mission opens per drop; the user is told the rest were left alone.
    if (files.size() > 1)
        ShowStatus(app_,
                   QStringLiteral("Opened %1 only: %2 other dropped file(s) were not opened.")
                       .arg(QFileInfo(*mission).fileName())
                       .arg(files.size() - 1),
                   kButtonText);
}

void FrmMissionEvents::cmbMovingType_DropDown()
{
    // The popup's stretch is applied by the box itself each time it opens; this only marks that
    // the list has been dropped down once.
    ACDropHooked = true;
}

QRect FrmMissionEvents::cmbMovingType_PopupRect(QRect popup, QRect box, QRect screen) const
{
    return StretchPopupRect(popup, box, screen, app_.vars.gACListScale);
}

void FrmMissionEvents::tmrSetColor_Timer()
{
    auto& f = app_.frm;
    ++BlinkCount;
    f.cmbDirective.setBackColour(BlinkCount % 2 ? kBlinkRed : kBlinkGrey);
    if (BlinkCount >= 8) {
        BlinkCount = 0;
        f.tmrSetColor.setEnabled(false);
    }
}

void FrmMissionEvents::tmrStatus_Timer()
{
    auto& f = app_.frm;
    f.tmrStatus.setEnabled(false);
    ShowStatus(app_, f.StatusMsg, kButtonText);
}

void FrmMissionEvents::showHint(TextBox& box, const char* hint)
{
    if (!box.text().isEmpty())
        return;
    // The hint shows while the box is empty and the first key typed replaces it, yet it never
    // becomes the box's text, so a mission saved untouched keeps an empty field.
    box.setPlaceholder(QString::fromLatin1(hint));
    box.setSelection(0, 0);
}

void FrmMissionEvents::txtDate_Click()
{
    showHint(app_.frm.txtDate, kDateHint);
}

void FrmMissionEvents::txtTime_Click()
{
    showHint(app_.frm.txtTime, kTimeHint);
}

}  // namespace plotar
