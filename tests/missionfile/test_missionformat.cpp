/*
 * Pins down how numbers, keys and text lines of a mission file are spelled. The formatting helpers
 * are checked by themselves, down to the character positions that a reader counts on. MissionText
 * is then used as a builder, with header, keys and section end called in file order, and its bytes
 * are compared whole.
 */
#include "missionfile/missionformat.h"
#include "missionfile/missiontext.h"

#include <gtest/gtest.h>

using namespace plotar;

namespace {

TEST(MissionFormat, CatalogueNumbersInTheirShortestForm)
{
    // Each value has two forms: the shortest text, and the position text, which adds .0 where
    // there is no decimal point. The sum 0.1 + 0.2 is 0.30000000000000004 as a double and must
    // still come out as 0.3. A null value gives no text, but position 0.0.
    const struct {
        QVariant value;
        const char* text;
        const char* position;
    } cases[] = {
        {QVariant(245.0), "245", "245.0"},       {QVariant(51.7667), "51.7667", "51.7667"},
        {QVariant(-1.45), "-1.45", "-1.45"},     {QVariant(0.1 + 0.2), "0.3", "0.3"},
        {QVariant(qlonglong(180)), "180", "180.0"}, {QVariant(-40), "-40", "-40.0"},
        {QVariant(12.5), "12.5", "12.5"},        {QVariant(0.0), "0", "0.0"},
        {QVariant(), "", "0.0"},                 {QVariant(QStringLiteral("x1")), "x1", "x1.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mis::CatalogueNumberText(c.value), QLatin1String(c.text)) << c.text;
        EXPECT_EQ(mis::PatternPositionText(c.value), QLatin1String(c.position)) << c.text;
    }
}

TEST(MissionFormat, TextKeysAndTheCharactersTheReaderTakesFrom)
{
    EXPECT_EQ(mis::TextLine(mis::UnitNameKey(12), QStringLiteral("Red 1")), QStringLiteral("\"name_string.12\"=Red 1"));
    EXPECT_EQ(mis::TextReference(mis::text::title_string), QStringLiteral("%title_string%"));
    EXPECT_EQ(mis::SectionHeader(mis::kWaypointPathSection, 16), QStringLiteral("[waypoint_path.16]"));
    // A waypoint's number stands at the 15th and 16th characters of its name line and the 14th
    // and 15th of its tip line.
    const QString name = mis::TextLine(mis::WaypointNameKey(12, 3), QStringLiteral("x"));
    const QString tip = mis::TextLine(mis::WaypointTipKey(12, 3), QStringLiteral("x"));
    EXPECT_EQ(name, QStringLiteral("\"waypointname.12_string.3\"=x"));
    // Fourteen characters stand before the number: the quotation mark, waypointname and the dot, 1
    // + 12 + 1.
    EXPECT_EQ(name.mid(14, 2), QStringLiteral("12"));
    EXPECT_EQ(tip.mid(13, 2), QStringLiteral("12"));
}

TEST(MissionText, LineBreaksBecomeOneBlankEach)
{
    // A CR LF pair is one break, but LF CR is two and gives two blanks. Nothing is trimmed.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"a\r\nb", "a b"}, {"a\nb", "a b"}, {"a\rb", "a b"}, {"a\r\n\r\nb", "a  b"},
                 {"a\n\rb", "a  b"}, {"\r\n", " "}, {"plain", "plain"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(OneLine(QString::fromLatin1(c.in)), QLatin1String(c.out)) << c.in;

    MissionText text;
    text.header(mis::kUnitSection, 3);
    text.key(mis::key::name, QStringLiteral("two\r\nlines"));
    text.numberedKey(mis::key::waypoint, 0, QStringLiteral("a\nb"));
    text.endSection();
    // A break left in a value would start a line of its own, so the builder folds it. The empty
    // line at the end closes the section.
    EXPECT_EQ(text.bytes(), QByteArray("[unit.3]\r\nname=two lines\r\nwaypoint.0=a b\r\n\r\n"));
}

}  // namespace
