#pragma once
// The stretches of a flight's points as the findings name them.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// " bei s = 0.000 m und 0.829 bis 2.128 m" for the points (ascending
// indices into positions, in m); *count takes the number of stretches.
inline std::string Point_Stretches_Text(const std::vector<int>& points, const double* positions,
                                        std::size_t* count) {
  std::vector<std::pair<int, int>> runs;
  for (int k : points)
    if (!runs.empty() && runs.back().second == k - 1)
      runs.back().second = k;
    else
      runs.emplace_back(k, k);
  *count = runs.size();
  std::string text = " bei s =";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    char part[48];
    if (runs[i].first == runs[i].second)
      std::snprintf(part, sizeof part, " %.3f m", positions[runs[i].first]);
    else
      std::snprintf(part, sizeof part, " %.3f bis %.3f m", positions[runs[i].first],
                    positions[runs[i].second]);
    text += (i == 0 ? "" : i + 1 == runs.size() ? " und" : ",") + std::string(part);
  }
  return text;
}
