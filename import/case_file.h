// A power-flow case as read from a file, before any of it is turned into gridday's tables.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// What is wrong with the input, worded for the user (where: file line, column, field).
struct Import_Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Case_Bus {
  int number = 0;      // as in the file
  std::string name;    // as in the file (may be empty)
  int type = 0;        // IEEE codes: 0/1 load, 2 generator, 3 swing; 4 isolated (MATPOWER)
  int area = 0, zone = 0;
  double voltage = 0, angle = 0;
  double load_mw = 0, load_mvar = 0;
  double gen_mw = 0, gen_mvar = 0;  // CDF: the card's generation; MATPOWER: summed from mpc.gen
  double base_kv = 0;
  double desired_volts = 0, max_limit = 0, min_limit = 0;
  double shunt_g = 0, shunt_b = 0;  // p.u. on the case's MVA base
  int remote_bus = 0;
  int generators = 0;  // in-service generators at the bus
  int line = 0;        // where it was read
};

struct Case_Branch {
  int from = 0, to = 0;  // bus numbers as in the file
  int area = 0, zone = 0, circuit = 0;
  int type = 0;          // CDF branch type; any other than 0 is a transformer (RAW: 1)
  std::string id;        // circuit identifier (RAW), empty when the file has none
  double r = 0, x = 0, line_b = 0;
  double rating1 = 0, rating2 = 0, rating3 = 0;  // MVA (CDF ratings; MATPOWER rateA, rateB, rateC)
  double rated_mva = 0;  // a transformer's own MVA (RAW: its winding base), 0 when the file gives none
  int control_bus = 0, side = 0;
  double ratio = 0;        // off-nominal tap ratio; 0 means 1
  double shift_deg = 0;    // phase shift, degrees
  double min_tap = 0, max_tap = 0, step_size = 0, min_limit = 0, max_limit = 0;
  bool in_service = true;
  int line = 0;
};

// A DC line as the AC network sees it: mw_out MW leave it at bus `from` and mw_in MW enter it at
// bus `to` (less by the line's loss); negative values run the other way.
struct Case_Dc_Line {
  int from = 0, to = 0;  // bus numbers as in the file
  double mw_out = 0, mw_in = 0;
  int line = 0;
};

struct Case_File {
  std::string format;  // "IEEE CDF", "MATPOWER" or "PSS/E RAW version N"
  double base_mva = 100;
  std::vector<Case_Bus> buses;
  std::vector<Case_Branch> branches;
  int generators = 0;              // in service
  int generators_out = 0;          // out of service (MATPOWER, RAW), dropped
  int loads_out = 0;               // out of service (RAW), dropped
  std::vector<Case_Dc_Line> dc_lines;  // in service: RAW two-terminal DC lines, MATPOWER mpc.dcline
  int dc_lines_out = 0;            // blocked (RAW MDC 0) or out of service, dropped
  int star_buses = 0;              // RAW: one per three-winding transformer, at the end of buses
  int zero_ratios = 0;             // RAW: transformer winding ratios written as 0, taken as nominal
  std::vector<std::string> skipped;  // RAW: data the DC model does not need ("3 areas")
  std::vector<std::string> left_out; // RAW: equipment that carries power a DC flow leaves out ("1 DC line")
};

// Reads an IEEE Common Data Format text, a MATPOWER (version 2) case or a PSS/E RAW file (versions
// 29 to 35), chosen by its content. Throws Import_Error naming the line (and columns) of the first
// fault. raw_version: the RAW version of a file that gives none (0: none given); with it, a text
// that is neither CDF nor MATPOWER is read as RAW.
Case_File read_case(const std::string& text, int raw_version = 0);
Case_File read_cdf(const std::string& text);
Case_File read_matpower(const std::string& text);
// The version is the file's REV; without one, raw_version when given, else the one a comment or
// title names ("PSS/E-29.0"). A REV that disagrees with raw_version is refused.
Case_File read_raw(const std::string& text, int raw_version = 0);
// Whether the text starts as a RAW file does: a case identification record "IC, SBASE, REV, ...".
bool looks_like_raw(const std::string& text);
