#pragma once
// The error model every measuring channel shares: how an error stated for an instrument
// becomes a relative error in percent at the current value of its quantity, how the basic and
// additional errors of one instrument are added into the channel sum, what a quantity taken as
// condition-constant contributes, and how a component is written as a line of the results in
// the error wording (GOST R 8.740-2023) or the uncertainty wording (GOST 8.611-2013).
//
// The functions are pure: they read nothing but their arguments, so the control-point table
// can call them at any condition. Values are never rounded here except when a line is written.
#include <string>
#include <string_view>
#include <vector>

#include "calc/budget/stated_error.h"
#include "calc/constants.h"
#include "calc/result_line.h"
#include "form/selector_values.h"
#include "text/number.h"

namespace tarikon::calc::budget {

// ---- Conversion to a relative error, % -------------------------------------------------
// A division by a zero current value, current or absolute temperature gives 0 instead of an
// infinity; the channels guard their own quantities before they get here.

// Primary instrument at the current value x with normalising value xN (the upper limit of
// its range or of the sub-range that applies): relative e; reduced e·xN/x; absolute e/x·100.
double primaryError(StatedError e, double x, double xN);

// The signal current of a 4–20 mA output at x over the range [xLo, xHi] mapped to 4–20 mA.
double signalCurrent(double x, double xLo, double xHi);
// The same where the range has no lower limit: I = 16·x/xHi + 4.
double signalCurrent(double x, double xHi);

// What a converter puts out.
enum class Signal {
  Current,  // 4–20 mA: an absolute error in mA
  Pulse,    // pulses: an absolute error in pulses per 10000
};
// Converter at signal current I (mA): relative e; reduced 20/I·e (referred to 20 mA);
// absolute e/I·100 for a current output, e/10000·100 for a pulse output.
double converterError(StatedError e, double I, Signal signal = Signal::Current);
// The second and third converters of the temperature channel refer a reduced error to the
// current itself: relative e; reduced and absolute e/I·100.
double currentReferredError(StatedError e, double I);

// Temperature instrument at t, °C, with range [tLo, tHi], °C; relative errors are referred
// to the absolute temperature T = t + kKelvin: relative e; reduced (tHi − tLo)·e/T;
// absolute (e in °C) 100·e/T.
double temperatureError(StatedError e, double t, double tLo, double tHi);
// Resistance thermometer of tolerance a + b·|t| (°C, GOST 6651-2009): (a + b·|t|)/T·100.
double thermometerToleranceError(double a, double b, double t);

// ---- Adding instruments into a channel -------------------------------------------------

// What an instrument with basic δb and additional δa adds to the channel sum of squares:
// (δb + δa)² arithmetically, δb² + δa² geometrically.
double instrumentContribution(double basic, double additional, int additionIndex);

// One independent source of error of a quantity as the budget states it (relative, %): a
// stated error limit (an instrument's basic or additional error; both as one source when they
// are added arithmetically, since they then move together), or the possible deviation of a
// condition-constant quantity from its value, anywhere within ±halfWidth. `value` is what the
// budget adds for the source (for a deviation 2/√3·halfWidth or halfWidth, as the quantity's rule
// has it). The sources let the budget be checked by propagating distributions (see src/core/mc).
struct Source {
  enum class Kind { Limit, Deviation };
  Kind kind = Kind::Limit;
  double value = 0;
  double halfWidth = 0;
};
using Sources = std::vector<Source>;

// Records sources into a list when one is given; nothing otherwise (the control points).
class SourceRecorder {
 public:
  explicit SourceRecorder(Sources* out = nullptr) : out_(out) {}
  void limit(double v) const {
    if (out_ && v != 0) out_->push_back({Source::Kind::Limit, v, 0});
  }
  void deviation(double v, double halfWidth) const {
    if (out_ && halfWidth != 0) out_->push_back({Source::Kind::Deviation, v, halfWidth});
  }
  // An instrument's basic and additional error with its addition rule.
  void instrument(double basic, double additional, int additionIndex) const;
  // A corrected condition-constant value: the deviation ±D (δdev = 2/√3·D, relative) and the
  // determination error.
  void corrected(double deviation, double determination) const;

 private:
  Sources* out_;
};

// The sum of squares of one channel; its root is the channel's relative error, %. The
// instruments are added in the order primary instrument, second converter, third converter,
// computing-device channel. With a recorder each instrument is also recorded as its sources.
class ChannelSum {
 public:
  ChannelSum() = default;
  explicit ChannelSum(SourceRecorder record) : record_(record) {}
  void add(double basic, double additional, int additionIndex) {
    sum_ += instrumentContribution(basic, additional, additionIndex);
    record_.instrument(basic, additional, additionIndex);
  }
  double sum() const { return sum_; }
  double error() const;  // √sum

