#include "editor/pilots.h"

#include "editor/editorevents.h"
#include "editor/groups.h"
#include "editor/newrecord.h"
#include "state/catalogue.h"
#include "state/lookups.h"
#include "state/mission.h"
#include "state/services.h"
#include "state/sound.h"
#include "state/status.h"

namespace plotar {

namespace {

constexpr QChar kMark = QLatin1Char('*');

// The first filter button from 0 to 2 that is on, else 3 (all).
int chosenFilter(const OptionGroup& buttons)
{
    for (int i = 0; i < 3; ++i)
        if (buttons.value(i))
            return i;
    return 3;
}

// The directive position an aircraft family calls for: fighters attack fighters, bombers
// buildings; other units leave the directive alone.
int directiveFor(int family)
{
    // The codes count from 1, as in the labels of cmbMovingType_Click. The result is a list
    // position in cmbDirective, and -1 makes applyAutoDirective stop.
    switch (family) {
    case 1: return 1;
    case 2: return 4;
    default: return -1;
    }
}

}  // namespace

QString PointsMarked(const QString& name, bool scores)
{
    // Each end is tested by itself, so a half-marked name is completed or stripped: "*Ace" becomes
    // "*Ace*" with scores and "Ace" without.
    QString out = name;
    if (scores) {
        if (!out.startsWith(kMark))
            out.prepend(kMark);
        if (!out.endsWith(kMark))
            out.append(kMark);
    } else {
        if (out.startsWith(kMark))
            out.remove(0, 1);
        if (out.endsWith(kMark))
            out.chop(1);
    }
    // A name that is just "*" has nothing left once the mark is off; "*" itself is returned then.
    return out.isEmpty() ? name : out;
}

// Both references are kept, so the App and the dialog must outlive this object.
PilotHandlers::PilotHandlers(App& app, NewRecord& nameDialog) : app_(app), nameDialog_(nameDialog) {}

Connections PilotHandlers::wire()
{
    auto& f = app_.frm;
    Connections c;
    c += f.lstPilotName.onClick([this] { lstPilotName_Click(); });
    c += f.lstPilotName.onDoubleClick([this] { lstPilotName_DblClick(); });
    c += f.lstPilotName.onMouseDown([this](const MouseEventArgs& e) { lstPilotName_MouseDown(e); });
    c += f.lstPilotName.onMouseUp([this](const MouseEventArgs& e) { lstPilotName_MouseUp(e); });
    c += f.btnPilotName.onClick([this] { btnPilotName_Click(); });
    c += f.cmbSkill.onClick([this] { cmbSkill_Click(); });
    c += f.cmbLevel.onClick([this] { cmbLevel_Click(); });
    c += f.cmbDamage.onClick([this] { cmbDamage_Click(); });
    // Wired to the click, so that ticking the box with a key stores it too.
    c += f.chkPoints.onClick([this] { chkPoints_MouseUp(); });
    c += f.chkPlayer.onClick([this] { chkPlayer_Click(); });
    c += f.chkPilotIsAC.onClick([this] { chkPilotIsAC_Click(); });
    c += f.chkPoints.onMouseDown([this](const MouseEventArgs&) { chkPoints_MouseDown(); });
    c += f.chkPlayer.onMouseDown([this](const MouseEventArgs&) { chkPlayer_MouseDown(); });
    c += f.btnDeletePilot.onMouseDown([this](const MouseEventArgs&) { btnDeletePilot_MouseDown(); });
    c += f.cmbMovingType.onClick([this] { cmbMovingType_Click(); });
    c += f.cmbMovingType.onChosen([this](int) { scCmbUnitTypes_WndMessage(); });
    c += f.OptAllegiance.onClick([this](int i) { optAllegiance_Click(i); });
    c += f.OptFamily.onClick([this](int i) { OptFamily_Click(i); });
    for (int i = 0; i < f.OptAllegiance.size(); ++i)
        c += f.OptAllegiance.button(i).onMouseDown([this](const MouseEventArgs&) { optAllegiance_MouseDown(); });
    for (int i = 0; i < f.OptFamily.size(); ++i)
        c += f.OptFamily.button(i).onMouseDown([this](const MouseEventArgs&) { OptFamily_MouseDown(); });
    c += f.btnDeletePilot.onClick([this] { btnDeletePilot_Click(); });
    return c;
}

int PilotHandlers::focusedPilot() const
{
    const ListBox& list = app_.frm.lstPilotName;
    const int row = list.listIndex();
    // The row must exist both in the list and in the table. Callers that get a row of 0 or more
    // can therefore dereference pilot(row) without a null test.
    return ChosenGroup(app_) >= 0 && row >= 0 && row < list.count() && row < kPilotSlots ? row : -1;
}

// Empty without a chosen group, and rows past the table are dropped, so the storing loops use
// pilot(row) without testing for null.
std::vector<int> PilotHandlers::selectedPilots() const
{
    std::vector<int> rows;
    if (ChosenGroup(app_) < 0)
        return rows;
    for (int row : app_.frm.lstPilotName.selectedRows())
        if (row < kPilotSlots)
            rows.push_back(row);
    return rows;
}

// The pointer leads into the mission table itself, so writing through it changes the mission at
// once.
PilotRecord* PilotHandlers::pilot(int row)
{
    const int g = ChosenGroup(app_);
    if (g < 0 || row < 0 || row >= kPilotSlots)
        return nullptr;
    return &app_.mission.PilotRec[std::size_t(g)][std::size_t(row)];
}

void PilotHandlers::lstPilotName_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int p = focusedPilot();
    if (p < 0)
        return;
    v.gCurPilot = std::int16_t(p);
    PilotRecord& rec = *pilot(p);
    // The list text wins over the stored name. Code that renames a pilot must update the row as
    // well, or the next click puts the old name back.
    rec.PilotName = f.lstPilotName.itemText(p);
    if (v.gNameDlgOpen)
        nameDialog_.txtNewRecord.setText(rec.PilotName);

