// Values of the controls: limits, live variables, names, enabled state; no drawing here.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "glui/glui.h"
#include "glui/internal.h"

namespace gluimpl {

// Wrapping jumps to the opposite end and does not carry the excess over: with limits 0 to 10, 13
// gives 0 and -2 gives 10. Expects lo <= hi, which set_limits ensures by swapping.
double apply_limits(int limit_type, double lo, double hi, double v) {
  // NaN is caught first because its comparisons are all false, so it would pass through both kinds
  // of limit unchanged.
  if (std::isnan(v)) return limit_type == GLUI_LIMIT_NONE ? 0 : lo;
  if (limit_type == GLUI_LIMIT_CLAMP) return v < lo ? lo : (v > hi ? hi : v);
  if (limit_type == GLUI_LIMIT_WRAP) {
    // Wrap-around: past the top comes the bottom, below the bottom the top.
    if (v > hi) return lo;
    if (v < lo) return hi;
  }
  return v;
}

double spinner_value(const GLUI_Spinner* s) {
  // A double holds every int and float exactly, so one return type serves both kinds of spinner.
  return s->data_type == GLUI_SPINNER_INT ? s->int_val : s->float_val;
}

void spinner_set(GLUI_Spinner* s, double v) {
  v = apply_limits(s->limit_type, s->lo, s->hi, v);
  if (s->data_type == GLUI_SPINNER_INT) {
    double r = std::round(v);
    // Converting a double outside int's range is undefined, so the value is brought into range
    // before the cast.
    if (r > 2147483647.0) r = 2147483647.0;
    if (r < -2147483648.0) r = -2147483648.0;
    s->int_val = (int)r;
    s->float_val = (float)s->int_val;
  } else {
    s->float_val = (float)v;
    s->int_val = (int)s->float_val;
  }
  write_live(s);
}

// Only the text is cut to two decimals; float_val keeps its precision, so 1.239 reads 1.24.
void spinner_format(const GLUI_Spinner* s, char* out, int size) {
  if (s->data_type == GLUI_SPINNER_INT)
    std::snprintf(out, size, "%d", s->int_val);
  else
    std::snprintf(out, size, "%.2f", s->float_val);
}

// Accepts text that is one finite number with optional blanks around it: " 12.5 " gives 12.5,
// while "12a" and an empty text fail. On failure *out is left untouched.
bool parse_number(const char* text, double* out) {
  while (*text == ' ' || *text == '\t') ++text;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  // end equal to text means strtod found no number. The finite check turns away "inf", "nan" and
  // overflows such as 1e999, which strtod accepts.
  if (end == text || !std::isfinite(v)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return false;
  *out = v;
  return true;
}

// Copies a control's value to the program's variable. Controls of other types, or without a live
// variable, are passed over.
void write_live(GLUI_Control* c) {
  if (auto* s = dynamic_cast<GLUI_Spinner*>(c)) {
    if (!s->live) return;
    if (s->data_type == GLUI_SPINNER_INT)
      *static_cast<int*>(s->live) = s->int_val;
    else
      *static_cast<float*>(s->live) = s->float_val;
  } else if (auto* cb = dynamic_cast<GLUI_Checkbox*>(c)) {
    if (cb->live) *cb->live = cb->int_val;
  } else if (auto* lb = dynamic_cast<GLUI_Listbox*>(c)) {
    if (lb->live) *lb->live = lb->int_val;
  } else if (auto* t = dynamic_cast<GLUI_Translation*>(c)) {
    if (t->live) {
      t->live[0] = t->xy[0];
      t->live[1] = t->xy[1];
    }
  } else if (auto* tb = dynamic_cast<GLUI_Table*>(c)) {
    if (tb->live) *tb->live = tb->int_val;
  }
}

// The opposite of write_live, though spinners, checkboxes and list boxes go through their setters,
// which write back: with clamping limits 0 to 100, a live 150 becomes 100 in the variable too.
void read_live(GLUI_Control* c) {
  if (auto* s = dynamic_cast<GLUI_Spinner*>(c)) {
    if (!s->live) return;
    if (s->data_type == GLUI_SPINNER_INT)
      spinner_set(s, *static_cast<int*>(s->live));
    else
      spinner_set(s, *static_cast<float*>(s->live));
    // The fresh value ends an edit in progress.
    s->edit->editing = false;
  } else if (auto* cb = dynamic_cast<GLUI_Checkbox*>(c)) {
    if (cb->live) cb->set_int_val(*cb->live);
  } else if (auto* lb = dynamic_cast<GLUI_Listbox*>(c)) {
    if (lb->live) lb->set_int_val(*lb->live);
  } else if (auto* t = dynamic_cast<GLUI_Translation*>(c)) {
    if (t->live) {
      t->xy[0] = t->live[0];
      t->xy[1] = t->live[1];
    }
  } else if (auto* tb = dynamic_cast<GLUI_Table*>(c)) {
    if (tb->live) {
      const int row = *tb->live;
      // -1 stands for no row: with 5 rows, 4 is kept and 5 becomes -1. The live variable is not
      // corrected.
      tb->int_val = row >= 0 && row < tb->row_count ? row : -1;
      tb->float_val = (float)tb->int_val;
    }
  }
}

}  // namespace gluimpl

using namespace gluimpl;

// ---------------------------------------------------------------- every control

GLUI_Control::~GLUI_Control() = default;

void GLUI_Control::enable() {
  is_enabled = true;
  changed(this);
}

void GLUI_Control::disable() {
  is_enabled = false;
  changed(this);
}

bool GLUI_Control::enabled() const {
  // A disabled panel disables everything inside it without touching the children's own flags, so
  // enabling it again brings back each child's own state.
  for (const GLUI_Control* c = this; c; c = c->parent)
    if (!c->is_enabled) return false;
  return true;
}

void GLUI_Control::set_name(const char* n) {
  name = n ? n : "";
  changed(this);
}

// The pointer is into the name itself and is good only until the next set_name.
const char* GLUI_Control::get_name() const { return name.c_str(); }

void GLUI_Control::set_alignment(int align) {
  alignment = align;
  changed(this);
}

void GLUI_Control::set_w(int width) {
  w = width;
  changed(this);
}

void GLUI_Control::set_h(int height) {
  h = height;
  changed(this);
}

// This general version leaves live variables alone; checkbox, spinner and list box have their own,
// which write them.
void GLUI_Control::set_int_val(int v) {
  int_val = v;
  float_val = (float)v;
  changed(this);
}

void GLUI_Control::set_float_val(float v) {
  float_val = v;
  int_val = (int)v;
  changed(this);
}

int GLUI_Control::get_int_val() const { return int_val; }
float GLUI_Control::get_float_val() const { return float_val; }

// ---------------------------------------------------------------- checkbox

void GLUI_Checkbox::set_int_val(int v) {
  int_val = v != 0;
  float_val = (float)int_val;
  write_live(this);
  changed(this);
}

// ---------------------------------------------------------------- spinner

static void set_limits(GLUI_Spinner* s, double lo, double hi, int type) {
  // Limits given the wrong way round are swapped: 10 and 0 become 0 to 10.
  if (lo > hi) {
    double t = lo;
    lo = hi;
    hi = t;
  }
  // Stored before spinner_set below, which reads the limits from the spinner.
  s->lo = (float)lo;
  s->hi = (float)hi;
  s->limit_type = type;
  // A value outside new limits moves into them: clamped, or to the bottom when they wrap.
  double v = spinner_value(s);
  // Left to apply_limits, a value below the range would wrap to the top: for new limits 5 to 10, a
  // 2 would become 10 instead of 5.
  if (type == GLUI_LIMIT_WRAP && (v < lo || v > hi || std::isnan(v))) v = lo;
  spinner_set(s, v);
  s->edit->editing = false;
  changed(s);
}

void GLUI_Spinner::set_int_limits(int l, int hgh, int type) { set_limits(this, l, hgh, type); }

void GLUI_Spinner::set_float_limits(float l, float hgh, int type) {
  set_limits(this, l, hgh, type);
}

void GLUI_Spinner::set_speed(float s) { speed = s; }

// edit is created with the spinner, so the setters use it without a null check.
GLUI_Spinner::GLUI_Spinner() : edit(new SpinnerEdit) {}
GLUI_Spinner::~GLUI_Spinner() = default;

bool GLUI_Spinner::is_editing() const { return edit && edit->editing; }

void GLUI_Spinner::set_int_val(int v) {
  spinner_set(this, v);
  edit->editing = false;
  changed(this);
}

void GLUI_Spinner::set_float_val(float v) {
  // On an int spinner the value is rounded, not truncated: 2.6 becomes 3.
  spinner_set(this, v);
  edit->editing = false;
  changed(this);
}

// ---------------------------------------------------------------- list box

void GLUI_Listbox::add_item(int item_id, const char* text) {
  items.emplace_back(item_id, text ? text : "");
  changed(this);
}

void GLUI_Listbox::set_int_val(int v) {
  // An id that no item has is accepted and written to the live variable as well.
  int_val = v;
  float_val = (float)v;
  write_live(this);
  changed(this);
}

const char* GLUI_Listbox::current_text() const {
  // If several items share an id, the first one added gives the text.
  for (const auto& it : items)
    if (it.first == int_val) return it.second.c_str();
  return "";
}

// ---------------------------------------------------------------- translation

void GLUI_Translation::set_x(float v) {
  xy[0] = v;
  // write_live stores both axes, so the y in the live array is replaced by the control's own y as
  // well.
  write_live(this);
  changed(this);
}

void GLUI_Translation::set_y(float v) {
  xy[1] = v;
  write_live(this);
  changed(this);
}

float GLUI_Translation::get_x() const { return xy[0]; }
float GLUI_Translation::get_y() const { return xy[1]; }
