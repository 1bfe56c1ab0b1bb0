#include "observer/commands.hpp"

#include <cerrno>
#include <cstring>

#include "moons/nereid_fitted.hpp"
#include "observer/elongations.hpp"
#include "observer/elongations_options.hpp"
#include "observer/elongations_table.hpp"
#include "observer/ephemeris_options.hpp"
#include "observer/ephemeris_table.hpp"

namespace trident {

namespace {

constexpr int status_ok = 0;
constexpr int status_output_failed = 1;
constexpr int status_bad_arguments = 2;

// Writes one piece of the output and hands it on at once, so that a long
// run shows its first rows while it computes the next. False once the
// output has failed (a full disk, a closed pipe); the system's reason is
// then left in errno, which is cleared first so that an output that fails
// without one (a stream in memory) is not given a stale reason.
bool emit(std::ostream& out, const std::string& text) {
  errno = 0;
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

// Whether any row of a table as a telescope shows it falls outside the
// fitted Nereid's span: the rows run one way, so the first and the last
// tell, each decided on the instant it shows as the moons' theories decide.
bool nereid_leaves_fitted_span(const EphemerisOptions& options) {
  if (!options.light_time || options.rows == 0) return false;
  const auto fitted = [&](std::int64_t index) {
    return in_nereid_fitted_span(moon_time_arguments(ephemeris_row_t(options, index)).jd_now);
  };
  return !fitted(0) || !fitted(options.rows - 1);
}

int output_failed(std::ostream& err, const char* command, const char* what = "table") {
  const int error = errno;
  err << command << ": the " << what << " could not be written";
  if (error != 0) err << ": " << std::strerror(error);
  err << "\n";
  return status_output_failed;
}

}  // namespace

int run_ephemeris_command(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
  constexpr const char* command = "trident ephemeris";
  const ParseResult<EphemerisOptions> parsed = parse_ephemeris_options(args);
  if (!parsed.ok()) {
    err << command << ": " << parsed.error << "\n";
    return status_bad_arguments;
  }
  const EphemerisOptions& options = parsed.value;
  if (options.help) {
    return emit(out, ephemeris_help) ? status_ok : output_failed(err, command, "help");
  }
  const TableNotes notes{options.frame, nereid_leaves_fitted_span(options)};
  const std::string header = options.csv
                                 ? ephemeris_csv_notes(notes) + ephemeris_csv_header(options.frame)
                                 : ephemeris_table_notes(notes) + ephemeris_table_header();
  if (!emit(out, header)) return output_failed(err, command);
  for (std::int64_t index = 0; index < options.rows; ++index) {
    EphemerisRow row = observe_instant(ephemeris_row_t(options, index), options.light_time);
    if (options.frame == OffsetFrame::j2000) row = turned_to_j2000(row);
    if (!emit(out, options.csv ? ephemeris_csv_line(row) : ephemeris_table_line(row))) {
      return output_failed(err, command);
    }
  }
  return status_ok;
}

int run_elongations_command(const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err) {
  constexpr const char* command = "trident elongations";
  const ParseResult<ElongationsOptions> parsed = parse_elongations_options(args);
  if (!parsed.ok()) {
    err << command << ": " << parsed.error << "\n";
    return status_bad_arguments;
  }
  const ElongationsOptions& options = parsed.value;
  if (options.help) {
    return emit(out, elongations_help) ? status_ok : output_failed(err, command, "help");
  }
  if (!emit(out, options.csv ? elongations_csv_header() : elongations_table_header())) {
    return output_failed(err, command);
  }
  bool written = true;
  find_elongations(options.t_start, options.t_end, options.light_time,
                   [&](const Elongation& elongation) {
                     written = emit(out, options.csv ? elongations_csv_line(elongation)
                                                     : elongations_table_line(elongation));
                     return written;
                   });
  return written ? status_ok : output_failed(err, command);
}

}  // namespace trident
