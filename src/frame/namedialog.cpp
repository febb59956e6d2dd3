/*
 * Shows the name dialog's controls as widgets bound to their models. The constructor places the
 * models, creates the bound widgets and registers a callback through which the dialog's logic
 * shows or hides the window. Escape and a close request go the other way: while a request is open
 * they become a click on the Cancel model, so the logic ends the request itself.
 */
#include "frame/namedialog.h"

#include "state/picturefile.h"
#include "widgets/binders.h"
#include "widgets/listwidgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace plotar {

namespace {

// Places a control's model in pixels of the window; its view takes the place from the model.
void place(Control& c, int x, int y, int w, int h)
{
    const double t = kTwipsPerPixel;
    c.move(x * t, y * t, w * t, h * t);
}

}  // namespace

frmNewRecord::frmNewRecord(NewRecord& dialog, App& app, QWidget* frame)
    : QDialog(frame, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      dialog_(dialog), app_(app), frame_(frame)
{
    setObjectName(QStringLiteral("frmNewRecord"));
    setModal(false);
    setFixedSize(kWidthPixels, kHeightPixels);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    auto* label = MakeFixedLabel(QStringLiteral("Name:"), this);
    label->setObjectName(QStringLiteral("lblNewRecord"));
    label->setGeometry(8, 8, 40, 22);

    // The boxes and the last button share a right edge, 50 + 242 = 216 + 76 = 292, which leaves 8
    // of the window's 300 pixels.
    place(dialog.txtNewRecord, 50, 8, 242, 22);
    place(dialog.cmbPilotName, 50, 34, 242, 22);
    place(dialog.btnAddRecord, 50, 62, 76, 24);
    place(dialog.btnReplace, 133, 62, 76, 24);
    place(dialog.btnCancel, 216, 62, 76, 24);

    widgets_.append({&dialog.txtNewRecord, BindTextBox(dialog.txtNewRecord, this)});
    widgets_.append({&dialog.cmbPilotName, new ComboWidget(dialog.cmbPilotName, this)});
    add_ = BindButton(dialog.btnAddRecord, this);
    widgets_.append({&dialog.btnAddRecord, add_});
    widgets_.append({&dialog.btnReplace, BindButton(dialog.btnReplace, this)});
    widgets_.append({&dialog.btnCancel, BindButton(dialog.btnCancel, this)});
    // Enter in the name box adds the name.
    add_->setDefault(true);

    dialog.setWindow([this](bool shown) { showForRequest(shown); });
}

frmNewRecord::~frmNewRecord()
{
    // The dialog outlives this window and its callback holds `this`, so it must be cleared here.
    dialog_.setWindow({});
}

// Compares addresses, not names; a control that is not in this window gives null.
QWidget* frmNewRecord::widgetFor(const Control& control) const
{
    for (const auto& [c, w] : widgets_)
        if (c == &control)
            return w;
    return nullptr;
}

void frmNewRecord::showForRequest(bool shown)
{
    if (!shown) {
        hide();
        return;
    }
    setWindowTitle(app_.vars.gNameDlgPrompt);
    if (frame_) {
        const double t = kTwipsPerPixel;
        const QRect f = frame_->frameGeometry();
        // The place is worked out in twips, so the frame's pixels are scaled up and the result
        // scaled back.
        const QPointF at = NameDialogPlace(f.x() * t, f.y() * t, f.width() * t, kWidthPixels * t, dialog_.forPilots());
        move(int(at.x() / t), int(at.y() / t));
    }
    show();
    raise();
    activateWindow();
}

void frmNewRecord::reject()
{
    // Escape closes as the dialog's own Close does.
    if (app_.vars.gNameDlgOpen)
        dialog_.btnCancel.userClick();
    else
        hide();
}

void frmNewRecord::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the window; reject() decides how it goes.
    event->ignore();
    reject();
}

}  // namespace plotar