    {
        // With the gate on, filling the boxes could run their click handlers, which write to all
        // selected rows. With skills 1 and 3 selected, showing the first pilot would then turn the
        // second one's 3 into 1.
        GateGuard quiet(app_.gates.gEventsOn, false);
        SyncComboIndex(f.cmbSkill, rec.PilotSkill);
        SyncComboIndex(f.cmbLevel, rec.PilotLevel);
        SyncComboIndex(f.cmbDamage, rec.PilotDamage);
        // A pilot without an aircraft leaves the box on whatever it showed before.
        if (rec.PilotACType != kUnset)
            f.cmbMovingType.setListIndex(FindAircraftIndex(app_, rec.PilotACType));
        const bool isPlayer = v.gPlayerSet && v.gPlayerGroup == v.gCurGroup && v.gPlayerPilot == p;
        // While another pilot is the player the box is disabled, so that pilot has to be unticked
        // first.
        f.chkPlayer.setEnabled(isPlayer || !v.gPlayerSet);
        // chkPlayer_Click does not test gEventsOn. The value set here is the record's own, so the
        // handler would store back what is already there.
        f.chkPlayer.setValue(rec.PilotIsPlayer);
        f.chkPoints.setValue(rec.PilotPoints);
    }
    EnablePilotDetails(app_, true);
}

void PilotHandlers::lstPilotName_DblClick()
{
    OpenPilotNameDialog(app_, true);
}

void PilotHandlers::btnPilotName_Click()
{
    OpenPilotNameDialog(app_, false);
}

void PilotHandlers::lstPilotName_MouseDown(const MouseEventArgs& e)
{
    const ListBox& list = app_.frm.lstPilotName;
    const int row = list.rowAt(e.y);
    // A click below the last row hits no pilot and stays silent.
    if (row >= 0 && row < list.count())
        playClickSound();
}

void PilotHandlers::lstPilotName_MouseUp(const MouseEventArgs& e)
{
    // A range is being selected: no single pilot to make the player.
    if (e.shift == 1)
        app_.frm.chkPlayer.setEnabled(false);
}

void PilotHandlers::storeForSelected(const ComboBox& box, std::uint8_t PilotRecord::*field)
{
    const int position = box.listIndex();
    if (!app_.gates.gEventsOn || position < 0)
        return;
    for (int row : selectedPilots())
        pilot(row)->*field = std::uint8_t(position);
}

void PilotHandlers::cmbSkill_Click()
{
    storeForSelected(app_.frm.cmbSkill, &PilotRecord::PilotSkill);
}

void PilotHandlers::cmbLevel_Click()
{
    storeForSelected(app_.frm.cmbLevel, &PilotRecord::PilotLevel);
}

void PilotHandlers::cmbDamage_Click()
{
    storeForSelected(app_.frm.cmbDamage, &PilotRecord::PilotDamage);
}

void PilotHandlers::chkPoints_MouseUp()
{
    // Showing a pilot sets the box with the events off; only the user's tick, by mouse or key,
    // stores.
    if (!app_.gates.gEventsOn)
        return;
    SetPilotPointsMark();
    const int value = app_.frm.chkPoints.value();
    for (int row : selectedPilots())
        pilot(row)->PilotPoints = std::uint8_t(value);
}

