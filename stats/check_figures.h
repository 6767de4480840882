// The assumption checks and follow-up comparisons of --exact as figures for the log, the
// results file and the report page, shared by the procedures that give them. The names
// in the results file are fixed: other programs rely on them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "stats/group_moments.h"
#include "stats/result_figure.h"
#include "stats/shapiro_wilk.h"

namespace stats {

// "Shapiro-Wilk W" with its p (and a row "Shapiro-Wilk p"); of (" of residuals") is added
// to both names. sets: the letter of a set not the result's own, or "".
Figure shapiro_wilk_figure(const ShapiroWilk& s, const std::string& label, const std::string& of,
                           const std::string& sets);

// Levene's test (from the means) and the Brown-Forsythe test (from the medians): F with
// both df and p, with rows "Levene p" and "Brown-Forsythe p".
Figures spread_figures(const Groups& groups);

// Tukey-Kramer, then Games-Howell, for every pair of the sets (their letters given):
// "METHOD difference" with df and p (and a row "METHOD p"), then the interval "METHOD"
// (rows "METHOD lower" and "METHOD upper"), each with the pair's letters in sets.
Figures pairwise_figures(const Groups& groups, const std::vector<char>& letters);

}  // namespace stats
