// Look-ups in the critical-value table file "varnex2.dat" (its layout is in
// critical_table_layout.h). Every call opens the file,
// seeks to the cells it needs, reads them with "%f" into single precision and closes it.
// Nothing is cached. The file is opened by the name workspace::find_data_file gives, so a
// copy in the current directory wins over the installed one.
//
// An empty result (or ULevel::available false) means the table could not be consulted;
// it is never a "not significant" 0, and the caller then says that the significance level
// is unavailable instead of giving a verdict.
#pragma once

#include <optional>

#include "stats/critical_table_layout.h"

namespace stats {

// The significance level reached by |t| with df degrees of freedom: .05, .02, .01, .002,
// .001, or 0 when none. Empty when the table could not be consulted (file missing, a cell
// that does not read as a number, df below 1); a missing file is reported on the screen.
std::optional<float> lookup_t_level(double statistic, int df);

// The level reached by F with df1 (numerator) and df2 (denominator): .05, .01 or 0.
// Empty when the table could not be consulted; a missing file is reported.
std::optional<float> lookup_f_level(double f, int df1, int df2);

struct ULevel {
  bool available = false;  // false: the table could not be consulted
  float level = 0.0f;      // .05, .02, .002, or 0 for none
  float critical = 0.0f;   // the cell that decided it, 0 when none
};
// u_min is the smaller of U and U'; n1 the smaller sample (1..20), n2 the larger (9..20).
// The last of the .05, .02, .002 cells that u_min is at most decides. Not available when
// the table could not be consulted, including sizes outside those ranges or n1 > n2 (the
// table has no cell for them); a missing file is reported.
ULevel lookup_u_level(float u_min, int n1, int n2);

// The area under the standard normal curve between the mean and |z| (0 to 0.5); 0.5
// without opening the file once 100 |z| rounds to 400 or more. Empty when the table could
// not be consulted (or z is not a number); a missing file is reported.
std::optional<float> lookup_normal_area(float z);

}  // namespace stats
