#pragma once
// The observer tools: `trident ephemeris`, `trident elongations`,
// `trident tonight`, `trident chart`, `trident stars` and `trident appulses`.

#include <ostream>
#include <string>
#include <vector>

#include "command_line/ephemeris_options.hpp"

namespace trident {

// Each takes the arguments after its subcommand's name and returns the exit
// status: 0, or 2 with one line on `err` naming what was wrong (1, with a
// line on `err` and the system's reason, when `out` fails while the table
// or the help is written).
int run_ephemeris_command(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);
// The ephemeris of options already read, as run_ephemeris_command writes it
// after reading its command line: the header, then each row as it is
// computed; 0, or 1 when `out` fails.
int write_ephemeris(const EphemerisOptions& options, std::ostream& out, std::ostream& err);
int run_elongations_command(const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err);
int run_tonight_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Writes its picture to the file named by -o; 1 when that file cannot be
// written, which is then left as it was.
int run_chart_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The finder chart, written as run_chart_command writes its chart.
int run_finder_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// 1 also when the star catalogue cannot be read, with one line naming it.
int run_stars_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_appulses_command(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err);

}  // namespace trident
