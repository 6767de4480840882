// Results as one sentence in APA style (7th edition): symbols that are Latin letters in
// italics, degrees of freedom in parentheses, exact p to three decimals (p < .001 below
// that), no leading zero for what cannot exceed 1 in magnitude, the true minus sign, and
// intervals as "95% CI [low, high]". The sentence is HTML (italics as <i>).
#pragma once

#include <string>
#include <vector>

#include "workspace/report_record.h"

namespace report {

// v rounded to decimals, or to more where that many would show a value that is not 0 as
// 0, or (bounded) one below 1 in magnitude as 1 (up to six more); without the leading zero
// when bounded.
std::string apa_number(double v, int decimals, bool bounded);

// The symbol's Latin letters in italics, the rest (Greek letters, ², subscripts) upright:
// "R²" gives "<i>R</i>²", "η²" stays "η²".
std::string apa_symbol(const std::string& symbol);

// "<i>p</i> = .079", "<i>p</i> &lt; .001", "<i>p</i> &gt; .999".
std::string apa_p(double p);

// One term: "<i>t</i>(18) = −1.86", "<i>p</i> = .079", "95% CI [−3.36, 0.20]", or for an
// undefined one its symbol and the reason: "<i>t</i> undefined (all values are equal)".
std::string apa_term(const workspace::ApaTerm& term);

// The terms joined by ", ", with a full stop; "" for none.
std::string apa_sentence(const std::vector<workspace::ApaTerm>& terms);

}  // namespace report
