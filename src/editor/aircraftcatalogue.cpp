#include "editor/aircraftcatalogue.h"

#include "state/catalogue.h"
#include "state/cataloguetransaction.h"
#include "state/lookups.h"

#include <QRegularExpression>

#include <limits>

namespace plotar {

namespace {

// Indexed by AircraftColumn, so the order must match that enum: kAcColFamilyName is 3 and gives
// "UnitRole". A missing name would leave a null pointer at the end.
const char* const kFields[kAircraftColumnCount] = {
    "AcID", "ShortName", "LongName", "UnitRole", "Family", "AirforceName", "Allegiance",
    "Gun", "Cannon", "Rockets", "Bombs",
};

// Gives "select [AcID],[ShortName],...,[Bombs] from [qryAllMovingUnits]". The grid depends on this
// order to find field i in column i.
QString SelectAll()
{
    QString sql = QStringLiteral("select ");
    for (int c = 0; c < kAircraftColumnCount; ++c)
        sql += (c ? QStringLiteral(",[") : QStringLiteral("[")) + QLatin1String(kFields[c]) + QLatin1Char(']');
    return sql + QStringLiteral(" from [qryAllMovingUnits]");
}

QString RangeText()
{
    return QStringLiteral("Please enter an ID from %1 to %2").arg(kMinAcID).arg(kMaxAcID);
}

// Whole numbers as typed: an optional sign and digits, blanks around them allowed.
std::optional<qlonglong> WholeNumber(const QString& typed, bool& tooLong)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    tooLong = false;
    if (!digits.match(typed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = typed.trimmed().toLongLong(&ok);
    // The pattern has already established sign and digits, so a failed conversion can only mean a
    // number beyond 64 bits. The flag lets a caller report that as out of range and not as bad
    // text.
    if (!ok) {
        tooLong = true;
        return std::nullopt;
    }
    return n;
}

QString UnitName(const AircraftRow& row)
{
    const QString name = row.shortName.isEmpty() ? QStringLiteral("(no file name)") : row.shortName;
    return name + QStringLiteral(" (A/C ID %1)").arg(row.id);
}

}  // namespace

// A column outside the table gives an empty string, which AircraftOrderedBy() takes as "leave the
// order alone".
QString AircraftField(int column)
{
    return column >= 0 && column < kAircraftColumnCount ? QLatin1String(kFields[column]) : QString();
}

// A filter value of 0 adds no condition. With a single filter the order starts at the other field,
// because the filtered one is equal in every row. The bindings must stand in the order of the
// question marks.
RecordSource AircraftRecordSource(const AircraftFilter& f)
{
    const QString select = SelectAll();
    if (f.family != 0 && f.allegiance != 0)
        return {select + QStringLiteral(" where Family=? AND Allegiance=? Order by Family,Allegiance,ShortName"),
                {f.family, f.allegiance}};
    if (f.family != 0)
        return {select + QStringLiteral(" where Family=? Order by Allegiance,ShortName"), {f.family}};
    if (f.allegiance != 0)
        return {select + QStringLiteral(" where Allegiance=? Order by Family,ShortName"), {f.allegiance}};
    return {select, {}};
}

RecordSource AircraftSortBase(const RecordSource& source)
{
    // Cutting one character past the match keeps the blank before "Order by", so a new clause can
    // be appended directly. "... where Family=? Order by Allegiance,ShortName" becomes "... where
    // Family=? ", and the bindings still fit because the question marks stand before the cut.
    const int at = source.sql.indexOf(QStringLiteral(" Order by "), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {source.sql + QLatin1Char(' '), source.bindings};
    return {source.sql.left(at + 1), source.bindings};
}

RecordSource AircraftOrderedBy(const RecordSource& sortBase, int column)
{
    const QString field = AircraftField(column);
    if (field.isEmpty())
        return sortBase;
    // The field name is put into the text because a bound value cannot name a column; it comes
    // from kFields and not from typed input.
    return {sortBase.sql + QStringLiteral("Order By ") + field, sortBase.bindings};
}

void ShowRefusal(App& app, const Refusal& refusal)
{
    app.ports.messages->ask(refusal.text, refusal.title, MsgButtons::Ok, refusal.icon);
}

std::optional<Refusal> CheckNewAcID(App& app, const QString& typed, std::int32_t& id)
{
    const QString title = QStringLiteral("Aircraft ID not Valid");
    bool tooLong = false;
    const std::optional<qlonglong> n = WholeNumber(typed, tooLong);
    if (!n && !tooLong)
        return Refusal{QStringLiteral("Aircraft ID [") + typed.trimmed() + QStringLiteral("] is not a whole number.\n") +
                           RangeText(),
                       title};
    // An empty n can only mean too many digits at this point, and testing it first keeps *n from
    // being read without a value. Both 0 and 4000 are refused here.
    if (!n || *n < kMinAcID || *n > kMaxAcID)
        return Refusal{QStringLiteral("Aircraft ID [") + typed.trimmed() + QStringLiteral("] is out of range.\n") +
                           RangeText(),
                       title};
    // Runs last, so the catalogue is queried only for a number already known to be in range.
    Snapshot rs(app.db, QStringLiteral("SELECT ACID FROM Aircraft Where ACId=?"), {QVariant(*n)});
    if (rs.next())
        return Refusal{QStringLiteral("Aircraft ID [%1] is not unique.\nPlease find and enter an ID not in use").arg(*n),
                       QStringLiteral("Aircraft ID not Unique")};
    id = std::int32_t(*n);
    return std::nullopt;
}

std::optional<Refusal> CheckShortName(const QString& typed)
{
    const QString title = QStringLiteral("Aircraft File Name not Valid");
    if (typed.trimmed().isEmpty())
        return Refusal{QStringLiteral("The A/C Filename is empty.\nPlease enter the name of the aircraft's folder"),
                       title};
    // The message shows a copy in which control characters become question marks, so that they
    // cannot disturb its text. Brackets stay visible: a tab in "Spit", tab, "[1]" is shown as
    // "Spit?[1]".
    QString shown = typed;
    bool bad = false;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('?');
            bad = true;
        }
        bad = bad || c == QLatin1Char('[') || c == QLatin1Char(']');
    }
    if (bad)
        return Refusal{QStringLiteral("The A/C Filename [") + shown +
                           QStringLiteral("] holds a character a mission file cannot keep.\n"
                                          "Please enter it without control characters and brackets"),
                       title};
    return std::nullopt;
}

std::optional<Refusal> CheckLoad(const QString& caption, const QVariant& typed, std::int32_t& load)
{
    std::optional<qlonglong> n;
    bool tooLong = false;
    if (typed.typeId() == QMetaType::Double) {
        const double d = typed.toDouble();
        // A fraction is lost in the conversion and the comparison then fails: 12.0 gives 12, while
        // 12.5 leaves n empty and is refused below.
        if (d == double(qlonglong(d)))
            n = qlonglong(d);
    } else {
        n = WholeNumber(typed.toString(), tooLong);
    }
    // Text that is no number, a number that is too long and an empty cell all end here with the
    // same message. The upper bound of 2147483647 makes the cast below lossless.
    if (!n || *n < 0 || *n > std::numeric_limits<std::int32_t>::max())
        return Refusal{caption + QStringLiteral(" [") + typed.toString().trimmed() +
                           QStringLiteral("] is not a whole number of 0 or more."),
                       QStringLiteral("Aircraft Load not Valid")};
    load = std::int32_t(*n);
    return std::nullopt;
}

std::int32_t NextAcID(App& app)
{
    {
        // The inner block ends this snapshot before the second query is opened.
        Snapshot rs(app.db, QStringLiteral("SELECT NextID FROM qryNextAcID"));
        if (rs.next()) {
            const qlonglong next = rs.value(0).toLongLong();
            // A null result reads as 0 and fails this test, so it leads to the gap search just as
            // a number past 3999 does.
            if (next >= kMinAcID && next <= kMaxAcID)
                return std::int32_t(next);
        }
    }
    // The highest id is taken: the lowest gap, if there is one.
    Snapshot gap(app.db,
                 QStringLiteral("SELECT MIN(a.AcID + 1) FROM (SELECT 0 AS AcID UNION ALL SELECT AcID FROM Aircraft) AS a "
                                "WHERE a.AcID + 1 BETWEEN ? AND ? AND NOT EXISTS "
                                "(SELECT 1 FROM Aircraft AS b WHERE b.AcID = a.AcID + 1)"),
                 {kMinAcID, kMaxAcID});
    // MIN over no rows still returns a row, holding null, so both tests are needed. With 1, 2, 4
    // and 3999 in use the query gives 3; the added 0 row is what lets it find 1 when that is free.
    if (gap.next() && !gap.value(0).isNull())
        return std::int32_t(gap.value(0).toLongLong());
    return 0;
}

std::int32_t NewUnitChoice(const QVariant& chosen, std::int32_t filter)
{
    // Empty text counts as no choice. Without one, a filter of 2 gives 2 and a filter of 0 gives
    // 1, so "All" is never written as a unit's family or allegiance.
    if (chosen.isValid() && !chosen.isNull() && !chosen.toString().isEmpty())
        return chosen.toInt();
    return filter != 0 ? filter : 1;
}

QStringList GroupsFlyingAircraft(const App& app, std::int32_t acID)
{
    QStringList groups;
    const ListBox& names = app.frm.lstGroupName;
    // The row number is also the index into PilotRec, so the loop stops at whichever ends first,
    // the list or the group slots.
    for (int g = 0; g < names.count() && g < kGroupSlots; ++g) {
        const auto& pilots = app.mission.PilotRec[std::size_t(g)];
        // Pilots fill their slots from the front, so the first empty name ends the group; an
        // aircraft type left in a later slot is not counted.
        for (int p = 0; p < kPilotSlots && !pilots[std::size_t(p)].PilotName.isEmpty(); ++p) {
            if (pilots[std::size_t(p)].PilotACType == acID) {
                groups << names.itemText(g);
                // One match is enough, which keeps a group from being listed once for every pilot.
                break;
            }
        }
    }
    return groups;
}

QString AircraftDeleteQuestion(const std::vector<AircraftRow>& rows)
{
    // Limits the length of the message box: 23 rows give 20 names and "and 3 more", while exactly
    // 20 rows give no extra line.
    constexpr int kNamed = 20;
    QString text = rows.size() == 1 ? QStringLiteral("Are you sure you want to delete this aircraft")
                                    : QStringLiteral("Are you sure you want to delete these %1 aircraft").arg(rows.size());
    for (std::size_t i = 0; i < rows.size() && i < std::size_t(kNamed); ++i)
        text += QLatin1Char('\n') + UnitName(rows[i]);
    if (rows.size() > std::size_t(kNamed))
        text += QStringLiteral("\nand %1 more").arg(rows.size() - std::size_t(kNamed));
    return text;
}

bool DeleteAircraft(App& app, const std::vector<AircraftRow>& rows)
{
    if (rows.empty())
        return false;
    const QString title = QStringLiteral("Delete Aircraft");
    QStringList flown;
    // Every row is checked before anything is shown, so one message names all the units in use
    // with their groups.
    for (const AircraftRow& row : rows) {
        const QStringList groups = GroupsFlyingAircraft(app, row.id);
        if (!groups.isEmpty())
            flown << UnitName(row) + QStringLiteral(": ") + groups.join(QStringLiteral(", "));
    }
    if (!flown.isEmpty()) {
        app.ports.messages->tell(QStringLiteral("The open mission's groups fly these units, so none is deleted:\n") +
                                     flown.join(QLatin1Char('\n')),
                                 title, MsgIcon::Exclamation);
        return false;
    }
    if (app.ports.messages->ask(AircraftDeleteQuestion(rows), title, MsgButtons::YesNo, MsgIcon::Question) ==
        MsgAnswer::No)
        return false;
    try {
        // The commit comes after the loop, so an error on any row skips it and no part of the
        // selection is deleted for good.
        CatalogueTransaction t(app.db);
        for (const AircraftRow& row : rows)
            ExecuteStatement(app.db, QStringLiteral("DELETE FROM Aircraft WHERE AcID=?"), {row.id});
        t.commit();
    } catch (const CatalogueError& e) {
        app.ports.messages->tell(QStringLiteral("Unable to delete Aircraft Record\nError Message [") +
                                     QString::fromStdString(e.what()) + QLatin1Char(']'),
                                 QStringLiteral("Aircraft Record Delete Error"), MsgIcon::Critical);
        return false;
    }
    // Set only after the commit; a refusal, a "No" or an error returns earlier and leaves the flag
    // as it was.
    app.vars.gAircraftChanged = true;
    return true;
}

void RefillAircraftBox(App& app)
{
    // A failed read ends here as a message and does not reach the caller, so closing the catalogue
    // window can go on.
    try {
        FillListFromSQL(app, app.frm.cmbMovingType, kAllAircraftSQL + kAircraftOrderSQL);
    } catch (const CatalogueError& e) {
        app.ports.messages->tell(QStringLiteral("Unable to read the aircraft list\n[") +
                                     QString::fromStdString(e.what()) + QLatin1Char(']'),
                                 QStringLiteral("Plotar"), MsgIcon::Exclamation);
    }
}

}  // namespace plotar
