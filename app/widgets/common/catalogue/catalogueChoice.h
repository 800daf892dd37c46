#pragma once
// What a list sheet of the catalogue answers: the chosen record, "clear" (chosen with no row
// selected), or nothing (dismissed, or the load failed).

template <typename Record>
struct CatalogueChoice {
    enum class Kind { dismissed, clear, chosen };
    Kind kind = Kind::dismissed;
    Record record{};
};
