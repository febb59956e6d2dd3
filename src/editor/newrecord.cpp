#include "editor/newrecord.h"

#include "state/catalogue.h"
#include "state/lookups.h"
#include "state/sound.h"
#include "state/status.h"

#include <algorithm>

namespace plotar {

NewRecord::NewRecord(App& app) : app_(app)
{
    // Both stay off until Form_Load has chosen a list to work on.
    btnAddRecord.setEnabled(false);
    btnReplace.setEnabled(false);
}

Connections NewRecord::wire()
{
    // The handlers capture this object, so the returned connections have to be dropped before it
    // is destroyed.
    Connections c;
    c += btnAddRecord.onClick([this] { btnAddRecord_Click(); });
    c += btnReplace.onClick([this] { btnReplace_Click(); });
    c += btnCancel.onClick([this] { btnCancel_Click(); });
    c += cmbPilotName.onClick([this] { cmbPilotName_Click(); });
    c += txtNewRecord.onChange([this] { txtNewRecord_Change(); });
    c += txtNewRecord.onClick([this] { txtNewRecord_Click(); });
    auto& services = app_.services;
    services.LoadNameDialog = [this] { Form_Load(); };
    services.UnloadNameDialog = [this] { Form_Unload(); };
    // Empties the two services when the connections go, so that a later request doesn't call into
    // a dialog that is gone.
    c += Connection([&services] {
        services.LoadNameDialog = nullptr;
        services.UnloadNameDialog = nullptr;
    });
    return c;
}

QString NewRecord::PilotAircraftSQL(const QString& aircraftListSQL)
{
    // Decides how the extra condition is joined on: a list that already has a WHERE gets AND, one
    // without gets its own WHERE. As the text is added at the end, the incoming statement must not
    // carry an ORDER BY or a closing semicolon.
    const bool filtered = aircraftListSQL.contains(QStringLiteral(" WHERE"), Qt::CaseInsensitive);
    return aircraftListSQL + (filtered ? QStringLiteral(" AND Add2Combo=True") : QStringLiteral(" WHERE Add2Combo=True"))
           + QStringLiteral(" ORDER BY ShortName;");
}

void NewRecord::showWindow(bool shown)
{
    if (window_)
        window_(shown);
}

bool NewRecord::groupChosen() const
{
    // Checks the index against both the record slots and the groups in the list; the writes to
    // PilotRec rely on this before using it as an index.
    const int g = app_.vars.gCurGroup;
    return g >= 0 && g < kGroupSlots && g < app_.frm.lstGroupName.count();
}

bool NewRecord::acceptable(const QString& name) const
{
    return !pilots_ || !name.isEmpty();
}

int NewRecord::limit() const
{
    if (!pilots_)
        return kMaxGroups;
    // A pattern for 24 pilots still gives 20, and a negative number gives 0, which refuses every
    // new pilot.
    return std::clamp<int>(app_.vars.gMaxPilots, 0, kMaxGroupPilots);
}

void NewRecord::Form_Load()
{
    auto& v = app_.vars;
    ListBox* asked = v.gNameDlgList ? v.gNameDlgList : &app_.frm.lstGroupName;
    if (v.gNameDlgOpen && list_) {
        if (asked == list_) {
            mode_ = v.gNameDlgMode;
            showWindow(true);
            return;
        }
        // The other list: the dialog starts over for it, and the entry the user chose stays
        // chosen.
        showWindow(false);
    }
    list_ = asked;
    pilots_ = list_ == &app_.frm.lstPilotName;
    mode_ = v.gNameDlgMode;
    groupCounter_ = 0;
    remembered_ = -1;
    v.gNameDlgOpen = true;
    btnAddRecord.setEnabled(false);
    btnReplace.setEnabled(false);

    txtNewRecord.setText(list_->selectedText());
    showWindow(true);
    txtNewRecord.setFocus();
    if (!pilots_) {
        cmbPilotName.hide();
        AddGenericGroup();
    } else {
        cmbPilotName.show();
        try {
            FillListFromSQL(app_, cmbPilotName, PilotAircraftSQL(v.gACListSQL));
        } catch (const CatalogueError& e) {
            // The names then start with "Pilot_"; the dialog works on.
            cmbPilotName.clear();
            ShowStatus(app_, QStringLiteral("The aircraft for pilot names could not be read: ") + QString::fromUtf8(e.what()),
                       kRed);
        }
        AddGenericPilot();
    }
    // The buttons follow the text the dialog opens with, also when it was the text left from the
    // last opening.
    txtNewRecord_Change();
}

void NewRecord::Form_Unload()
{
    if (!list_)
        return;
    // With nothing added, the first entry is chosen. The row is then cut to the list's present
    // length: a remembered 5 in a list of three becomes 2, and an empty list is left without a
    // selection.
    if (remembered_ == -1)
        remembered_ = 0;
    if (remembered_ >= list_->count())
        remembered_ = list_->count() - 1;
    if (list_->count() > 0)
        list_->setListIndex(remembered_);
    app_.vars.gNameDlgOpen = false;
    showWindow(false);
}

void NewRecord::AddGenericGroup()
{
    // The number comes from the list's length, not from the names in it: three groups propose
    // "Group4". Being above 0, the counter also makes btnAddRecord_Click propose another name
    // after each addition.
    groupCounter_ = list_->count() + 1;
    txtNewRecord.setText(mode_ ? list_->selectedText() : QStringLiteral("Group%1").arg(groupCounter_));
    SetTextSelect();
}

void NewRecord::AddGenericPilot()
{
    // A rename starts from the selected entry's text and leaves pilotCounter_ alone. Otherwise,
    // with four pilots and no aircraft chosen, the proposal is "Pilot_5".
    if (mode_) {
        txtNewRecord.setText(list_->selectedText());
    } else {
        const int n = list_->count() + 1;
        const QString stem = cmbPilotName.listIndex() >= 0 ? cmbPilotName.selectedText() : QStringLiteral("Pilot");
        txtNewRecord.setText(stem + QStringLiteral("_%1").arg(n));
        pilotCounter_ = n;
    }
    SetTextSelect();
}

void NewRecord::SetTextSelect()
{
    // Selects the whole text, so that typing replaces the proposal.
    txtNewRecord.setSelection(0, int(txtNewRecord.text().size()));
}

void NewRecord::cmbPilotName_Click()
{
    if (!list_ || cmbPilotName.listIndex() < 0)
        return;
    pilotCounter_ = list_->count() + 1;
    txtNewRecord.setText(cmbPilotName.selectedText() + QStringLiteral("_%1").arg(pilotCounter_));
    // Moves the editing window's aircraft box to the same aircraft, because btnAddRecord_Click
    // takes the new pilot's type from that box. If the aircraft isn't found there, the box keeps
    // its choice.
    const std::int16_t row = FindAircraftIndex(app_, std::int16_t(cmbPilotName.itemData(cmbPilotName.listIndex())));
    if (row >= 0)
        app_.frm.cmbMovingType.setListIndex(row);
}

void NewRecord::txtNewRecord_Change()
{
    if (!list_)
        return;
    const QString& text = txtNewRecord.text();
    const bool ok = acceptable(text);
    btnAddRecord.setEnabled(ok);
    // Replace needs a selected entry and a text that differs from it, so renaming an entry to its
    // own name is not offered.
    btnReplace.setEnabled(ok && list_->count() > 0 && list_->listIndex() >= 0 && text != list_->selectedText());
}

void NewRecord::txtNewRecord_Click()
{
    // Once the user clicks into the text, adding a group no longer overwrites it with the next
    // "Group" proposal. For pilots the counter is 0 anyway.
    groupCounter_ = 0;
}

void NewRecord::btnAddRecord_Click()
{
    if (!list_)
        return;
    auto& f = app_.frm;
    const QString name = txtNewRecord.text();
    if (!acceptable(name)) {
        ShowStatus(app_, QStringLiteral("A pilot needs a name."), kRed);
        return;
    }
    if (pilots_ && !groupChosen()) {
        // The group the pilots were for is gone.
        ShowStatus(app_, QStringLiteral("Choose a group for the new pilot first."), kRed);
        return;
    }
    // Asked at each click, as the pilot limit follows gMaxPilots, which may have changed since the
    // dialog opened.
    if (list_->count() >= limit()) {
        QString message = QStringLiteral("Maximum Number of Allowed ") + list_->tag() + QStringLiteral(" has been Reached");
        message += pilots_ ? QStringLiteral(" for [") + f.cmbFormPattern.selectedText() + QStringLiteral("] Pattern.")
                           : QStringLiteral(".");
        // Hidden before the message is told; Form_Unload then completes the close, so reaching the
        // limit also ends the dialog.
        showWindow(false);
        app_.ports.messages->tell(message, QStringLiteral("Maximum Reached"), MsgIcon::Exclamation);
        Form_Unload();
        return;
    }

    app_.vars.gPilotsAssigned = pilots_;
    PlaySoundFx(app_, app_.vars.gSndClick);
    list_->addItem(name);
    const int added = list_->count() - 1;
    // Only the first addition is kept: after adding rows 3, 4 and 5, closing selects row 3.
    if (remembered_ == -1)
        remembered_ = added;
    // The editing window takes the new entry as a click: the group or pilot becomes current.
    list_->setListIndex(added);
    SetTextSelect();
    // The new entry is now selected and has the same text, so there is nothing to replace.
    btnReplace.setEnabled(false);

    if (groupCounter_ > 0) {
        AddGenericGroup();
    } else if (pilots_ && pilotCounter_ > 0) {
        AddGenericPilot();
        const ComboBox& types = f.cmbMovingType;
        const int g = app_.vars.gCurGroup;
        // The group is checked again, since selecting the new row has run the editing window's
        // click in between. The slot test keeps added inside the pilot array.
        if (types.count() > 0 && groupChosen() && added < kPilotSlots) {
            // With no aircraft selected, the first in the box is used.
            const int row = types.listIndex() >= 0 ? types.listIndex() : 0;
            app_.mission.PilotRec[std::size_t(g)][std::size_t(added)].PilotACType = std::int16_t(types.itemData(row));
        } else if (groupChosen() && added < kPilotSlots) {
            // No aircraft to give it: the type stays unset rather than taking a stale value.
            app_.mission.PilotRec[std::size_t(g)][std::size_t(added)].PilotACType = kUnset;
        }
    }
}

void NewRecord::btnReplace_Click()
{
    if (!list_)
        return;
    const int row = list_->listIndex();
    const QString name = txtNewRecord.text();
    if (row < 0 || !acceptable(name) || (pilots_ && !groupChosen()))
        return;
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
    list_->setItemText(row, name);
    // A pilot's name is also written to its mission record; for a group only the list text changes
    // here.
    if (pilots_ && row < kPilotSlots)
        app_.mission.PilotRec[std::size_t(app_.vars.gCurGroup)][std::size_t(row)].PilotName = name;
    btnReplace.setEnabled(false);
}

void NewRecord::btnCancel_Click()
{
    if (!list_)
        return;
    // This selection is passing: Form_Unload below moves it to the remembered row.
    if (list_->count() > 0)
        list_->setListIndex(list_->count() - 1);
    app_.frm.btnGroupName.setEnabled(true);
    Form_Unload();
}

}  // namespace plotar
