#include "editor/layoutcatalogue.h"

#include "maps/groundlayouts.h"
#include "state/catalogue.h"
#include "state/cataloguetransaction.h"
#include "state/status.h"

namespace plotar {

namespace {

// The position in this table is the column number used by LayoutUnitsField and by the select list,
// so its order must match the kGuCol constants.
const char* const kFields[kLayoutUnitsColumnCount] = {
    "FullName", "ID", "UnitType", "Points", "Heading", "XOffset", "YOffset", "Damage", "DamageID", "UnitKey",
};

const QString kDeleteTitle = QStringLiteral("Delete Ground Layout");

void TellFailure(App& app, const QString& what, const CatalogueError& e)
{
    app.ports.messages->tell(what + QStringLiteral("\nError Message [") + QString::fromStdString(e.what()) +
                                 QLatin1Char(']'),
                             QStringLiteral("Ground Layout Update Error"), MsgIcon::Critical);
}

bool HasControlCharacter(const QString& text)
{
    // Tabs and line breaks count as control characters too.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// A letter compared without regard to case; an empty text has none.
QChar Letter(const QString& text)
{
    return text.isEmpty() ? QChar() : text.at(0).toCaseFolded();
}

}  // namespace

QString LayoutUnitsField(int column)
{
    return column >= 0 && column < kLayoutUnitsColumnCount ? QLatin1String(kFields[column]) : QString();
}

// A column name cannot be bound as a parameter, so the order field is taken from the table above
// and only the layout's ID is bound. A column outside the table, such as -1, sorts by FullName.
// UnitKey breaks ties, so that units with equal values keep a fixed order.
RecordSource LayoutUnitsSource(std::int32_t layoutId, int orderColumn)
{
    QString sql = QStringLiteral("select ");
    for (int c = 0; c < kLayoutUnitsColumnCount; ++c)
        sql += (c ? QStringLiteral(",[") : QStringLiteral("[")) + QLatin1String(kFields[c]) + QLatin1Char(']');
    QString order = LayoutUnitsField(orderColumn);
    if (order.isEmpty())
        order = LayoutUnitsField(kGuColFullName);
    sql += QStringLiteral(" from [qryGroundUnitDetails] where [ID]=? Order By [") + order + QStringLiteral("], [UnitKey]");
    return {sql, {layoutId}};
}

std::optional<CatalogueLayout> ReadCatalogueLayout(App& app, std::int32_t id)
{
    Snapshot rs(app.db, QStringLiteral("select [ID],[LayoutName],[UnitTotal],[IsDefault] from [GrndNames] where [ID]=?"),
                {id});
    if (!rs.next())
        return std::nullopt;
    // Any number other than zero marks a default layout, so both 1 and -1 count.
    return CatalogueLayout{std::int32_t(rs.value(0).toLongLong()), rs.value(1).toString(), rs.value(2).toLongLong(),
                           rs.value(3).toInt() != 0};
}

// The trimmed text serves only to detect a blank name; the name is stored with its outer spaces.
// Both checks come before the transaction, so a refused name does not reach the catalogue.
bool RenameCatalogueLayout(App& app, std::int32_t id, const QString& name)
{
    const QString title = QStringLiteral("Ground Layout Name not Valid");
    if (name.trimmed().isEmpty()) {
        app.ports.messages->tell(QStringLiteral("The layout name is empty.\nPlease enter a name for the layout"), title,
                                 MsgIcon::Exclamation);
        return false;
    }
    if (HasControlCharacter(name)) {
        app.ports.messages->tell(QStringLiteral("The layout name holds a control character a mission file cannot keep.\n"
                                                "Please enter it without them"),
                                 title, MsgIcon::Exclamation);
        return false;
    }
    try {
        CatalogueTransaction t(app.db);
        // An update that matches no row is not an SQL error, so the count is what reveals a layout
        // deleted in the meantime.
        if (ExecuteStatement(app.db, QStringLiteral("UPDATE GrndNames SET LayoutName=? WHERE ID=?"), {name, id}) != 1)
            throw CatalogueError("The layout is no longer in the catalogue.");
        t.commit();
    } catch (const CatalogueError& e) {
        TellFailure(app, QStringLiteral("Unable to update Ground Layout record"), e);
        return false;
    }
    return true;
}

QString LayoutDeleteQuestion(const QString& storedName, bool placedInMission)
{
    QString text = QStringLiteral("Are you sure you want to delete [") + storedName + QLatin1Char(']');
    if (placedInMission)
        text += QStringLiteral("\nThe open mission places this layout; it is removed from the mission too.");
    return text;
}

// The layout is read afresh, so the default check and the name in the question come from the
// catalogue and not from a list on screen.
bool DeleteCatalogueLayout(App& app, std::int32_t id)
{
    std::optional<CatalogueLayout> layout;
    try {
        layout = ReadCatalogueLayout(app, id);
    } catch (const CatalogueError& e) {
        TellFailure(app, QStringLiteral("Unable to delete Ground Layout record"), e);
        return false;
    }
    if (!layout) {
        // The error is built but not thrown, only to give this case the same message form as a
        // failed read.
        TellFailure(app, QStringLiteral("Unable to delete Ground Layout record"),
                    CatalogueError("The layout is no longer in the catalogue."));
        return false;
    }
    if (layout->isDefault) {
        app.ports.messages->tell(QStringLiteral("This Ground Layout is a default layout and cannot be deleted."),
                                 kDeleteTitle, MsgIcon::Exclamation);
        return false;
    }
    // Looked up once, before the question, so that the text the user agrees to and the later
    // removal rest on the same answer.
    const bool placed = LayoutIsPlaced(app, id);
    if (app.ports.messages->ask(LayoutDeleteQuestion(layout->name, placed), kDeleteTitle, MsgButtons::YesNo,
                                MsgIcon::Question) == MsgAnswer::No)
        return false;
    try {
        CatalogueTransaction t(app.db);
        DeleteLayoutRows(app, id);
        t.commit();
    } catch (const CatalogueError& e) {
        TellFailure(app, QStringLiteral("Unable to delete Ground Layout record"), e);
        return false;
    }
    // Done after the commit: if deleting the rows fails, the mission keeps its placements.
    if (placed)
        RemoveLayoutPlacements(app, id);
    FillMissionLayoutLists(app);
    return true;
}

// The total is the sum of the UnitType values, not the number of rows: units of 4, 4 and 6 give
// 14. A layout without units would sum to null, which COALESCE turns into 0. It opens no
// transaction and catches nothing, so callers run it inside their own.
void RecountUnitTotal(App& app, std::int32_t layoutId)
{
    ExecuteStatement(app.db,
                     QStringLiteral("UPDATE GrndNames SET UnitTotal=(SELECT COALESCE(SUM(UnitType),0) FROM GrndTypes "
                                    "WHERE ID=?) WHERE ID=?"),
                     {layoutId, layoutId});
}

// Either all the named units go or the commit is not reached. A key given twice counts as a
// failure, because its second delete finds no row.
bool DeleteLayoutUnits(App& app, std::int32_t layoutId, const std::vector<qlonglong>& unitKeys)
{
    if (unitKeys.empty()) {
        ShowStatus(app, QStringLiteral("No Record has been selected"), kRed);
        return false;
    }
    try {
        CatalogueTransaction t(app.db);
        const std::optional<CatalogueLayout> layout = ReadCatalogueLayout(app, layoutId);
        if (!layout)
            throw CatalogueError("The layout is no longer in the catalogue.");
        // The default flag is read inside the transaction and tested before the first delete, so
        // nothing has changed when this returns.
        if (layout->isDefault) {
            app.ports.messages->tell(QStringLiteral("This Ground Layout is a default layout: its units cannot be deleted."),
                                     QStringLiteral("Delete Ground Units"), MsgIcon::Exclamation);
            return false;
        }
        // The layout's ID is part of the condition, so a key belonging to another layout deletes
        // nothing and raises the error.
        for (const qlonglong key : unitKeys)
            if (ExecuteStatement(app.db, QStringLiteral("DELETE FROM GrndTypes WHERE UnitKey=? AND ID=?"),
                                 {key, layoutId}) != 1)
                throw CatalogueError("A unit to delete is no longer in the layout.");
        RecountUnitTotal(app, layoutId);
        t.commit();
    } catch (const CatalogueError& e) {
        TellFailure(app, QStringLiteral("Unable to delete Ground Unit records"), e);
        return false;
    }
    return true;
}

bool SetLayoutUnitType(App& app, std::int32_t layoutId, qlonglong unitKey, std::int32_t unitType)
{
    try {
        CatalogueTransaction t(app.db);
        if (ExecuteStatement(app.db, QStringLiteral("UPDATE GrndTypes SET UnitType=? WHERE UnitKey=? AND ID=?"),
                             {unitType, unitKey, layoutId}) != 1)
            throw CatalogueError("The unit is no longer in the layout.");
        // UnitType is what the total adds up, so changing it makes the stored total out of date.
        RecountUnitTotal(app, layoutId);
        t.commit();
    } catch (const CatalogueError& e) {
        TellFailure(app, QStringLiteral("Unable to update Ground Unit record"), e);
        return false;
    }
    return true;
}

// Finds the row for a typed letter in a list sorted by first letter. An exact match wins;
// otherwise the last item below the letter is taken, or row 0 if there is none. In Alpha, Bravo,
// Delta, "d" gives 2 and "c" gives 1. A null letter matches an item with empty text.
int FirstLetterIndex(const QStringList& items, QChar letter)
{
    if (items.isEmpty())
        return -1;
    const QChar c = letter.isNull() ? QChar() : letter.toCaseFolded();
    int below = -1;
    for (int i = 0; i < items.size(); ++i) {
        const QChar l = Letter(items[i]);
        if (l == c)
            return i;
        if (l < c)
            below = i;
    }
    return below >= 0 ? below : 0;
}

// The list is built at the first call and kept, so the returned reference stays valid.
const std::vector<DamageChoice>& DamageChoices()
{
    static const std::vector<DamageChoice> choices{
        {QStringLiteral("None"), 0}, {QStringLiteral("Smoke"), 1}, {QStringLiteral("Fire"), 2}};
    return choices;
}

// The index is a position in DamageChoices, found by id and not assumed equal to it. A value that
// is not a whole number, or an id such as 7 that is not listed, gives -1.
int DamageChoiceIndex(const QVariant& damageId)
{
    bool ok = false;
    const qlonglong id = damageId.toLongLong(&ok);
    if (!ok)
        return -1;
    const auto& choices = DamageChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].id == id)
            return int(i);
    return -1;
}

}  // namespace plotar
