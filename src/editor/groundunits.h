#pragma once
// The Ground Units page while layouts are placed: choosing catalogue layouts and placing them,
// deleting catalogue layouts, selecting, renaming, moving by a typed position, scoring and
// removing placed layouts, the map choice and the map's mouse while placing.

#include "state/app.h"

#include <cstdint>
#include <optional>

namespace plotar {

// A typed layout centre, "N51 30.2500 E000 10.0000": both coordinate texts rewritten with
// two-digit degrees and four decimals of minutes. Nothing for a text that is not a whole, valid
// position: N or S with two-digit degrees, E or W with two or three, minutes with two to four
// decimals and below 60, at most 90 and 180 degrees.
struct TypedCentre {
    QString lat;
    QString lon;
};
std::optional<TypedCentre> ParseTypedCentre(const QString& text);

class GroundUnitsPage {
public:
    explicit GroundUnitsPage(App& app);
    GroundUnitsPage(const GroundUnitsPage&) = delete;
    GroundUnitsPage& operator=(const GroundUnitsPage&) = delete;

    // Puts the page's handlers on its controls; the connections must not outlive this object.
    [[nodiscard]] Connections wire();

    void cmbGUMap_Click();
    void lstGrnUnits_MouseDown();
    void btnDelGUlst_Click();
    void cmbGrndAirfield_Click();
    void cmbAirfieldLayout_Click();
    void btnDelGUcmb_Click();
    void lstGUAdded_Click();
    void lstGUAdded_MouseDown();
    void txtAddedGU_Change();
    void txtGULatLon_KeyDown();
    void txtGULatLon_Change();
    void optGndHasPoints_Click(int index);
    void optGndHasPoints_MouseDown();
    void btnDeleteGrndUnit_MouseDown();
    void btnDeleteGrndUnit_Click();
    // While layouts are placed (the map's Tag "False"); the layout editor has the map otherwise.
    void mapGroundUnits_MouseDown(const MouseEventArgs& e);
    void mapGroundUnits_MouseMove(const MouseEventArgs& e);
    void mapGroundUnits_MouseUp();

    // Shows the delete button of a catalogue list for a layout that may be deleted, and keeps the
    // layout's IsDefault and GUType. A layout missing from the catalogue hides the button.
    void CheckLayoutDefault(CommandButton& button, std::int32_t id);

    // The last looked-up layout's GUType and IsDefault, which the layout editor reads too.
    std::uint8_t GUType = 0;
    bool IsDefault = false;
    bool LatLonTyped = false;

private:
    bool slotSelected() const;

    App& app_;
    bool choosingFromCode_ = false;
};

}  // namespace plotar
