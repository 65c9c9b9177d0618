// data/sample_network.sql: what the generator writes, and what the program reads back from a real server.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/generator/networks.h"
#include "db_client.h"
#include "model/loader.h"
#include "model/state.h"

namespace {

const std::string SAMPLE = GRIDDAY_SOURCE_DIR "/data/sample_network.sql";

// Building a std::string from a null pointer is undefined, so an unset variable becomes an empty
// string, which SetUp() turns into a failure.
std::string state_dir() {
  const char* s = std::getenv("GRIDDAY_TEST_DB_STATE");
  return s ? s : "";
}

// A file that cannot be opened gives an empty string, not an error, so the caller has to check for
// it. Binary mode leaves line ends as they are, for a comparison byte by byte.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string sql_of_tables() {
  char* text = nullptr;
  size_t size = 0;
  // The stream allocates the buffer and sets text and size when it is flushed or closed, so fclose
  // must come before they are read. The buffer then belongs to the caller and is freed once
  // copied.
  FILE* out = open_memstream(&text, &size);
  write_network_sql(out);
  std::fclose(out);
  std::string s(text, size);
  std::free(text);
  return s;
}

// Everything the loader fills, copied so two fillings can be compared.
struct Tables {
  std::vector<Bus_Record> bus;
  std::vector<Bus_Graphic> gbus;
  std::vector<Bus_Hourly> bus_dsp;
  std::vector<Branch_Record> branch;
  std::vector<Branch_Graphic> gbranch;
  std::vector<Branch_Hourly> branch_dsp;
  int bus_num, branch_num;
  float demanda[HOURS], max_demanda;
};

// The vectors are copied whole, so a snapshot survives reset_state() and the next filling of the
// globals.
void snapshot(Tables& t) {
  t.bus = bus;
  t.gbus = Gbus;
  t.bus_dsp = bus_dsp;
  t.branch = branch;
  t.gbranch = Gbranch;
  t.branch_dsp = branch_dsp;
  t.bus_num = bus_num, t.branch_num = branch_num;
  std::memcpy(t.demanda, demanda_L, sizeof demanda_L);
  t.max_demanda = max_demanda_L;
}

