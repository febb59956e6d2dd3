#pragma once
// The group and pilot name dialog's logic and controls, below any window: it adds names to the
// editing window's group or pilot list, or renames the selected entry, with the limits of 16
// groups and of the group's formation pattern for pilots. The window that shows these controls
// lives in the frame; it only mirrors them.

#include "state/app.h"

#include <QPointF>

#include <functional>

namespace plotar {

// The most pilots a group can have: pilot slot 20 would share its unit id with the next group's
// first pilot.
inline constexpr int kMaxGroupPilots = 20;
inline constexpr int kMaxGroups = 16;

// Where the dialog opens, in twips: centred across the frame, level with the group list or the
// pilot list of the Formations page.
inline QPointF NameDialogPlace(double frameLeft, double frameTop, double frameWidth, double dialogWidth, bool pilots)
{
    return {frameLeft + frameWidth / 2 - dialogWidth / 2, frameTop + (pilots ? 4092.0 : 1212.0)};
}

class NewRecord {
public:
    explicit NewRecord(App& app);
    NewRecord(const NewRecord&) = delete;
    NewRecord& operator=(const NewRecord&) = delete;

    // Puts the dialog's handlers on its controls and makes it the dialog that the name requests
    // open and close; both last while the connections are kept.
    [[nodiscard]] Connections wire();
    // Shows (true) or hides the window mirroring the controls; none in tests.
    void setWindow(std::function<void(bool shown)> window) { window_ = std::move(window); }

    TextBox txtNewRecord{QStringLiteral("txtNewRecord")};
    ComboBox cmbPilotName{QStringLiteral("cmbPilotName")};
    CommandButton btnAddRecord{QStringLiteral("btnAddRecord"), QStringLiteral("Add")};
    CommandButton btnReplace{QStringLiteral("btnReplace"), QStringLiteral("Replace")};
    CommandButton btnCancel{QStringLiteral("btnCancel"), QStringLiteral("Close")};

    // Opens the dialog for the request in gNameDlgPrompt, gNameDlgList and gNameDlgMode; while it
    // is open, takes the new request over without a close.
    void Form_Load();
    // Every close: selects the first entry added during this opening (or the first entry).
    void Form_Unload();

    void AddGenericGroup();
    void AddGenericPilot();
    void SetTextSelect();

    void btnAddRecord_Click();
    void btnReplace_Click();
    void btnCancel_Click();
    void cmbPilotName_Click();
    void txtNewRecord_Change();
    void txtNewRecord_Click();

    bool forPilots() const { return pilots_; }
    ListBox* list() const { return list_; }
    int groupCounter() const { return groupCounter_; }
    int pilotCounter() const { return pilotCounter_; }
    // The limit of the list the dialog changes: 16 groups, or the pattern's pilots up to 20.
    int limit() const;

    // The statement that fills cmbPilotName: the aircraft box's, only units offered for names.
    static QString PilotAircraftSQL(const QString& aircraftListSQL);

private:
    void showWindow(bool shown);
    // A name the list can hold: a pilot needs one, since an empty name ends the group's pilots.
    bool acceptable(const QString& name) const;
    bool groupChosen() const;

    App& app_;
    std::function<void(bool)> window_;
    ListBox* list_ = nullptr;
    bool pilots_ = false;
    bool mode_ = false;
    int groupCounter_ = 0;
    int pilotCounter_ = 0;  // kept from one opening to the next for the whole run
    int remembered_ = -1;
};

}  // namespace plotar
