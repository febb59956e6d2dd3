/*
 * Hands the application the same recorder objects the test keeps, so what one writes the other can
 * read.
 */
#include "support/recorders.h"

namespace plotar::test {

TestApp::TestApp()
    : clock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 6, 28), QTime(9, 5)), QStringLiteral("M/d/yyyy")))
{
    app.ports.status = status;
    app.ports.messages = messages;
    app.ports.messageScreen = messageScreen;
    app.ports.clock = clock;
    app.ports.host = host;
}

}  // namespace plotar::test
