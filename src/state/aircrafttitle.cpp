/*
 * Reads an aircraft.cfg line by line, decoding each from Windows-1252, and stops at the first line
 * holding the title key. An empty result may mean an unreadable file, no such line or an empty
 * title; only the first shows a message.
 */
#include "state/aircrafttitle.h"

#include "state/textcodec.h"

#include <QFile>

namespace plotar {

QString GetAircraftTitle(App& app, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool missing = !file.exists();
        const int number = missing ? 53 : 75;
        const QString description = missing ? QStringLiteral("File not found: ") + path : file.errorString();
        app.ports.messages->ask(QStringLiteral("While attempting to obtain the descriptive name from [aircraft.cfg]\n"
                                               "The following error occurred.\n") +
                                    description + QStringLiteral(" Error [") + QString::number(number) +
                                    QStringLiteral("]"),
                                app.vars.gMissionFileName + QStringLiteral(" *** Add New Aircraft Error ***"),
                                MsgButtons::Ok, MsgIcon::Critical);
        return {};
    }
    static const QLatin1String key("title=");
    while (!file.atEnd()) {
        QString line = DecodeWindows1252(file.readLine());
        // readLine keeps the line ending, and a Windows file leaves two characters to drop:
        // "Title=Spitfire\r\n" gives "Spitfire".
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int at = int(line.indexOf(key, 0, Qt::CaseInsensitive));
        if (at >= 0)
            return line.mid(at + key.size());
    }
    return {};
}

}  // namespace plotar
