#pragma once
// Catalogue rows of ground layouts as the mission reader looks them up, and the cache of them
// that the catalogue keeps from one load to the next.

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace plotar {

struct LayoutUnitRow {
    std::int16_t type = 0;
    std::int32_t points = 0;
    double heading = 0;
    float x = 0;  // north
    float y = 0;  // east
};
struct LayoutRow {
    std::int32_t id = 0;
    QString name;
    bool isDefault = false;
    std::int32_t guType = 1;
    std::int64_t unitTotal = 0;
};
struct LayoutCatalogueCache {
    std::map<std::int32_t, std::optional<LayoutRow>> byId;
    std::map<std::int32_t, std::vector<LayoutRow>> bySignature;
    std::map<std::int32_t, std::vector<LayoutUnitRow>> units;
};

}  // namespace plotar