 private:
  double sum_ = 0;
  SourceRecorder record_;
};

// ---- Quantities taken as condition-constant --------------------------------------------

// The error of a condition-constant value x that is corrected: a possible deviation ±D
// between corrections, δdev = 100·2·D/(√3·x), and the error of determining the value E,
// δdet = E for kind index 0 ("относительная") and E/x·100 for index 1 ("абсолютная");
// both are 0 when |x| ≤ 1e-10. The quantity's error is √(δdev² + δdet²).
struct CorrectedConstant {
  double deviation = 0;      // δdev, %
  double determination = 0;  // δdet, %
  double total = 0;          // √(δdev² + δdet²), %
};
CorrectedConstant correctedConstantError(double D, double E, int determinationKindIndex, double x);

// A value that is not corrected may lie anywhere in [xMin, xMax]. Atmospheric pressure and
// densities take the half-width referred to the mid-value, (xMax − xMin)/(xMax + xMin)·100;
// the gauge (or absolute) pressure takes 100·2·(xMax − xMin)/(√3·(xMax + xMin)). Both are 0
// when |xMax + xMin| ≤ 1e-10; any further guard is the channel's.
double halfWidthError(double xMin, double xMax);
double uniformRangeError(double xMin, double xMax);

// ---- Lines of the results --------------------------------------------------------------

// The text of one component line in both wordings, kept next to its component. The number
// follows the text directly and the suffix follows the number.
struct LineText {
  std::string_view errors;       // error wording (GOST R 8.740-2023)
  std::string_view uncertainty;  // uncertainty wording (GOST 8.611-2013)
  std::string_view suffix = "%";
};

// A value as the result lines write it: the number writer with 3 places ("0,167", "0,5", "2").
inline std::string formatComponent(double v, char sep) { return text::formatRounded(v, 3, sep); }

// One line: in the error mode the error text, δ and the suffix; in the uncertainty mode the
// uncertainty text, δ·0.5 (the relative standard uncertainty is half the relative error)
// and the suffix; with its caption, value and unit.
ResultLine budgetResultLine(const LineText& text, double delta, form::Raschet mode, char sep);
// Its text alone.
std::string budgetLine(const LineText& text, double delta, form::Raschet mode, char sep);
// The caption of such a line: its text in the wording of `mode` without the sign before the
// number and the blanks.
std::string lineCaption(const LineText& text, form::Raschet mode);
using calc::lineCaption;

// One contribution to the sum of squares of a channel and the lines it was written on: an
// instrument's basic and additional errors added geometrically are two parts of one line each,
// added arithmetically one part of both lines.
struct BudgetPart {
  std::vector<std::size_t> lines;  // indices into the step's lines
  double shown = 0;                // the value as its lines show it (their sum for two lines)
  double variance = 0;             // what it adds to the square of the channel's component, %²
};

// The lines a step wrote, with the number each line shows (before rounding), the parts of its
// component they stand for, and which line is the component's own (−1: none).
struct WrittenLines {
  std::vector<std::string> lines;
  // Each line with its caption (its text without the number), its value as written and its unit.
  std::vector<ResultLine> records;
  std::vector<double> values;
  std::vector<BudgetPart> parts;
  int totalLine = -1;

  // Writes `line`, which shows `shown` (before rounding).
  void add(ResultLine line, double shown) {
    lines.push_back(line.text);
    records.push_back(std::move(line));
    values.push_back(shown);
  }
};

// Collects the lines of one step while line writing is on; does nothing otherwise (the
// control points evaluate the same steps without lines).
class LineWriter {
 public:
  LineWriter(WrittenLines& out, form::Raschet mode, char sep, bool on)
      : out_(out), mode_(mode), sep_(sep), on_(on) {}
  void operator()(const LineText& text, double delta) const {
    if (!on_) return;
    out_.add(budgetResultLine(text, delta, mode_, sep_),
             mode_ == form::Raschet::Uncertainty ? standardUncertainty(delta) : delta);
  }
  // A line built by the caller in the wording of the current mode (a name in the middle),
  // showing `shown`.
  void raw(ResultLine line, double shown) const {
    if (on_) out_.add(std::move(line), shown);
  }
  // The line just written is the component's own.
  void markTotal() const {
    if (on_ && !out_.lines.empty()) out_.totalLine = static_cast<int>(out_.lines.size()) - 1;
  }
  // The number of lines written so far.
  std::size_t count() const { return out_.lines.size(); }
  // A part of the component: the `n` lines written from `first` on, adding `variance`.
  void part(std::size_t first, std::size_t n, double variance) const;
  // An instrument whose basic and additional errors were written on the two lines from
  // `first`: one part when added arithmetically, two otherwise.
  void instrumentParts(std::size_t first, double basic, double additional, int additionIndex) const;
  form::Raschet mode() const { return mode_; }
  char sep() const { return sep_; }
  bool on() const { return on_; }

 private:
  WrittenLines& out_;
  form::Raschet mode_;
  char sep_;
  bool on_;
};

}  // namespace tarikon::calc::budget
