// What every procedure's report step shares, knowing no procedure: whether a result block
// adds anything after it (--exact, --results), the figures of a block as rows of the
// results file, and the exact lines in the log after the block.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "stats/result_figure.h"
#include "workspace/workspace.h"

namespace stats {

// True when --exact or --results asks for anything after a block.
bool block_figures_wanted();
bool exact_figures_wanted();

// The letters of sets for the results file's sets column: "A C".
std::string set_letters(const std::vector<int>& sets);
// The values of a set.
std::span<const double> set_values(const workspace::Workspace& ws, int set);

// The rows of the figures in the results file (two, lower and upper, for an interval);
// nothing without --results.
void write_figure_rows(const char* procedure, const std::string& sets, const Figures& figures);

// Everything one result block adds after it: the rows of its logged figures and, with
// --exact, the exact lines in the log and their rows. exact is only called with --exact.
void add_block_figures(const char* procedure, const std::string& sets, const Figures& logged,
                       const std::function<Figures()>& exact);

// A single-precision figure to the 7 significant digits a float holds, so the results file
// does not show the noise of its widening (0.05, not 0.0500000007).
double widened(float x);
Figure plain_figure(const char* statistic, double value);
Figure single_figure(const char* statistic, float value);
Figure missing_figure(const char* statistic, const char* why);
// f as a figure of one set, named by its letter.
Figure for_set(char letter, Figure f);

}  // namespace stats