// Field by field (struct padding is no concern of the loader's).
void expect_same(const Tables& a, const Tables& b) {
  // ASSERT leaves the function on a mismatch: the loops below index both sides by a's counts and
  // would run out of bounds if b were shorter.
  ASSERT_EQ(a.bus_num, b.bus_num);
  ASSERT_EQ(a.branch_num, b.branch_num);
  for (const Tables* t : {&a, &b}) {  // every counted row is held, and no more
    ASSERT_EQ(t->bus.size(), size_t(t->bus_num));
    ASSERT_EQ(t->gbus.size(), size_t(t->bus_num));
    ASSERT_EQ(t->bus_dsp.size(), size_t(t->bus_num));
    ASSERT_EQ(t->branch.size(), size_t(t->branch_num));
    ASSERT_EQ(t->gbranch.size(), size_t(t->branch_num));
    ASSERT_EQ(t->branch_dsp.size(), size_t(t->branch_num));
  }
  for (int i = 0; i < a.bus_num; ++i) {
    const Bus_Record &x = a.bus[i], &y = b.bus[i];
    SCOPED_TRACE("bus row " + std::to_string(i));
    EXPECT_EQ(x.number, y.number);
    EXPECT_STREQ(x.name, y.name);
    EXPECT_EQ(x.area, y.area);
    EXPECT_EQ(x.zone, y.zone);
    EXPECT_EQ(x.type, y.type);
    // Floats are compared exactly, so the SQL text has to carry enough digits to give back the
    // same value. A failure prints the array index: field 2 is load_mw.
    const float xf[] = {x.voltage, x.angle, x.load_mw, x.load_mvar, x.gen_mw, x.gen_mvar, x.base_kv,
                        x.desired_volts, x.max_limit, x.min_limit, x.shunt_g, x.shunt_b};
    const float yf[] = {y.voltage, y.angle, y.load_mw, y.load_mvar, y.gen_mw, y.gen_mvar, y.base_kv,
                        y.desired_volts, y.max_limit, y.min_limit, y.shunt_g, y.shunt_b};
    for (size_t f = 0; f < sizeof xf / sizeof xf[0]; ++f) EXPECT_EQ(xf[f], yf[f]) << "field " << f;
    EXPECT_EQ(x.remote_bus, y.remote_bus);
    // The sizeof takes the size of one float, times HOURS for a full day. memcmp compares bits, so
    // 0 and -0 would differ here although EXPECT_EQ takes them as equal.
    EXPECT_EQ(std::memcmp(a.bus_dsp[i].load, b.bus_dsp[i].load, sizeof x.load_mw * HOURS), 0);
    EXPECT_EQ(std::memcmp(a.bus_dsp[i].gen, b.bus_dsp[i].gen, sizeof x.load_mw * HOURS), 0);
    const Bus_Graphic &g = a.gbus[i], &h = b.gbus[i];
    EXPECT_EQ(std::memcmp(g.bar, h.bar, sizeof g.bar), 0);
    EXPECT_EQ(g.gen_dir, h.gen_dir);
    EXPECT_EQ(g.load_dir, h.load_dir);
    EXPECT_EQ(g.shunt_dir, h.shunt_dir);
    const float gp[] = {g.gen_x, g.gen_y, g.load_x, g.load_y, g.shunt_x, g.shunt_y};
    const float hp[] = {h.gen_x, h.gen_y, h.load_x, h.load_y, h.shunt_x, h.shunt_y};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(gp[f], hp[f]) << "symbol position " << f;
  }
  for (int k = 0; k < a.branch_num; ++k) {
    const Branch_Record &x = a.branch[k], &y = b.branch[k];
    SCOPED_TRACE("branch row " + std::to_string(k));
    const int xi[] = {x.tap_bus, x.z_bus, x.area, x.zone, x.circuit, x.type, x.rating1, x.rating2, x.rating3,
                      x.control_bus, x.side};
    const int yi[] = {y.tap_bus, y.z_bus, y.area, y.zone, y.circuit, y.type, y.rating1, y.rating2, y.rating3,
                      y.control_bus, y.side};
    for (int f = 0; f < 11; ++f) EXPECT_EQ(xi[f], yi[f]) << "integer field " << f;
    const float xf[] = {x.r, x.x, x.line_b, x.turns_ratio, x.phase_angle, x.min_tap, x.max_tap, x.step_size,
                        x.min_limit, x.max_limit};
    const float yf[] = {y.r, y.x, y.line_b, y.turns_ratio, y.phase_angle, y.min_tap, y.max_tap, y.step_size,
                        y.min_limit, y.max_limit};
    for (int f = 0; f < 10; ++f) EXPECT_EQ(xf[f], yf[f]) << "real field " << f;
    EXPECT_EQ(a.branch_dsp[k].capacity, b.branch_dsp[k].capacity);
    EXPECT_EQ(std::memcmp(a.branch_dsp[k].flow, b.branch_dsp[k].flow, sizeof a.branch_dsp[k].flow), 0);
    const Branch_Graphic &g = a.gbranch[k], &h = b.gbranch[k];
    EXPECT_EQ(g.npoints, h.npoints);
    // Just the first npoints vertices are compared; what the array holds after them may differ
    // between a loaded and a built branch.
    EXPECT_EQ(std::memcmp(g.points, h.points, sizeof(float) * 2 * g.npoints), 0);
    EXPECT_EQ(g.marker_x, h.marker_x);
    EXPECT_EQ(g.marker_y, h.marker_y);
  }
  EXPECT_EQ(std::memcmp(a.demanda, b.demanda, sizeof a.demanda), 0);
  EXPECT_EQ(a.max_demanda, b.max_demanda);
}

