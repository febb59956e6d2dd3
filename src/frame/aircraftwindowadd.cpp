// The moving-units window's new unit from its .air file, browsed for or dropped on Add, and its
// family and allegiance pick lists.

#include "frame/aircraftwindow.h"

#include "frame/datagridview.h"
#include "frame/picklist.h"
#include "state/picturefile.h"
#include "state/catalogue.h"
#include "state/filedialogs.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace plotar {

namespace {

// The local files a drag offers.
QStringList DroppedFiles(const QMimeData* data)
{
    // Addresses that are not local files are skipped, so a link dragged from a browser gives an
    // empty list, as does a drag without data.
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

}  // namespace

void FrmAircraft::cmdAdd_Click()
{
    if (!grid_.writePending())
        return;
    std::int32_t next = 0;
    try {
        next = NextAcID(app_);
    } catch (const CatalogueError& e) {
        grid_.dataError(QString::fromStdString(e.what()));
        return;
    }
    if (next == 0) {
        app_.ports.messages->tell(QStringLiteral("Every Aircraft ID from %1 to %2 is in use.").arg(kMinAcID).arg(kMaxAcID),
                                  QStringLiteral("Aircraft ID not Unique"), MsgIcon::Exclamation);
        return;
    }
    // The new row needs no current record: it is always there after the last one.
    grid_.setCurrentCell(grid_.newRow(), kAcColID);
    LockKeyColumns(false);
    grid_.setValue(grid_.newRow(), kAcColID, next);
    if (view_) {
        view_->setFocus();
        view_->scrollTo(grid_.index(grid_.newRow(), kAcColID));
    }
}

// Any local file is welcome while it is dragged; its type is checked only when it is dropped.
bool FrmAircraft::cmdAdd_OLEDragOver(const QStringList& files)
{
    return !files.isEmpty();
}

// Uses the first file dropped and ignores the rest. "hawk.air" and "HAWK.AIR" both pass, while a
// folder named "hawk.air" fails the isFile test.
void FrmAircraft::cmdAdd_OLEDragDrop(const QStringList& files)
{
    if (files.isEmpty())
        return;
    const QString path = files.first();
    if (!path.endsWith(QStringLiteral(".AIR"), Qt::CaseInsensitive) || !QFileInfo(path).isFile())
        return;
    cmdAdd_Click();
    // Without this test, a failed Add would let SaveNewAC overwrite the names of the existing
    // record that is still current.
    if (!grid_.isNewRow(grid_.row()))
        return;
    QString folder, title;
    GetACFolderAndTitle(app_, folder, title, path, QFileInfo(path).fileName());
    SaveNewAC(folder, title);
}

void FrmAircraft::btnBrowse_Click()
{
    QString folder, title;
    // The names are stored when BrowseForNewAC returns false; a true result leaves the row
    // untouched.
    if (!BrowseForNewAC(app_, folder, title))
        SaveNewAC(folder, title);
}

// Fills the current row, so callers must be on the new row first. A refused folder name leaves
// both names unchanged. The row is not written here: the cursor moves on to the family, the next
// thing to choose.
void FrmAircraft::SaveNewAC(const QString& folderName, const QString& title)
{
    const int row = grid_.row();
    if (row < 0)
        return;
    if (const auto refusal = CheckShortName(folderName)) {
        ShowRefusal(app_, *refusal);
        return;
    }
    grid_.setValue(row, kAcColShortName, folderName);
    grid_.setValue(row, kAcColLongName, title);
    c_.cmdUpdate.setEnabled(true);
    if (view_)
        view_->setFocus();
    grid_.setCol(kAcColFamilyName);
}

void FrmAircraft::updateFamily(std::int32_t family)
{
    // Only the id is stored; the name column has no field of its own and gets its text from the
    // joined table.
    grid_.setValue(grid_.row(), kAcColFamily, family);
    cmdUpdate_Click();
}

void FrmAircraft::updateAllegiance(std::int32_t allegiance)
{
    grid_.setValue(grid_.row(), kAcColAllegiance, allegiance);
    cmdUpdate_Click();
}

// The folder can be browsed for only on a new row, while the family and allegiance lists open on
// existing records too.
void FrmAircraft::grdDataGrid_ButtonClick(int col)
{
    if (col == kAcColShortName && grid_.isNewRow(grid_.row()))
        btnBrowse_Click();
    else if (col == kAcColFamilyName)
        showPick(famPick_, c_.theFamList, kAcColFamily);
    else if (col == kAcColAllegianceName)
        showPick(allyPick_, c_.theAllyList, kAcColAllegiance);
}

// Opens the pick list at the cell of the name column, although it is given the id column, because
// the id is what selects the entry.
void FrmAircraft::showPick(PickList* pick, ListBox& list, int idColumn)
{
    const int row = grid_.row();
    if (row < 0 || !pick)
        return;
    // The unit's own choice is selected, the first one when it has none.
    const QVariant id = grid_.value(row, idColumn);
    const int own = id.toString().isEmpty() ? -1 : list.indexOfData(id.toInt());
    // An id found at entry 3 selects 3, an empty or unknown id selects 0, and an empty list
    // selects -1, which choosePick ignores.
    list.setListIndex(own >= 0 ? own : list.count() > 0 ? 0 : -1);
    const int nameColumn = idColumn - 1;
    // Set 12 twips in from the cell's corner, then turned into screen coordinates for popUpAt.
    const QPoint cell(TwipsToPixels(view_->columnLeft(nameColumn) + 12), TwipsToPixels(view_->rowTop(row) + 12));
    pick->popUpAt(view_->mapToGlobal(cell), TwipsToPixels(view_->rowHeight()));
}

void FrmAircraft::choosePick(ListBox& list, int idColumn)
{
    const int at = list.listIndex();
    if (at < 0)
        return;
    if (idColumn == kAcColFamily)
        updateFamily(list.itemData(at));
    else
        updateAllegiance(list.itemData(at));
}

void FrmAircraft::theFamList_MouseUp()
{
    choosePick(c_.theFamList, kAcColFamily);
}

void FrmAircraft::theAllyList_MouseUp()
{
    choosePick(c_.theAllyList, kAcColAllegiance);
}

// Handles drags over the Add button and returns true for them, so that the button itself does not
// see them; other events take the usual way.
bool FrmAircraft::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == addButton_) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (cmdAdd_OLEDragOver(DroppedFiles(e->mimeData()))) {
                // Offered as a copy, so the program the file is dragged from has no cause to
                // remove its own.
                e->setDropAction(Qt::CopyAction);
                e->accept();
            } else {
                e->ignore();
            }
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            const QStringList files = DroppedFiles(e->mimeData());
            e->setDropAction(Qt::CopyAction);
            e->accept();
            cmdAdd_OLEDragDrop(files);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace plotar
