#pragma once
// Comparing two things on a shared machine: the benchmark process, and every process it starts afterwards (a
// simulator, the programs it times), is pinned to one CPU; the two sides run in turn, pair after pair, the side
// that goes first alternating; the result is the median of the per-pair ratios.
#include <functional>
#include <string>
#include <vector>

namespace ovr::bench {

// Pins the calling process to one CPU, as `taskset -c N` does: the CPU it is already limited to when that is one
// (for example under taskset), else the last CPU it may use. Call it before starting child processes; they inherit
// it. Returns the CPU, or -1 when the process could not be pinned.
int PinToOneCpu();

struct PairedResult {
  std::vector<double> first, second;  // the time of each run of each side, pair by pair
  std::vector<double> ratios;         // first / second, pair by pair
  double median = 0;                  // the median of the ratios
};

// Runs `first` and `second` `pairs` times in turn (first then second in even pairs, second then first in odd
// ones); each returns the time it measured (any unit, the same for both). A side returning a time <= 0 ends the
// runs (its pair is not counted).
PairedResult RunPaired(int pairs, const std::function<double()>& first, const std::function<double()>& second);

// The median of a list (the mean of the two middle values for an even count); 0 for an empty list.
double Median(std::vector<double> values);

// One line: "<what>: <first> / <second> median ratio R over N pairs (ratios min..max), medians X and Y <unit>,
// CPU c, goal <= G".
std::string DescribePaired(const std::string& what, const std::string& firstName, const std::string& secondName,
                           const PairedResult& result, const std::string& unit, int cpu, double goal);

}  // namespace ovr::bench
