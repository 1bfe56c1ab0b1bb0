#pragma once
// The outcome of reading a command-line value: the value, or one line saying
// what was wrong with it.

#include <string>
#include <utility>

namespace trident {

template <class T>
struct ParseResult {
  T value{};
  std::string error;  // empty when `value` holds what was read

  bool ok() const { return error.empty(); }

  static ParseResult success(T value) { return {std::move(value), {}}; }
  static ParseResult failure(std::string error) { return {T{}, std::move(error)}; }
};

}  // namespace trident
