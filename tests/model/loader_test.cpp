// Database_Read against the real server: messages, column positions, conversions, odd rows.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "db_tables.h"
#include "model/columns.h"
#include "model/loader.h"
#include "model/state.h"

namespace {

using Loader = Db_Test;

// The whole line must match: a search for the text inside a line would let "503 BUSES, QUERY IS
// OK!" pass for "3 BUSES, QUERY IS OK!".
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

TEST_F(Loader, NormalRunPrintsTheSixProgressLinesInOrder) {
  chain(3);
  std::vector<std::string> expected = {"Connected to MySQL...",  "Query for using quorvandel made...",
                                       "Bus Data Query made...", "3 BUSES, QUERY IS OK!",
                                       "Branch Data Query made...", "2 BRANCHES, QUERY IS OK!"};
  // Comparing the whole list also fails on an extra line, such as a warning about NULL values or
  // bus numbers, not just on a missing or reordered one.
  EXPECT_EQ(read_database(), expected);
  EXPECT_EQ(bus_num, 3);
  EXPECT_EQ(branch_num, 2);
}

// Column c holds "c.5": an integer field must read c, a real field c + 0.5. A field fed from the
// wrong column shows at once.
TEST_F(Loader, EveryColumnLandsInItsOwnField) {
  create_tables();
  Row b(bus_col::count), k(branch_col::count);
  for (int c = 0; c < bus_col::count; ++c) b[c] = std::to_string(c) + ".5";
  for (int c = 0; c < branch_col::count; ++c) k[c] = std::to_string(c) + ".5";
  // The name is the one text column of the bus table, so it gets letters in place of its "1.5".
  b[bus_col::name] = "ALPHA";
  // The numbered row goes in second, behind a plain one, so its fields must turn up at index 1 of
  // the bus tables and not merely in the first row.
  insert("176_BUS", {bus_row(1), b});
  insert("176_BRANCH", {k});
  read_database();
  ASSERT_EQ(bus_num, 2);
  ASSERT_EQ(branch_num, 1);
  const Bus_Record& r = bus[1];
  const Bus_Graphic& g = Gbus[1];
  // Halves of this size are exact in a float, so the comparisons below can ask for equality
  // without a tolerance.
  auto real = [](int c) { return c + 0.5f; };
  EXPECT_EQ(r.number, 0);
  EXPECT_STREQ(r.name, "ALPHA");
  // The values and the column numbers are parallel lists: entry i of one belongs to entry i of the
  // other, so a field added to one needs its column at the same place in the other, and the loop
  // bound raised.
  int ints[] = {r.area, r.zone, r.type, r.remote_bus, g.gen_dir, g.load_dir, g.shunt_dir};
  int int_cols[] = {2, 3, 4, 17, 70, 73, 76};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ints[i], int_cols[i]) << "bus integer column " << int_cols[i];
  float reals[] = {r.voltage, r.angle,  r.load_mw,   r.load_mvar, r.gen_mw,  r.gen_mvar, r.base_kv,
                   r.desired_volts, r.max_limit, r.min_limit, r.shunt_g, r.shunt_b, g.bar[0],  g.bar[1],
                   g.bar[2], g.bar[3], g.gen_x, g.gen_y, g.load_x, g.load_y, g.shunt_x, g.shunt_y};
  int real_cols[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 66, 67, 68, 69, 71, 72, 74, 75, 77, 78};
  for (int i = 0; i < 22; ++i) EXPECT_EQ(reals[i], real(real_cols[i])) << "bus real column " << real_cols[i];
  // Load and generation alternate from column 18: hour 0 is in 18 and 19, hour 23 in 64 and 65.
  // With the two lists above, the number and the name, this accounts for all 79 bus columns.
  for (int h = 0; h < HOURS; ++h) {
    EXPECT_EQ(bus_dsp[1].load[h], real(18 + 2 * h)) << "hour " << h;
    EXPECT_EQ(bus_dsp[1].gen[h], real(19 + 2 * h)) << "hour " << h;
  }

