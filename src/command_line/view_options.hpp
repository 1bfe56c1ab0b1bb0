#pragma once
// The view's command line: what `trident` without a subcommand is asked
// for, read with the same option table and readers as the observer tools.

#include <string>
#include <vector>

#include "base/parse_result.hpp"
#include "controller/program.hpp"

namespace trident {

struct ViewRequest {
  bool help = false;
  bool version = false;
  bool night = false;
  bool full_screen = false;
  ViewOptions options;  // --light-time, --diagonal, --scope, --now, --inverted, --stars
  bool headless = false;
  std::string script;
};

// The whole command line, read before any of it is acted on, so that a bad
// argument is refused wherever it stands, --help included. The error is one
// line ending in the pointer to the help: "--diagonal is given twice (see
// trident --help)".
ParseResult<ViewRequest> read_view_request(const std::vector<std::string>& args);

}  // namespace trident
