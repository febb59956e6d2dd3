/*
 * Passes texts and questions to the status, message and message-screen ports; failures and
 * warnings both go through ShowStatus.
 */
#include "state/status.h"

namespace plotar {

void ShowStatus(App& app, const QString& text, OleColour colour)
{
    app.ports.status->showStatus(text, colour);
}

void ShowFailure(App& app, const QString& what, const std::exception& reason)
{
    ShowStatus(app, what + QStringLiteral(" [") + QString::fromStdString(reason.what()) + QLatin1Char(']'), kRed);
}

void ShowWarnings(App& app, const QStringList& warnings)
{
    // With no warnings the status line keeps its present text.
    if (!warnings.isEmpty())
        ShowStatus(app, warnings.join(QStringLiteral("  ")), kRed);
}

bool ConfirmExit(App& app, int unloadMode)
{
    if (unloadMode != 0)
        return false;
    // The answer is turned round: No gives true, which cancels the exit.
    return app.ports.messages->ask(QStringLiteral("Are you sure you want to exit?"), QStringLiteral("Exit Plotar"),
                                   MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::No;
}

void ShowMessageScreen(App& app, const QString& text)
{
    app.ports.messageScreen->show(text);
    // Lets the window be drawn before the caller carries on.
    app.ports.messageScreen->processEvents();
}

void HideMessageScreen(App& app)
{
    app.ports.messageScreen->hide();
}

}  // namespace plotar
