// What every procedure's reporting step shares to feed the report page (--report),
// knowing no procedure: the sets as the page takes them, the figures in its form, the
// terms of an APA sentence, and the sending itself. Nothing here runs without a page
// (workspace::report_wanted()).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "stats/result_figure.h"
#include "workspace/report_record.h"
#include "workspace/workspace.h"

namespace stats {

// The set's letter, its name without the padding, its first count values (all when count
// is negative) and, with with_mean, the mean with its 95 % t interval where defined.
workspace::ReportSet report_set(const workspace::Workspace& ws, int set, bool with_mean = true,
                                int count = -1);

// A record of the procedure with the sets, each with its mean's interval, drawn as boxes.
workspace::ReportRecord box_record(const workspace::Workspace& ws, const char* procedure,
                                   const std::vector<int>& sets);

std::vector<workspace::ReportFigure> report_figures(const Figures& figures);

// Terms of the sentence: a statistic (why: "" when defined), p, and an interval.
workspace::ApaTerm apa_statistic(const char* symbol, double value, std::vector<double> df = {},
                                 const std::string& why = "", bool bounded = false,
                                 int decimals = 2);
workspace::ApaTerm apa_p_value(double p, const std::string& why = "");
workspace::ApaTerm apa_interval(double low, double high, const std::string& why = "",
                                bool bounded = false);

// The sentence describing a set's values: "M = 4.20, SD = 1.30, N = 10", then the mean's
// 95% CI [..] (with_interval) or the median, Mdn = 4.15 (else); undefined terms say why.
std::vector<workspace::ApaTerm> description_terms(std::span<const double> values,
                                                  bool with_interval);

// Sends the record with the block's figures (logged) and the exact ones, computed by
// exact (called once) whether or not --exact is given; does nothing without a page.
void send_report(workspace::ReportRecord record, const Figures& logged,
                 const std::function<Figures()>& exact);

}  // namespace stats
