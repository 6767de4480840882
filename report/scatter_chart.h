// The regression chart: the pairs as points, the fitted line, its 95 % confidence band of
// the mean response, the weighting named, and the session's predicted values marked.
#pragma once

#include <string>
#include <vector>

#include "report/chart_frame.h"
#include "workspace/report_record.h"

namespace report {

// Half the band's width at x: t * sqrt(scale * (1 / sum_w + (x - x_mean)^2 / sxx)).
double band_half_width(const workspace::ReportFit& fit, double x);

// The X range the line and band are drawn over: the pairs' X values and the X of the
// predictions drawn.
struct ScatterExtent {
  double x_low = 0.0, x_high = 0.0;
};

// x and y: the sets of the pairs (the first n values of each, n the shorter). A
// prediction is drawn when it lies within the pairs' range widened by twice its span on
// each side; the others are counted in a note. The chart says why it cannot be drawn
// when the fit has no line or the pairs cannot be scaled.
Chart scatter_chart(const std::string& id, const std::string& title,
                    const workspace::ReportSet& x, const workspace::ReportSet& y,
                    const workspace::ReportFit& fit,
                    const std::vector<workspace::ReportPrediction>& predictions);

// The number of points the band's edges are sampled at, besides the mean of X.
constexpr int kBandSamples = 48;

}  // namespace report