// Keeps two views of the player in step: the PilotIsPlayer mark in the record, and gPlayerSet with
// its group and pilot. It acts on the focused pilot, not on the whole selection.
void PilotHandlers::chkPlayer_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int p = focusedPilot();
    const int value = f.chkPlayer.value();
    if (p < 0) {
        // No pilot to be the player: the box does not stay ticked.
        if (value)
            f.chkPlayer.setValue(0);
        return;
    }
    PilotRecord& rec = *pilot(p);
    const int g = ChosenGroup(app_);
    // With the player at group 2, pilot 0, ticking pilot 3 of group 4 clears the mark in [2][0]
    // and then points the variables at 4 and 3. The range tests come before the indexing because
    // the variables are -1 while no player is set.
    if (value) {
        // One player in the mission: one that was set elsewhere gives up its mark.
        if (v.gPlayerSet && (v.gPlayerGroup != g || v.gPlayerPilot != p) && v.gPlayerGroup >= 0 &&
            v.gPlayerGroup < kGroupSlots && v.gPlayerPilot >= 0 && v.gPlayerPilot < kPilotSlots)
            app_.mission.PilotRec[std::size_t(v.gPlayerGroup)][std::size_t(v.gPlayerPilot)].PilotIsPlayer = 0;
        v.gPlayerSet = true;
        v.gPlayerGroup = std::int16_t(g);
        v.gPlayerPilot = std::int16_t(p);
    } else if (rec.PilotIsPlayer == 1) {
        // Reached only when this record held the mark, so unticking another pilot does not lose
        // the mission's player.
        v.gPlayerSet = false;
        v.gPlayerGroup = v.gPlayerPilot = -1;
    }
    // Stored last, because the branch above still needs the old mark.
    rec.PilotIsPlayer = std::uint8_t(value);
}

void PilotHandlers::chkPilotIsAC_Click()
{
    const int g = ChosenGroup(app_);
    if (!app_.gates.gEventsOn || g < 0)
        return;
    const int value = app_.frm.chkPilotIsAC.value();
    app_.mission.GroupRec[std::size_t(g)].GrpPilotIsAC = std::uint8_t(value);
    // Turning the option on renames the pilots at once; turning it off leaves their names as they
    // are.
    if (value == 1)
        RenamePilotsToAircraft();
    playCheckboxSound();
}

void PilotHandlers::cmbMovingType_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int row = f.cmbMovingType.listIndex();
    if (row < 0)
        return;
    // The aircraft is looked up by its item data, since a row number changes with the filters.
    // After a failed read the handler stops, before the buttons and the status line could show
    // stale data.
    try {
        GetAircraftData(app_, std::int16_t(f.cmbMovingType.itemData(row)));
    } catch (const CatalogueError& e) {
        ShowStatus(app_, QStringLiteral("The aircraft [") + f.cmbMovingType.itemText(row)
                             + QStringLiteral("] could not be read: ") + QString::fromUtf8(e.what()),
                   kRed);
        return;
    }
    // The aircraft data is loaded even before the window is ready; just the colours and the status
    // text wait.
    if (!app_.gates.gUIReady)
        return;
    // Buttons count from 0 and the codes from 1, so allegiance 2 lights button 1. A code outside 1
    // to 3 lights none.
    for (int i = 0; i < 3; ++i) {
        f.OptAllegiance.button(i).setBackColour(i + 1 == v.gACAllegiance ? kFilterMatch : kButtonFace);
        f.OptFamily.button(i).setBackColour(i + 1 == v.gACFamily ? kFilterMatch : kButtonFace);
    }
    static const char* const allegiances[] = {"RAF", "Luftwaffe", "USAAF"};
    static const char* const families[] = {" Fighter", " Bomber", " Land Unit"};
    QString text;
    // The range tests keep the array index valid. Codes 2 and 2 give "Luftwaffe" plus " Bomber";
    // an unknown code just leaves its part out.
    if (v.gACAllegiance >= 1 && v.gACAllegiance <= 3)
        text = QLatin1String(allegiances[v.gACAllegiance - 1]);
    if (v.gACFamily >= 1 && v.gACFamily <= 3)
        text += QLatin1String(families[v.gACFamily - 1]);
    ShowStatus(app_, text, kButtonText);
}

void PilotHandlers::scCmbUnitTypes_WndMessage()
{
    if (app_.frm.cmbMovingType.listIndex() < 0)
        return;
    // The family of the aircraft just shown; renaming the pilots may show another one.
    const int family = app_.vars.gACFamily;
    SetPilotsAircraft();
    applyAutoDirective(family);
}

