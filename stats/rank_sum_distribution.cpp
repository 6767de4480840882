#include "stats/rank_sum_distribution.h"

#include <algorithm>
#include <numeric>

namespace stats {
namespace {

using Count = double;

struct TieGroup {
  int rank = 0;  // the doubled mid-rank its values share
  int size = 0;
};

std::vector<TieGroup> tie_groups(std::vector<int> ranks) {
  std::sort(ranks.begin(), ranks.end());
  std::vector<TieGroup> groups;
  for (int r : ranks) {
    if (groups.empty() || groups.back().rank != r) groups.push_back({r, 0});
    ++groups.back().size;
  }
  return groups;
}

bool untied(const std::vector<TieGroup>& groups) {
  return std::all_of(groups.begin(), groups.end(), [](const TieGroup& g) { return g.size == 1; });
}

long double binomial(int n, int k) {
  long double c = 1.0L;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

// The largest U = R - k (k + 1) / 2 (R the plain rank sum) whose doubled sum lies at most
// top, when the ranks are 1 .. n.
std::int64_t untied_u_limit(int k, std::int64_t top) {
  const std::int64_t least = static_cast<std::int64_t>(k) * (k + 1);  // doubled
  return top < least ? -1 : (top - least) / 2;
}

// Without ties, the ways with U at most top_u are the coefficients of q^0 .. q^top_u of
// the q-binomial coefficient [n choose k] = prod (1 - q^(n-k+i)) / (1 - q^i), i = 1 .. k,
// taken as a power series cut after q^top_u. After each factor the partial product is
// [n-k+i choose i], whose coefficients are counts again; long double keeps what the
// subtractions cancel well below the digits of p.
long double untied_lower_count(int n, int k, std::int64_t top_u) {
  if (top_u < 0) return 0.0L;
  std::vector<Count> c(static_cast<std::size_t>(top_u) + 1, 0.0);
  c[0] = 1.0;
  Count* p = c.data();
  for (int i = 1; i <= k; ++i) {
    // Times (1 - q^a): each coefficient less the one a below it, as it was; done in
    // blocks of at most a from the top, so that a block reads only what is still old.
    const std::int64_t a = n - k + i;
    for (std::int64_t end = top_u + 1; end > a;) {
      const std::int64_t begin = std::max(a, end - a);
      for (std::int64_t j = begin; j < end; ++j) p[j] -= p[j - a];
      end = begin;
    }
    // Over (1 - q^i): each coefficient plus the new one i below it; in blocks of i from
    // the bottom, each reading the block before it.
    for (std::int64_t begin = i; begin <= top_u; begin += i) {
      const std::int64_t end = std::min(top_u + 1, begin + i);
      for (std::int64_t j = begin; j < end; ++j) p[j] += p[j - i];
    }
  }
  return std::accumulate(c.begin(), c.end(), 0.0L);
}

std::int64_t untied_work(int n, int k) {
  const std::int64_t half_range = static_cast<std::int64_t>(k) * (n - k) / 2;
  return 2 * static_cast<std::int64_t>(k) * (half_range + 1);
}

// The counting table of the tied case: for each number j of values taken so far, the
// ways of each sum, kept only from the least sum j values can have to the largest one
// still wanted.
class TiedCount {
 public:
  // ranks_up: the groups in ascending order of rank; top: the largest doubled sum wanted
  // (none when counting the whole distribution, for the work alone).
  TiedCount(const std::vector<TieGroup>& ranks_up, int k, std::optional<std::int64_t> top)
      : groups_(ranks_up), k_(k), top_(top) {
    for (const TieGroup& g : groups_) {
      for (int i = 0; i < g.size; ++i) sorted_.push_back(g.rank);
    }
    least_.assign(sorted_.size() + 1, 0);
    std::partial_sum(sorted_.begin(), sorted_.end(), least_.begin() + 1);
    rows_.assign(static_cast<std::size_t>(k) + 1, Row{});
    rows_[0].cells = {1.0};
    rows_[0].high = 0;
  }

  // Adds every group; returns the cell additions made (or, with count false, that
  // would be made).
  std::int64_t Run(bool count) {
    std::int64_t work = 0;
    int seen = 0;
    for (const TieGroup& g : groups_) {
      work += AddGroup(g, seen, count);
      seen += g.size;
    }
    return work;
  }

  long double Total() const {
    const Row& last = rows_[static_cast<std::size_t>(k_)];
    long double sum = 0.0L;
    for (double c : last.cells) sum += c;
    return sum;
  }

 private:
  struct Row {
    std::vector<double> cells;  // cells[s - least_[j]]: the ways of sum s
    std::int64_t high = -1;     // the largest sum kept; -1 before the row is reached
  };

  // The largest sum worth keeping for j values once `seen` values have been added: what
  // j of them can reach, and no more than leaves room for the k - j still to come.
  std::int64_t Ceiling(int j, int seen) const {
    const std::int64_t reach = least_[static_cast<std::size_t>(seen)] -
                               least_[static_cast<std::size_t>(seen - j)];
    if (!top_) return reach;
    const std::int64_t rest = least_[static_cast<std::size_t>(seen + k_ - j)] -
                              least_[static_cast<std::size_t>(seen)];
    return std::min(reach, *top_ - rest);
  }

  // Adds a group of t values of rank r to every row at once: taking c of them adds
  // c r to the sum, in C(t, c) ways. Rows are done from the top, so each reads its
  // source row before that row is itself added to.
  std::int64_t AddGroup(const TieGroup& g, int seen, bool count) {
    const int after = seen + g.size;
    const int n = static_cast<int>(sorted_.size());
    const int lowest_alive = std::max(0, k_ - (n - after));  // rows that can still finish
    std::int64_t work = 0;
    for (int j = std::min(seen, k_); j >= 0; --j) {
      Row& from = rows_[static_cast<std::size_t>(j)];
      if (from.high < 0) continue;
      double weight = 1.0;
      for (int c = 1; c <= std::min(g.size, k_ - j); ++c) {
        weight = weight * (g.size - c + 1) / c;
        if (j + c < lowest_alive) continue;
        Row& to = rows_[static_cast<std::size_t>(j + c)];
        Grow(j + c, after, count);  // read as a source already: rows go from the top
        const std::int64_t shift = static_cast<std::int64_t>(c) * g.rank;
        const std::int64_t from_low = least_[static_cast<std::size_t>(j)];
        const std::int64_t to_low = least_[static_cast<std::size_t>(j + c)];
        const std::int64_t last = std::min(from.high, to.high - shift);
        if (last < from_low) continue;
        work += last - from_low + 1;
        if (!count) continue;
        const double* src = from.cells.data();
        double* dst = to.cells.data() + (from_low + shift - to_low);
        for (std::int64_t s = 0; s <= last - from_low; ++s) dst[s] += weight * src[s];
      }
    }
    for (int j = 0; j < std::min(lowest_alive, k_ + 1); ++j) {
      rows_[static_cast<std::size_t>(j)] = Row{};  // can no longer reach k values
    }
    for (int j = lowest_alive; j <= std::min(after, k_); ++j) Trim(j, after, count);
    return work;
  }

  std::size_t Width(int j, std::int64_t high) const {
    return high < 0 ? 0 : static_cast<std::size_t>(high - least_[static_cast<std::size_t>(j)] + 1);
  }

  // Before a group is added: row j widened to the sums the group can bring.
  void Grow(int j, int after, bool count) {
    Row& row = rows_[static_cast<std::size_t>(j)];
    const std::int64_t high = Ceiling(j, after);
    if (high < least_[static_cast<std::size_t>(j)] || high <= row.high) return;
    row.high = high;
    if (count) row.cells.resize(Width(j, high), 0.0);
  }

  // After it: sums that leave no room for the values still to come are dropped.
  void Trim(int j, int after, bool count) {
    Row& row = rows_[static_cast<std::size_t>(j)];
    const std::int64_t high = Ceiling(j, after);
    if (row.high <= high) return;
    row.high = std::max<std::int64_t>(high, least_[static_cast<std::size_t>(j)] - 1);
    if (row.high < least_[static_cast<std::size_t>(j)]) row.high = -1;
    if (count) row.cells.resize(Width(j, row.high));
  }

  std::vector<TieGroup> groups_;
  int k_;
  std::optional<std::int64_t> top_;
  std::vector<int> sorted_;
  std::vector<std::int64_t> least_;  // least_[m]: the sum of the m smallest ranks
  std::vector<Row> rows_;
};

// The same ranks seen from the other end: the upper tail of a sum is the lower tail of
// the mirrored ranks 2 (n + 1) - r.
std::vector<TieGroup> mirrored(const std::vector<TieGroup>& groups, int n) {
  std::vector<TieGroup> out(groups.rbegin(), groups.rend());
  for (TieGroup& g : out) g.rank = 2 * (n + 1) - g.rank;
  return out;
}

}  // namespace

std::int64_t rank_sum_counting_work(const std::vector<int>& doubled_ranks, int k) {
  const int n = static_cast<int>(doubled_ranks.size());
  if (k < 1 || k > n) return 0;
  const std::vector<TieGroup> groups = tie_groups(doubled_ranks);
  if (untied(groups)) return untied_work(n, k);
  return TiedCount(groups, k, std::nullopt).Run(false);
}

std::optional<double> rank_sum_two_tailed_p(const std::vector<int>& doubled_ranks, int k,
                                            std::int64_t observed, std::int64_t max_work) {
  const int n = static_cast<int>(doubled_ranks.size());
  if (k < 1 || k > n || rank_sum_counting_work(doubled_ranks, k) > max_work) return std::nullopt;
  const std::int64_t mean = static_cast<std::int64_t>(k) * (n + 1);
  const std::int64_t distance = observed > mean ? observed - mean : mean - observed;
  if (distance == 0) return 1.0;
  // Both tails as sums at most mean - distance: the lower one of the ranks, the upper
  // one of the mirrored ranks (the same as the lower one without ties).
  const std::int64_t top = mean - distance;
  const std::vector<TieGroup> groups = tie_groups(doubled_ranks);
  long double extreme = 0.0L;
  if (untied(groups)) {
    extreme = 2.0L * untied_lower_count(n, k, untied_u_limit(k, top));
  } else {
    for (const std::vector<TieGroup>& way : {groups, mirrored(groups, n)}) {
      TiedCount table(way, k, top);
      table.Run(true);
      extreme += table.Total();
    }
  }
  return static_cast<double>(std::min(1.0L, extreme / binomial(n, k)));
}

}  // namespace stats
