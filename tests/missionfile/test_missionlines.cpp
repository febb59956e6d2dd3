// How the bytes of a mission file are split into lines.

#include "missionfile/missionlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plotar {
namespace {

std::vector<std::string> Split(const std::string& bytes)
{
    std::vector<std::string> out;
    ByteLines lines(bytes.data(), bytes.data() + bytes.size());
    for (QByteArrayView line; lines.next(line);)
        out.emplace_back(line.data(), std::size_t(line.size()));
    return out;
}

TEST(ByteLines, SplitAtCrLfLoneCrAndLoneLfWhereverTheyStand)
{
    using Lines = std::vector<std::string>;
    const std::string sixteen(16, 'x');
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"\r\r\r", {"", "", ""}},
        {"a\r", {"a"}},
        // Line ends on either side of a 16-byte block, and a CR LF split across two blocks.
        {sixteen.substr(1) + "\r\n" + sixteen, {sixteen.substr(1), sixteen}},
        {sixteen + "\r\n" + sixteen + sixteen + "\n", {sixteen, sixteen + sixteen}},
        {sixteen + "x\rb", {sixteen + "x", "b"}},
        {sixteen + sixteen, {sixteen + sixteen}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.bytes), c.lines) << c.bytes;
}

}  // namespace
}  // namespace plotar