  const Branch_Record& e = branch[0];
  int bints[] = {e.tap_bus, e.z_bus, e.area, e.zone, e.circuit, e.type, e.rating1, e.rating2, e.rating3,
                 e.control_bus, e.side};
  int bint_cols[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(bints[i], bint_cols[i]) << "branch integer column " << bint_cols[i];
  float breals[] = {e.r, e.x, e.line_b, e.turns_ratio, e.phase_angle, e.min_tap, e.max_tap, e.step_size,
                    e.min_limit, e.max_limit, branch_dsp[0].capacity, Gbranch[0].marker_x, Gbranch[0].marker_y};
  int breal_cols[] = {6, 7, 8, 14, 15, 16, 17, 18, 19, 20, 21, 66, 67};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(breals[i], real(breal_cols[i])) << "branch real column " << breal_cols[i];
  // The flows stored in the table fill columns 22 to 45. Reading alone must leave them as stored,
  // since no load flow runs in this test.
  for (int h = 0; h < HOURS; ++h) EXPECT_EQ(branch_dsp[0].flow[h], real(22 + h)) << "hour " << h;
  ASSERT_EQ(Gbranch[0].npoints, 10);
  // Vertices are x, y pairs from column 46: vertex 0 is 46.5, 47.5 and vertex 9 is 64.5, 65.5,
  // just before the marker in 66 and 67.
  for (int v = 0; v < MAX_POINTS; ++v) {
    EXPECT_EQ(Gbranch[0].points[v][0], real(46 + 2 * v)) << "vertex " << v;
    EXPECT_EQ(Gbranch[0].points[v][1], real(47 + 2 * v)) << "vertex " << v;
  }
}

TEST_F(Loader, DemandIsTheSumOfTheHourlyLoadsAndItsMaximum) {
  create_tables();
  std::vector<Row> rows;
  for (int i = 1; i <= 3; ++i) {
    Row r = bus_row(i);
    // Bus i carries i times the hour's base load, so the three buses add up to 6 times it. The
    // peak is put at hour 19, 6 * 50.25 = 301.5 MW against 6 * 33 = 198 at hour 23, so taking the
    // first or the last hour as the maximum would fail.
    for (int h = 0; h < HOURS; ++h) r[bus_col::load_of_hour(h)] = text(i * (h == 19 ? 50.25 : 10.0 + h));
    rows.push_back(r);
  }
  insert("176_BUS", rows);
  read_database();
  for (int h = 0; h < HOURS; ++h) EXPECT_FLOAT_EQ(demanda_L[h], 6 * (h == 19 ? 50.25f : 10.0f + h)) << h;
  EXPECT_FLOAT_EQ(max_demanda_L, 6 * 50.25f);
}

TEST_F(Loader, EmptyBusTableCountsZeroAndLeavesDemandZero) {
  create_tables();
  // Leftovers of an earlier network are imitated here, so the zeros checked below must come from
  // the read itself and not from untouched memory.
  demanda_L[7] = 5;
  max_demanda_L = 5;
  std::vector<std::string> lines = read_database();
  EXPECT_TRUE(has_line(lines, "0 BUSES, QUERY IS OK!"));
  EXPECT_TRUE(has_line(lines, "0 BRANCHES, QUERY IS OK!"));
  EXPECT_EQ(bus_num, 0);
  for (int h = 0; h < HOURS; ++h) EXPECT_EQ(demanda_L[h], 0.0f);
  EXPECT_EQ(max_demanda_L, 0.0f);
}

// ---- branch polylines -------------------------------------------------------------------------

struct PolylineCase {
  const char* name;
  int values_before_null;  // vertex values given from column 46 on
  int values_after_null;   // more values after that NULL (ignored)
  // Counts complete x, y pairs before the first NULL: 5 values give 2 vertices, 19 give 9.
  int npoints;
};
void PrintTo(const PolylineCase& c, std::ostream* os) { *os << c.name; }

class Polyline : public Db_Test, public ::testing::WithParamInterface<PolylineCase> {};

TEST_P(Polyline, ANullEndsTheVerticesAndTheMarkerIsStillRead) {
  const PolylineCase& c = GetParam();
  create_tables();
  Row k = branch_row(1, 2, 0.1);
  for (int v = 0; v < 2 * MAX_POINTS; ++v) {
    // Cell v == values_before_null gets after = -1 and becomes the NULL. In NullInTheMiddle cells
    // 0 to 3 are given, 4 is NULL, 5 to 11 are given again and the rest are NULL, yet only the
    // first two vertices count.
    int after = v - c.values_before_null - 1;
    bool given = v < c.values_before_null || (after >= 0 && after < c.values_after_null);
    k[branch_col::points + v] = given ? Cell(std::to_string(10 + v)) : std::nullopt;
  }
  // The marker columns lie behind the vertices, so a reader that left the row at the first NULL
  // would miss them.
  k[branch_col::marker_x] = "1234.5";
  k[branch_col::marker_y] = "678.25";
  insert("176_BUS", {bus_row(1), bus_row(2)});
  insert("176_BRANCH", {k});
  read_database();
  ASSERT_EQ(branch_num, 1);
  EXPECT_EQ(Gbranch[0].npoints, c.npoints);
  // This covers an unpaired value as well: with five given, the fifth is stored as points[2][0] =
  // 14 although npoints stays 2.
  for (int v = 0; v < c.values_before_null; ++v) EXPECT_EQ(Gbranch[0].points[v / 2][v % 2], 10.0f + v);
  EXPECT_EQ(Gbranch[0].marker_x, 1234.5f);
  EXPECT_EQ(Gbranch[0].marker_y, 678.25f);
}

INSTANTIATE_TEST_SUITE_P(Vertices, Polyline,
                         ::testing::Values(PolylineCase{"NullAtFirstVertexColumn", 0, 0, 0},
                                           PolylineCase{"FiveValuesThenNull", 5, 0, 2},
                                           PolylineCase{"NullInTheMiddle", 4, 7, 2},
                                           PolylineCase{"AllTwentyValues", 20, 0, 10},
                                           PolylineCase{"NineteenValues", 19, 0, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- text conversions -------------------------------------------------------------------------

struct ConversionCase {
  const char* name;
  const char* text;
  int as_integer;
  float as_real;
};
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class Conversion : public Db_Test, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversion, ReadsLikeStrtolAndStrtod) {
  const ConversionCase& c = GetParam();
  create_tables();
  Row b = bus_row(1);
  // The same text goes into an integer and a real column, so one row shows both conversions of it.
  b[bus_col::area] = c.text;
  b[bus_col::voltage] = c.text;
  insert("176_BUS", {b});
  read_database();
  ASSERT_EQ(bus_num, 1);
  EXPECT_EQ(bus[0].area, c.as_integer);
  EXPECT_EQ(bus[0].voltage, c.as_real);
}

// The two readings differ where the formats do: base 10 stops at the x of "0x1A" and gives 0,
// while strtod reads hexadecimal and gives 26; "3.75e1kV" is 3 or 37.5. The last text exceeds an
// int and must be held at INT_MAX; cutting it to its low 32 bits would give 1215752191 instead.
INSTANTIATE_TEST_SUITE_P(Texts, Conversion,
                         ::testing::Values(ConversionCase{"DigitsThenLetters", "12abc", 12, 12.0f},
                                           ConversionCase{"Letters", "abc", 0, 0.0f},
                                           ConversionCase{"Empty", "", 0, 0.0f},
                                           ConversionCase{"SpacesAndSign", "  -7x", -7, -7.0f},
                                           ConversionCase{"Exponent", "3.75e1kV", 3, 37.5f},
                                           ConversionCase{"Hexadecimal", "0x1A", 0, 26.0f},
                                           ConversionCase{"BeyondInt", "99999999999", INT_MAX, 99999999999.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- odd rows ---------------------------------------------------------------------------------

TEST_F(Loader, NullOutsideTheVertexColumnsReadsZeroAndIsReported) {
  create_tables();
  Row b = bus_row(2);
  b[bus_col::gen_mw] = std::nullopt;
  b[bus_col::shunt_y] = std::nullopt;
  Row k = branch_row(1, 2, 0.1);
  k[branch_col::x] = std::nullopt;
  insert("176_BUS", {bus_row(1), b});
  insert("176_BRANCH", {k});
  std::vector<std::string> lines = read_database();
  EXPECT_EQ(bus[1].gen_mw, 0.0f);
  EXPECT_EQ(Gbus[1].shunt_y, 0.0f);
  EXPECT_EQ(branch[0].x, 0.0f);
  EXPECT_EQ(Gbranch[0].npoints, 2);
  // Rows are counted from 1 but columns from 0, as in bus_col: gen_mw is column 9. Both NULLs of
  // the row are in the count, and just the first is located.
  EXPECT_TRUE(has_line(lines, "176_BUS: 2 NULL value(s) read as 0, the first in row 2, column 9"));
  // The 16 NULL vertex cells that branch_row leaves behind its two vertices are not counted, since
  // there a NULL ends the polyline; the missing reactance is the single one reported.
  EXPECT_TRUE(has_line(lines, "176_BRANCH: 1 NULL value(s) read as 0, the first in row 1, column 7"));
}

struct ShortCase {
  const char* name;
  int bus_columns, branch_columns;
  int npoints;
  // Empty means that the network is accepted. When both tables are short, as in OneColumn and
  // HalfVertex, the bus table is the one named.
  const char* refusal;  // loader_failure()
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ShortRows : public Db_Test, public ::testing::WithParamInterface<ShortCase> {};

// Too few columns refuse the network, naming the first short table with the columns it has and the
// columns needed; the rows are still read within bounds (missing cells read as 0).
TEST_P(ShortRows, TooFewColumnsRefuseTheNetworkNamingTableAndColumnsRegression) {
  const ShortCase& c = GetParam();
  create_tables(c.bus_columns, c.branch_columns);
  // Present cells hold "1" here and "9" in the branch row, so a field that reads 0 below shows
  // that its column was missing.
  Row b(c.bus_columns, Cell("1"));
  Row k(c.branch_columns, Cell("9"));
  insert("176_BUS", {b});
  insert("176_BRANCH", {k});
  std::vector<std::string> lines = read_database();
  EXPECT_EQ(loader_failure(), c.refusal);
  ASSERT_EQ(bus_num, 1);
  ASSERT_EQ(branch_num, 1);
  EXPECT_EQ(bus[0].number, 1);
  // Column indices start at 0, so a table has column shunt_y (78) only when it has at least 79
  // columns; with 78 the field must read 0. The checks on the last hour and on the marker follow
  // the same rule.
  if (c.bus_columns <= bus_col::shunt_y) {
    EXPECT_EQ(Gbus[0].shunt_y, 0.0f);
  }
  if (c.bus_columns <= bus_col::gen_of_hour(HOURS - 1)) {
    EXPECT_EQ(bus_dsp[0].gen[HOURS - 1], 0.0f);
  }
  // A vertex needs both its columns: 47 columns reach just the x of the first vertex and give 0
  // points, 48 give 1, and 66 give all 10 but no marker.
  EXPECT_EQ(Gbranch[0].npoints, c.npoints);
  if (c.branch_columns <= branch_col::marker_x) {
    EXPECT_EQ(Gbranch[0].marker_x, 0.0f);
  }
  // A refusal does not stop the read: the branch table is still read to its end, even after a
  // short bus table.
  EXPECT_TRUE(has_line(lines, "1 BRANCHES, QUERY IS OK!"));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShortRows,
    ::testing::Values(
        ShortCase{"OneColumn", 1, 1, 0, "table 176_BUS has 1 columns, the network needs 79; it cannot be used"},
        ShortCase{"HalfVertex", 20, 47, 0, "table 176_BUS has 20 columns, the network needs 79; it cannot be used"},
        ShortCase{"FortyColumnBusTable", 40, 68, 10,
                  "table 176_BUS has 40 columns, the network needs 79; it cannot be used"},
        ShortCase{"BusTableOneShort", 78, 68, 10,
                  "table 176_BUS has 78 columns, the network needs 79; it cannot be used"},
        ShortCase{"AllVerticesNoMarker", 79, 66, 10,
                  "table 176_BRANCH has 66 columns, the network needs 68; it cannot be used"},
        ShortCase{"OneVertex", 79, 48, 1, "table 176_BRANCH has 48 columns, the network needs 68; it cannot be used"},
        ShortCase{"FullLayout", 79, 68, 10, ""},
        ShortCase{"ExtraColumnsAreIgnored", 85, 70, 10, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A bus is its row position; a number column that says otherwise is named once, at its first row.
TEST_F(Loader, BusNumbersThatDisagreeWithTheRowOrderAreReportedOnceRegression) {
  create_tables();
  // Rows 3 and 5 carry the numbers 7 and 9, hence the 2 disagreeing rows in the message, which
  // names the first of them.
  insert("176_BUS", {bus_row(1), bus_row(2), bus_row(7), bus_row(4), bus_row(9)});
  insert("176_BRANCH", {branch_row(1, 2, 0.1)});
  std::vector<std::string> lines = read_database();
  EXPECT_TRUE(has_line(lines, "176_BUS: row 3 has number 7, but a bus is numbered by its row position (bus 3); "
                              "2 row(s) disagree, the positions are used"));
  int said = 0;
  // The comparison adds 1 for a line with the phrase and 0 otherwise, so a second message worded
  // differently but with the same phrase would be counted too.
  for (const auto& l : lines) said += l.find("has number") != std::string::npos;
  EXPECT_EQ(said, 1);
  EXPECT_EQ(bus_num, 5);
  EXPECT_EQ(loader_failure(), "") << "said, not refused";
}

// The tables take every row there is: sizes beyond those of the first design (500 buses, 1000
// branches) included.
TEST_F(Loader, EveryRowIsKeptWhateverTheCount) {
  create_tables();
  std::vector<Row> b, k;
  for (int i = 1; i <= 503; ++i) b.push_back(bus_row(i));
  // The ends cycle through the first seven buses, so they exist in the bus table. The capacity is
  // the row's own number, which lets branch_dsp[1001] = 1002 prove that the last row landed in the
  // last place.
  for (int i = 1; i <= 1002; ++i) k.push_back(branch_row(i % 7 + 1, i % 5 + 1, 0.1, i));
  insert("176_BUS", b);
  insert("176_BRANCH", k);
  std::vector<std::string> lines = read_database();
  EXPECT_EQ(bus_num, 503);
  EXPECT_EQ(branch_num, 1002);
  EXPECT_EQ(bus_rows(), 503);
  EXPECT_EQ(branch_rows(), 1002);
  EXPECT_EQ(bus[502].number, 503);
  EXPECT_EQ(branch_dsp[1001].capacity, 1002.0f);
  EXPECT_TRUE(has_line(lines, "503 BUSES, QUERY IS OK!"));
  EXPECT_TRUE(has_line(lines, "1002 BRANCHES, QUERY IS OK!"));
  for (const std::string& l : lines) EXPECT_EQ(l.find("ignored"), std::string::npos) << l;
  EXPECT_EQ(loader_failure(), "");
}

// A second read replaces the first network's rows: the tables shrink to the new counts.
TEST_F(Loader, ASmallerNetworkReplacesEveryRowOfTheLast) {
  create_tables();
  std::vector<Row> b, k;
  for (int i = 1; i <= 12; ++i) b.push_back(bus_row(i));
  for (int i = 1; i <= 20; ++i) k.push_back(branch_row(i % 7 + 1, i % 5 + 1, 0.1, i));
  insert("176_BUS", b);
  insert("176_BRANCH", k);
  read_database();
  ASSERT_EQ(bus_num, 12);
  // The rows are deleted but the tables stay, so the second read meets the same layout with fewer
  // rows.
  sql("DELETE FROM 176_BUS");
  sql("DELETE FROM 176_BRANCH");
  insert("176_BUS", {bus_row(1), bus_row(2)});
  insert("176_BRANCH", {branch_row(1, 2, 0.1, 7)});
  read_database();
  EXPECT_EQ(bus_num, 2);
  EXPECT_EQ(branch_num, 1);
  // The sizes of the tables are checked besides the counters: lowering bus_num alone would leave
  // the old rows behind the new ones.
  EXPECT_EQ(bus.size(), 2u);
  EXPECT_EQ(branch_dsp.size(), 1u);
  // The first network had capacity 1 in this row, so 7 can only come from the second read.
  EXPECT_EQ(branch_dsp[0].capacity, 7.0f);
}

struct NameCase {
  const char* name;
  const char* stored;
  const char* kept;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class BusName : public Db_Test, public ::testing::WithParamInterface<NameCase> {};

// The limit is in bytes, but a cut may not split a character. Seven two-byte characters (14 bytes)
// keep six, exactly 12 bytes. One letter and six such characters (13 bytes) keep the letter and
// five, 11 bytes, because the twelfth byte would be the first half of the sixth character.
TEST_P(BusName, KeepsAtMostTwelveBytesAndWholeCharacters) {
  const NameCase& c = GetParam();
  create_tables();
  Row b = bus_row(1);
  b[bus_col::name] = c.stored;
  insert("176_BUS", {b});
  std::vector<std::string> lines = read_database();
  EXPECT_STREQ(bus[0].name, c.kept);
  // The message is expected exactly when something was dropped, so a name of 12 bytes, which fits
  // whole, must not cause it.
  bool cut = std::strcmp(c.stored, c.kept) != 0;
  EXPECT_EQ(has_line(lines, "176_BUS: 1 bus name(s) longer than 12 characters cut to 12"), cut);
}

INSTANTIATE_TEST_SUITE_P(Names, BusName,
                         ::testing::Values(NameCase{"Short", "CENTRO", "CENTRO"},
                                           NameCase{"Twelve", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
                                           NameCase{"Sixteen", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},
                                           NameCase{"TwoByteCharacters", "\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85"
                                                                         "\xC3\x85\xC3\x85",
                                                    "\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85"},
                                           NameCase{"CharacterAcrossTheCut", "A\xC3\x85\xC3\x85\xC3\x85\xC3\x85"
                                                                             "\xC3\x85\xC3\x85",
                                                    "A\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- failures ---------------------------------------------------------------------------------

TEST_F(Loader, FailedBusSelectReadsNoRowsAndClaimsNoSuccess) {
  chain(3);
  sql("DROP TABLE 176_BUS");
  std::vector<std::string> lines = read_database();
  // Stops the test before the lines are indexed, should there be fewer than five; the exact count
  // is checked afterwards.
  ASSERT_GE(lines.size(), 5u);
  // The error takes the place of both the "made" line and the row count for buses, while the
  // branch query still runs and reports its 2 rows.
  EXPECT_EQ(lines[2], "Error making Bus Data Query: Table 'quorvandel.176_BUS' doesn't exist");
  EXPECT_EQ(lines[3], "Branch Data Query made...");
  EXPECT_EQ(lines[4], "2 BRANCHES, QUERY IS OK!");
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(bus_num, 0);
  EXPECT_EQ(branch_num, 2);
}

// A server that cannot be used says so once and is asked nothing more: no "server has gone away"
// for every statement that would follow.
TEST_F(Loader, RefusedConnectionIsSaidOnceAndStops) {
  chain(3);
  // The path lies in this test's private HOME, where no server has a socket, so connecting fails
  // at once without touching the real server.
  setenv("GRIDDAY_DB_SOCKET", (home + "/no-server.sock").c_str(), 1);
  std::vector<std::string> lines = read_database();
  ASSERT_EQ(lines.size(), 1u) << lines.back();
  // rfind with position 0 can match only at the start of the line, so a result of 0 means that the
  // line begins with this text; what follows it is the client library's own wording.
  EXPECT_EQ(lines[0].rfind("Error connectin ot database: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("no-server.sock"), std::string::npos) << lines[0];
  // The stored failure is the same text as the printed line, and loader_failure_said() tells a
  // caller that it has been shown, so it need not be repeated.
  EXPECT_EQ(loader_failure(), lines[0]);
  EXPECT_TRUE(loader_failure_said());
  EXPECT_EQ(bus_num, 0);
  EXPECT_EQ(branch_num, 0);
}

TEST_F(Loader, WrongPasswordIsReportedWithoutThePassword) {
  chain(3);
  // The wrong password contains the right one, so a message that echoed it would fail the first
  // search in the loop as well as the second.
  std::string wrong = "wrong-" + password;
  setenv("GRIDDAY_DB_PASSWORD", wrong.c_str(), 1);
  std::vector<std::string> lines = read_database();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("Access denied for user '" + user + "'"), std::string::npos) << lines[0];
  for (const auto& l : lines) {
    EXPECT_EQ(l.find(password), std::string::npos);
    EXPECT_EQ(l.find(wrong), std::string::npos);
  }
  EXPECT_EQ(bus_num, 0);
}

// ---- where the settings come from --------------------------------------------------------------

struct SettingsCase {
  const char* name;
  bool file_socket_right;  // ~/.my.cnf [client] names the server's socket (else a dead one)
  const char* env_socket;  // GRIDDAY_DB_SOCKET: "right", "dead" or unset (nullptr)
  bool connects;
};
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class Settings : public Db_Test, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(Settings, EnvironmentBeatsOptionFilesWhichServeWhenItIsUnset) {
  const SettingsCase& c = GetParam();
  chain(2);
  std::string dead = home + "/dead.sock";
  {
    FILE* f = std::fopen((home + "/.my.cnf").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "[client]\nsocket=%s\nuser=%s\npassword=%s\n", c.file_socket_right ? socket.c_str() : dead.c_str(),
                 user.c_str(), password.c_str());
    // Closing writes the buffered text out; the file must be complete before read_database() looks
    // for it in HOME.
    std::fclose(f);
  }
  // With these two unset, the file is left to supply the user and password in every case, also
  // where the socket comes from the environment: the settings are chosen one by one, not as a set.
  unsetenv("GRIDDAY_DB_USER");
  unsetenv("GRIDDAY_DB_PASSWORD");
  if (c.env_socket)
    setenv("GRIDDAY_DB_SOCKET", std::strcmp(c.env_socket, "right") == 0 ? socket.c_str() : dead.c_str(), 1);
  else
    unsetenv("GRIDDAY_DB_SOCKET");
  std::vector<std::string> lines = read_database();
  ASSERT_FALSE(lines.empty());
  // In the third case the file names a working socket but the variable a dead one, and the
  // connection must fail: an unusable variable does not fall back to the file.
  EXPECT_EQ(lines[0] == "Connected to MySQL...", c.connects) << lines[0];
  EXPECT_EQ(bus_num, c.connects ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, Settings,
                         ::testing::Values(SettingsCase{"OptionFileAlone", true, nullptr, true},
                                           SettingsCase{"VariableBeatsDeadFileSocket", false, "right", true},
                                           SettingsCase{"DeadVariableBeatsFileSocket", true, "dead", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
