#pragma once
// The pilot half of the Formations page: choosing a pilot, its skill, level, damage, points and
// aircraft (applied to every selected pilot), the player flag, the points marks, pilot names
// following the aircraft, the aircraft filters and deleting a pilot.

#include "state/app.h"

namespace plotar {

class NewRecord;

// The background of a filter button that matches the aircraft shown.
inline constexpr OleColour kFilterMatch = Rgb(255, 245, 220);

// A name with the points mark put on ("*name*") or taken off; an empty result keeps the name,
// since an empty name would end the group's pilot list.
QString PointsMarked(const QString& name, bool scores);

class PilotHandlers {
public:
    PilotHandlers(App& app, NewRecord& nameDialog);
    PilotHandlers(const PilotHandlers&) = delete;
    PilotHandlers& operator=(const PilotHandlers&) = delete;

    [[nodiscard]] Connections wire();

    void lstPilotName_Click();
    void lstPilotName_DblClick();
    void btnPilotName_Click();
    void lstPilotName_MouseDown(const MouseEventArgs& e);
    void lstPilotName_MouseUp(const MouseEventArgs& e);
    void cmbSkill_Click();
    void cmbLevel_Click();
    void cmbDamage_Click();
    void chkPoints_MouseUp();
    void chkPlayer_Click();
    void chkPilotIsAC_Click();
    // Shows the aircraft chosen in the box, whoever chose it.
    void cmbMovingType_Click();
    // The user chose an aircraft in the box's list: it goes to the selected pilots, with the
    // automatic directive.
    void scCmbUnitTypes_WndMessage();
    void optAllegiance_Click(int index);
    void OptFamily_Click(int index);
    void btnDeletePilot_Click();
    void chkPoints_MouseDown();
    void chkPlayer_MouseDown();
    void btnDeletePilot_MouseDown();
    void optAllegiance_MouseDown();
    void OptFamily_MouseDown();
    void playCheckboxSound();
    void playClickSound();

    void SetPilotsAircraft();
    void RenamePilotsToAircraft();
    void SetPilotPointsMark();

private:
    // Refills the aircraft box by the filter buttons' choice.
    void fillAircraft(int allegiance, int family);
    // Sets the attack directive a fighter or a bomber calls for, when Auto Update is on.
    void applyAutoDirective(int family);
    // A box's position into one field of every selected pilot, while the events are on.
    void storeForSelected(const ComboBox& box, std::uint8_t PilotRecord::*field);
    // Every selected pilot of the chosen group, in list order.
    std::vector<int> selectedPilots() const;
    // The pilot focused in the list, or -1.
    int focusedPilot() const;
    PilotRecord* pilot(int row);

    App& app_;
    NewRecord& nameDialog_;
};

}  // namespace plotar
