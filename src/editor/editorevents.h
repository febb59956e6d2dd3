#pragma once
// The editing window as a whole: its load, page switching, files dropped on its pages, the
// stretched aircraft list, the directive blink with the delayed status repaint, and the date and
// time hints.

#include "state/app.h"

#include <QRect>
#include <QStringList>

namespace plotar {

// The two changes of the aircraft list's window that the list-size option acts on.
inline constexpr int kListResizeFlags = 14;    // a pure resize: no move, no reorder, no redraw
inline constexpr int kListPositionFlags = 16;  // the placing of the list as it opens

// One change of the list window while the option is above 0: a pure resize gets its height
// times the scale, rounded; the opening placement moves the list up by its height and the box's
// height, so that it opens above the box. Other changes, and a scale of 0 or less, change nothing.
QRect StretchListRect(int flags, QRect rect, double scale, int boxHeight = 24);

// The same for a popup about to open at `popup` for the box at `box`: stretched, placed above
// the box and kept on the screen. A scale of 0 or less leaves the popup alone.
QRect StretchPopupRect(QRect popup, QRect box, QRect screen, double scale);

// The hints the date and time boxes show while they are empty; never part of their text.
inline constexpr char kDateHint[] = "mm/dd/yy";
inline constexpr char kTimeHint[] = "hh:mm";

// The blink colours of the directive box.
inline constexpr OleColour kBlinkRed = 255;
inline constexpr OleColour kBlinkGrey = 0xE0E0E0;

// Starts the directive box's blink: eight ticks of 100 ms, four of them red, ending grey.
void StartDirectiveBlink(App& app);
// Shows the window's StatusMsg again in the normal colour two seconds from now.
void StartStatusRepaint(App& app);

class FrmMissionEvents {
public:
    explicit FrmMissionEvents(App& app);
    FrmMissionEvents(const FrmMissionEvents&) = delete;
    FrmMissionEvents& operator=(const FrmMissionEvents&) = delete;

    // Puts this window's handlers on its controls; they stay there while the connections are
    // kept, which must not outlive this object.
    [[nodiscard]] Connections wire();

    // Each step runs even when an earlier one failed.
    void Form_Load();
    void LoadAirfieldCombos();

    // Every change of page, by mouse or keyboard, sets the window up for the new page; only the
    // mouse plays the sound.
    void SSTab1_PageChanged(bool byMouse);
    // Opens the first mission file among the dropped files, leaving a layout being edited first.
    void SSTab1_OLEDragDrop(const QStringList& files);

    void cmbMovingType_DropDown();
    // The aircraft list's popup as the list-size option places it.
    QRect cmbMovingType_PopupRect(QRect popup, QRect box, QRect screen) const;

    void tmrSetColor_Timer();
    void tmrStatus_Timer();

    void txtDate_Click();
    void txtTime_Click();

    bool acDropHooked() const { return ACDropHooked; }
    int blinkCount() const { return BlinkCount; }

private:
    void showHint(TextBox& box, const char* hint);

    App& app_;
    bool ACDropHooked = false;
    std::int16_t BlinkCount = 0;
};

}  // namespace plotar