void PilotHandlers::applyAutoDirective(int family)
{
    const int position = directiveFor(family);
    if (!app_.vars.gAutoUpdate || !app_.gates.gUIReady || position < 0 || ChosenGroup(app_) < 0)
        return;
    ComboBox& box = app_.frm.cmbDirective;
    // A directive already in place is neither set again nor blinked.
    if (box.listIndex() == position)
        return;
    // The directive's own handler stores it for the group.
    box.setListIndex(position);
    StartDirectiveBlink(app_);
}

void PilotHandlers::SetPilotsAircraft()
{
    const ComboBox& box = app_.frm.cmbMovingType;
    const int row = box.listIndex();
    const int g = ChosenGroup(app_);
    if (row < 0 || g < 0)
        return;
    const auto type = std::int16_t(box.itemData(row));
    // The types are stored before any renaming, because renaming clears the list and with it the
    // selection this loop reads.
    for (int p : selectedPilots())
        pilot(p)->PilotACType = type;
    // The renaming covers the whole group, not just the pilots that were given the aircraft.
    if (app_.mission.GroupRec[std::size_t(g)].GrpPilotIsAC == 1)
        RenamePilotsToAircraft();
}

void PilotHandlers::RenamePilotsToAircraft()
{
    auto& f = app_.frm;
    const int g = ChosenGroup(app_);
    const QString aircraft = f.cmbMovingType.selectedText();
    // Without an aircraft shown the names would be empty, which would end the group's pilots.
    if (g < 0 || aircraft.isEmpty())
        return;
    // One name serves the whole group, and the points box decides whether it carries the mark.
    const QString name = f.chkPoints.value() ? kMark + aircraft + kMark : aircraft;
    f.lstPilotName.clear();
    for (PilotRecord& rec : app_.mission.PilotRec[std::size_t(g)]) {
        // The first empty name ends the group's pilots, so the slots after it are left alone and
        // get no row.
        if (rec.PilotName.isEmpty())
            break;
        f.lstPilotName.addItem(name);
        rec.PilotName = name;
    }
    // Rebuilding the list dropped the selection, so the first pilot is chosen again.
    if (f.lstPilotName.count() > 0)
        f.lstPilotName.setListIndex(0);
}

void PilotHandlers::SetPilotPointsMark()
{
    auto& f = app_.frm;
    const bool scores = f.chkPoints.value() != 0;
    for (int row : selectedPilots()) {
        // The text comes from the row and goes back to both row and record, so the next click
        // finds them equal.
        const QString name = PointsMarked(f.lstPilotName.itemText(row), scores);
        f.lstPilotName.setItemText(row, name);
        pilot(row)->PilotName = name;
    }
}

void PilotHandlers::fillAircraft(int allegiance, int family)
{
    try {
        FillAircraftCombo(app_, allegiance, family);
    } catch (const CatalogueError& e) {
        ShowStatus(app_, QStringLiteral("The aircraft list could not be read: ") + QString::fromUtf8(e.what()), kRed);
    }
}

// The clicked button's index is used as given and just the other group is read, where no button on
// among the first three means no restriction.
void PilotHandlers::optAllegiance_Click(int index)
{
    fillAircraft(index, chosenFilter(app_.frm.OptFamily));
}

void PilotHandlers::OptFamily_Click(int index)
{
    fillAircraft(chosenFilter(app_.frm.OptAllegiance), index);
}

void PilotHandlers::btnDeletePilot_Click()
{
    auto& f = app_.frm;
    const int k = focusedPilot();
    if (k < 0)
        return;
    // Row and slot numbers must still match when a row is selected again, so the record goes
    // first, then the row, then the new selection.
    DeletePilotData(app_, ChosenGroup(app_), k);
    f.lstPilotName.removeItem(k);
    // The pilot that moved up is selected, or the new last one: of four rows, deleting row 1
    // selects row 1 and deleting row 3 selects row 2.
    if (f.lstPilotName.count() == 0)
        EnablePilotDetails(app_, false);
    else
        f.lstPilotName.setListIndex(std::min(k, f.lstPilotName.count() - 1));
}

void PilotHandlers::chkPoints_MouseDown()
{
    playCheckboxSound();
}

void PilotHandlers::chkPlayer_MouseDown()
{
    playCheckboxSound();
}

void PilotHandlers::btnDeletePilot_MouseDown()
{
    playCheckboxSound();
}

void PilotHandlers::optAllegiance_MouseDown()
{
    playClickSound();
}

void PilotHandlers::OptFamily_MouseDown()
{
    playClickSound();
}

void PilotHandlers::playCheckboxSound()
{
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

void PilotHandlers::playClickSound()
{
    PlaySoundFx(app_, app_.vars.gSndClick);
}

}  // namespace plotar
