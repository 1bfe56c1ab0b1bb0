#pragma once
// What the sky's tracks share: nodes a fixed step apart, of which a track
// that follows an earlier one takes over those they have in common, and the
// cubic Lagrange interpolation between them.

#include <cstddef>
#include <vector>

namespace trident {

// Cubic Lagrange weights at fraction u in [0, 1) between nodes 0 and 1, for
// nodes at -1, 0, 1, 2.
struct CubicWeights {
  double w[4];
};

inline CubicWeights cubic_weights(double u) {
  return {{-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2, -(u + 1) * u * (u - 2) / 2,
           (u + 1) * u * (u - 1) / 6}};
}

// `count` nodes from jd_origin every node_days: node_at(jd) for each, except
// those an earlier track (its nodes from earlier_origin, the same step, on
// the same grid of whole steps) already holds, which are taken from it.
template <class Node, class NodeAt>
std::vector<Node> track_nodes(double jd_origin, double node_days, std::size_t count,
                              const std::vector<Node>* earlier, double earlier_origin,
                              NodeAt node_at) {
  // The earlier track's node k + shift is this one's node k.
  const double shift = earlier ? (jd_origin - earlier_origin) / node_days : 0;
  std::vector<Node> nodes;
  nodes.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const double there = static_cast<double>(k) + shift;
    if (earlier && there >= 0 && there < static_cast<double>(earlier->size())) {
      nodes.push_back((*earlier)[static_cast<std::size_t>(there)]);
    } else {
      nodes.push_back(node_at(jd_origin + static_cast<double>(k) * node_days));
    }
  }
  return nodes;
}

}  // namespace trident
