/*
 * Keeps the declared chart kinds in a map keyed by kind, each beside the form that declared it.
 * Both public lookups go through entry(), so a kind must have been added before it is asked for.
 */
#include "shell/ChartHandOffs.h"

#include <stdexcept>

namespace zel {

bool isComparison(ChartShape shape) {
    return shape == ChartShape::Amounts || shape == ChartShape::Rates;
}

namespace {

std::string number(ChartKind kind) {
    return std::to_string(static_cast<int>(kind));
}

}  // namespace

void ChartHandOffs::add(const std::string& form, const ChartHandOff& handOff) {
    // Refused before the map is touched, so looking up None later throws like any undeclared kind.
    if (handOff.kind == ChartKind::None) throw std::logic_error(form + " declares a chart of no kind");
    // emplace leaves an earlier entry unchanged and points `it` at it, so the message can name the
    // form that came first.
    const auto [it, added] = entries_.emplace(handOff.kind, Entry{form, handOff});
    if (!added)
        throw std::logic_error(form + " declares chart kind " + number(handOff.kind) + ", which " + it->second.form +
                               " declared first");
}

const ChartHandOffs::Entry& ChartHandOffs::entry(ChartKind kind) const {
    const auto it = entries_.find(kind);
    if (it == entries_.end()) throw std::logic_error("no calculator charts kind " + number(kind));
    return it->second;
}

const ChartHandOff& ChartHandOffs::of(ChartKind kind) const {
    return entry(kind).handOff;
}

const std::string& ChartHandOffs::formOf(ChartKind kind) const {
    return entry(kind).form;
}

std::vector<ChartKind> ChartHandOffs::kinds() const {
    std::vector<ChartKind> kinds;
    for (const auto& [kind, entry] : entries_) kinds.push_back(kind);
    return kinds;
}

}  // namespace zel