class Sample_Sql : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(state_dir().empty()) << "GRIDDAY_TEST_DB_STATE is not set";
    std::string viewer = state_dir() + "/viewer.cnf";
    // The loader takes its settings from the environment; no option file of the machine may interfere.
    setenv("GRIDDAY_DB_SOCKET", option_value(viewer, "socket").c_str(), 1);
    setenv("GRIDDAY_DB_USER", option_value(viewer, "user").c_str(), 1);
    setenv("GRIDDAY_DB_PASSWORD", option_value(viewer, "password").c_str(), 1);
    // MySQL clients look for a user's own option file under HOME. The last argument, 1, replaces a
    // value already set, and the settings stay for the rest of the process.
    setenv("HOME", state_dir().c_str(), 1);
    quiet = std::tmpfile();
    loader_out = quiet;
  }
  // GoogleTest runs this even after a fatal failure in SetUp(), when quiet may still be null.
  // loader_out is cleared first so that it does not point to a closed stream.
  void TearDown() override {
    loader_out = nullptr;
    if (quiet) std::fclose(quiet);
  }
  void load(const std::string& file) {
    Command_Result r = run_command(db_script() + " load '" + state_dir() + "' '" + file + "'");
    // ASSERT returns from this helper alone, so a test goes on after a failed load, already marked
    // as failed.
    ASSERT_EQ(r.status, 0) << r.output;
  }
  // Reads the tables through the program's own loader.
  void read_back(Tables& t) {
    // The globals are emptied first so that rows left by an earlier build cannot pass for rows
    // read from the database.
    reset_state();
    Database_Read();
    snapshot(t);
  }
  FILE* quiet = nullptr;
};

TEST_F(Sample_Sql, CommittedFileIsWhatTheGeneratorWrites) {
  reset_state();
  build_sample_network();
  std::string generated = sql_of_tables();
  std::string committed = file_text(SAMPLE);
  ASSERT_FALSE(committed.empty()) << SAMPLE;
  // EXPECT_TRUE on the comparison keeps a mismatch from printing both texts in full, as EXPECT_EQ
  // would try to do.
  EXPECT_TRUE(generated == committed) << "data/sample_network.sql is stale: run gridday-gen-network data/sample_network.sql";
}

TEST_F(Sample_Sql, TablesHaveTheColumnsTheLoaderReads) {
  load(SAMPLE);
  std::string error;
  MYSQL* db = connect_with(state_dir() + "/admin.cnf", "quorvandel", &error);
  ASSERT_NE(db, nullptr) << error;
  struct Case {
    const char* table;
    unsigned columns, rows;
  };
  // A row count of 0 means the rows are not counted, as for 176_BRANCH, where the 68 columns alone
  // are checked.
  for (Case c : {Case{"176_BUS", 79, 176}, Case{"176_BRANCH", 68, 0}}) {
    std::string q = std::string("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                                "'quorvandel' AND table_name = '") + c.table + "'";
    auto rows = select_rows(db, q);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], std::to_string(c.columns)) << c.table;
    if (c.rows) {
      rows = select_rows(db, std::string("SELECT COUNT(*) FROM ") + c.table);
      EXPECT_EQ(rows[0][0], std::to_string(c.rows)) << c.table;
    }
  }
  // A NULL vertex ends a polyline: only the vertex columns may hold one.
  auto nullable = select_rows(db, "SELECT table_name, column_name FROM information_schema.columns WHERE "
                                  "table_schema = 'quorvandel' AND is_nullable = 'YES'");
  // 20 columns are an x and a y for each of up to 10 vertices.
  EXPECT_EQ(nullable.size(), 20u);
  for (auto& r : nullable) {
    EXPECT_EQ(r[0], "176_BRANCH");
    EXPECT_EQ(r[1][0], 'p') << r[1];
  }
  mysql_close(db);
}

TEST_F(Sample_Sql, ProgramReadsBackExactlyTheBuiltSampleNetwork) {
  load(SAMPLE);
  // Static objects persist when the test is repeated in one process; snapshot() assigns every
  // field, so nothing old remains.
  static Tables loaded, built;
  read_back(loaded);
  ASSERT_EQ(loaded.bus_num, 176);
  reset_state();
  build_sample_network();
  snapshot(built);
  expect_same(loaded, built);
}

TEST_F(Sample_Sql, ProgramReadsBackExactlyTheFullNetwork) {
  reset_state();
  build_full_network();
  static Tables loaded, built;
  // The snapshot is taken before the load because read_back() clears the globals;
  // write_network_sql() below still needs them filled as well.
  snapshot(built);
  std::string file = state_dir() + "/full_network.sql";
  FILE* out = std::fopen(file.c_str(), "w");
  ASSERT_NE(out, nullptr);
  write_network_sql(out);
  // Closing flushes the rest of the text before the load script reads the file.
  std::fclose(out);
  load(file);
  read_back(loaded);
  ASSERT_EQ(loaded.bus_num, FULL_NETWORK_BUSES);
  expect_same(loaded, built);
  std::remove(file.c_str());
  load(SAMPLE);  // leave the sample network in place for whoever comes next
}

}  // namespace
