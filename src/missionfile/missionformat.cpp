/*
 * Builds the small texts that make up a mission file: section headers, keys, references to texts
 * and number forms. The functions keep no state and check nothing, so callers must pass text
 * without line breaks.
 */
#include "missionfile/missionformat.h"

#include "state/numbers.h"

namespace plotar::mis {

QString SectionHeader(QLatin1String prefix, int number)
{
    return prefix + QString::number(number) + QLatin1Char(']');
}

QString NumberedKey(QLatin1String prefix, int number)
{
    return prefix + QString::number(number);
}

QString UnitNameKey(int unit)
{
    return QStringLiteral("name_string.") + QString::number(unit);
}

QString WaypointNameKey(int waypoint, int path)
{
    // The prefix already ends in a point, so waypoint 3 of path 5001 gives
    // "waypointname.3_string.5001".
    return key::waypointname + QString::number(waypoint) + QStringLiteral("_string.") + QString::number(path);
}

QString WaypointTipKey(int waypoint, int path)
{
    return key::waypointtip + QString::number(waypoint) + QStringLiteral("_string.") + QString::number(path);
}

QString TextReference(const QString& textKey)
{
    return QLatin1Char('%') + textKey + QLatin1Char('%');
}

QString TextLine(const QString& textKey, const QString& text)
{
    return QLatin1Char('"') + textKey + QStringLiteral("\"=") + text;
}

QString CatalogueNumberText(const QVariant& value)
{
    // Must come before the switch, where a null integer would turn into "0" instead of an empty
    // text.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return ShortestText(value.toDouble());
    case QMetaType::QString:
        return value.toString();
    default:
        return QString::number(value.toLongLong());
    }
}

QString PatternPositionText(const QVariant& value)
{
    // A null value passes through both steps below: empty becomes "0", then "0.0".
    QString text = CatalogueNumberText(value);
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

}  // namespace plotar::mis
