#include "frame/childwindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace plotar {

void CloseChildWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

CatalogueWindow::CatalogueWindow(App& app, QWidget* parent) : QWidget(parent), app_(app), grid_(app)
{
    grid_.setObjectName(QStringLiteral("grdDataGrid"));
}

bool CatalogueWindow::Form_Unload()
{
    if (unloaded_)
        return true;
    if (!grid_.writePending() && !closingForGood_)
        return false;
    unloaded_ = true;
    unload();
    grid_.clear();
    return true;
}

void CatalogueWindow::unloadForGood()
{
    closingForGood_ = true;
    if (loaded_)
        Form_Unload();
}

void CatalogueWindow::teardown()
{
    unloadForGood();
    wiring_.clear();
    // The views go while the models they mirror are still there.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void CatalogueWindow::closeEvent(QCloseEvent* event)
{
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

}  // namespace plotar
