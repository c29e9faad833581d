/*
 * Helps benchmarks compare two timed sides on one CPU: PinToOneCpu is called before children
 * start, RunPaired alternates which side runs first and collects per-pair times and ratios, and
 * DescribePaired formats them into one line using Median.
 */
#include "bench/common/PairedRuns.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>

namespace ovr::bench {

int PinToOneCpu() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  int chosen = -1;
  // Keeps the highest allowed CPU: with CPUs 0 to 3 allowed it picks 3.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) chosen = cpu;
  if (chosen < 0) return -1;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(chosen, &one);
  return sched_setaffinity(0, sizeof one, &one) == 0 ? chosen : -1;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // Example: {4, 1, 3, 2} sorts to {1, 2, 3, 4}, n is 4, and the result is (2 + 3) / 2 = 2.5.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

PairedResult RunPaired(int pairs, const std::function<double()>& first, const std::function<double()>& second) {
  PairedResult r;
  for (int i = 0; i < pairs; ++i) {
    double a = 0, b = 0;
    if (i % 2 == 0) {
      a = first();
      b = a > 0 ? second() : 0;
    } else {
      b = second();
      a = b > 0 ? first() : 0;
    }
    // A failed side stops all remaining pairs, which keeps the three vectors the same length.
    if (a <= 0 || b <= 0) break;
    r.first.push_back(a);
    r.second.push_back(b);
    r.ratios.push_back(a / b);
  }
  r.median = Median(r.ratios);
  return r;
}

std::string DescribePaired(const std::string& what, const std::string& firstName, const std::string& secondName,
                           const PairedResult& result, const std::string& unit, int cpu, double goal) {
  // Needed before minmax_element, whose iterators are dereferenced below.
  if (result.ratios.empty()) return what + ": no complete pair";
  const auto [low, high] = std::minmax_element(result.ratios.begin(), result.ratios.end());
  char line[512];
  std::snprintf(line, sizeof line,
                "%s: %s / %s median ratio %.3f over %zu pairs (ratios %.3f..%.3f), medians %.1f and %.1f %s, "
                "CPU %d, goal <= %.2f",
                what.c_str(), firstName.c_str(), secondName.c_str(), result.median, result.ratios.size(), *low,
                *high, Median(result.first), Median(result.second), unit.c_str(), cpu, goal);
  return line;
}

}  // namespace ovr::bench
