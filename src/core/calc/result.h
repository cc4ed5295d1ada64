#pragma once
// What one recalculation pass shows: the raised messages or the result lines, the
// control-point table, the totals and whether the report may be built. A pass publishes one
// immutable result; the window, tarikon-calc and the report all read the same one.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/analysis_result.h"
#include "calc/budget_sources.h"
#include "calc/compressibility.h"
#include "calc/messages.h"
#include "calc/pass_values.h"
#include "calc/point_setup.h"
#include "calc/requirements.h"
#include "calc/result_line.h"
#include "calc/totals.h"

namespace tarikon::calc {

// The 7 × 10 cells of the control-point table (Memo "GroupBox1") and its four headers.
struct ControlPointCells {
  static constexpr int kCols = 7;
  static constexpr int kRows = 10;
  std::array<std::string, kCols * kRows> text{};  // row-major
  // A cell whose value fails an accuracy requirement is shown yellow.
  std::array<bool, kCols * kRows> highlight{};
  std::string& at(int col, int row) { return text[static_cast<std::size_t>(row * kCols + col)]; }
  const std::string& at(int col, int row) const { return text[static_cast<std::size_t>(row * kCols + col)]; }
  bool highlighted(int col, int row) const { return highlight[static_cast<std::size_t>(row * kCols + col)]; }
  void setHighlight(int col, int row) { highlight[static_cast<std::size_t>(row * kCols + col)] = true; }
  std::array<std::string, 4> headers{};  // "Температура", "Давление", "Расход", "Расход/неопределенность"
  bool empty() const {
    for (const auto& t : text)
      if (!t.empty()) return false;
    return true;
  }
  void clear() {
    text.fill("");
    highlight.fill(false);
    headers.fill("");
  }
};

// A value the accuracy requirements are tested on: the δqc of a control-point cell whose flow
// lies in the flowmeter's range (col, row of the cell), or δVc at the working flow (col = row = −1),
// with its flow rate at standard conditions, m³/h.
struct TestedValue {
  double value = 0;
  double Qc = 0;
  int col = -1, row = -1;
  bool working() const { return col < 0; }
};

// A raised message as shown: its number and its text followed by its suffix.
struct RaisedMessage {
  int n = 0;
  std::string text;
  std::string field;  // the input whose value raised it ("" when no single input did)
  bool blocks = true;  // it blocks the calculation's report (220 … 222 and a few others do not)
};

// The two levels of accuracy named apart wherever both are shown (the folder check's columns,
// the results table), and the text of a level that the figure or some cell did not reach.
inline constexpr const char* kWorkingLevelCaption = "Уровень (рабочая точка)";
inline constexpr const char* kWorstLevelCaption = "Уровень (худшая контрольная точка)";
inline constexpr const char* kNoLevel = "нет";

// The requirement switches the pass read and what became of each: the level of accuracy, the
// Decree No. 1847 and the class of STO Gazprom 5.37-2020. Every view reads these; none reads
// the switches from the Form or the messages again.
struct RequirementVerdicts {
  RequirementSwitches switches;  // the calculation kind, the check boxes and the class in force
  // The headline figure (δVc with a volume and a period, else δqc at the upper limit, %).
  bool volume = false;  // the figure is that of the volume
  double figure = 0;
  std::string figureLevel;  // the level the figure reaches ("" none, or the level is not asked)
  // The control points: the table tested them, each requirement held for every cell.
  int tested = 0;
  std::string worstLevel;  // the lowest level reached by a tested cell ("" none)
  bool levelMet = true;    // every tested cell reached a level (message 220 not raised)
  bool decreeMet = true;   // message 221 not raised
  bool classMet = true;    // message 222 not raised

  bool levelAsked() const { return switches.level; }
  bool decreeAsked() const { return switches.norma && switches.decree; }
  bool classAsked() const { return switches.norma && switches.klass; }
  // The figure reaches no level although one is asked for.
  bool figureLevelMissing() const { return levelAsked() && figureLevel.empty(); }
  // The level at the working point as it is shown apart (kNoLevel when the figure reaches none),
  // and the lowest level reached by a tested cell (kNoLevel when a cell reached none); nothing
  // when the level is not asked for, the latter also when no cell was tested.
  std::optional<std::string> workingLevel() const {
    if (!levelAsked()) return std::nullopt;
    return figureLevelMissing() ? std::string(kNoLevel) : figureLevel;
  }
  std::optional<std::string> worstTestedLevel() const {
    if (!levelAsked() || tested == 0) return std::nullopt;
    return levelMet ? worstLevel : std::string(kNoLevel);
  }
  // Some requirement switched on fails.
  bool failed() const {
    return figureLevelMissing() || (levelAsked() && !levelMet) || (decreeAsked() && !decreeMet) ||
           (classAsked() && !classMet);
  }
};

// Which memos a pass shows: the messages (Memo2) above the results (Memo1).
enum class Shown {
  Nothing,     // no pass yet
  Results,     // no message is raised
  Messages,    // a message blocks the calculation: the messages alone
  Both,        // only messages that leave the report (220 … 222): the results under the messages
};

struct PassResult {
  int pass = 0;                           // number of the pass that produced it (0: none yet)
  std::vector<RaisedMessage> messages;    // the raised messages, ascending
  std::vector<std::string> messageLines;  // the messages memo (Memo2): "[n]  text+suffix", ascending
  std::vector<ResultLine> resultRecords;  // the results memo's lines (Memo1), each with its parts
  bool messagesShown = true;              // the messages memo is shown (a message is raised)
  // The results memo is shown: no message is raised, or only those that leave the report
  // enabled (the accuracy requirements not met), under which the engineer must still see the
  // error that fails them.
  bool resultsShown = false;
  bool reportEnabled = false;             // "Просмотр" and "Печать"
  int blocking = 0;                       // raised messages that block the report
  int firstBlocking = 0;                  // the number of the first of them (0: none)
  PointSetup setup;                       // the selectors and switches the validation read
  RequirementVerdicts verdicts;           // the requirements in force and what became of them
  ControlPointCells cells;
  Totals totals;
  PassValues values;                      // the values read by the pass, in base units
  // The gas properties of the working point (pTZ conversion) as the report shows them.
  bool gasComputed = false;
  GasProperties gas;
  BudgetSources sources;                  // the working point's budget, a record a source (when combined)
  // Whether every control-point value met the requirements tested.
  RequirementFlags requirements;
  // The values the requirements were tested on (the cells), and the working point's δVc.
  std::vector<TestedValue> tested;
  // The budget as shares and the error over the flow range (empty unless the table was filled).
  Analysis analysis;
  std::string internalError;              // an unexpected failure inside the pass

  Shown shown() const {
    if (pass == 0) return Shown::Nothing;
    if (messagesShown) return resultsShown ? Shown::Both : Shown::Messages;
    return resultsShown ? Shown::Results : Shown::Nothing;
  }
  // The lines as the results area shows them: the messages, then the results under them.
  std::vector<std::string> shownLines() const {
    std::vector<std::string> out;
    if (messagesShown) out = messageLines;
    if (resultsShown)
      for (const ResultLine& l : resultRecords) out.push_back(l.text);
    return out;
  }
  // The results memo's lines as its text shows them.
  std::vector<std::string> results() const {
    std::vector<std::string> out;
    out.reserve(resultRecords.size());
    for (const ResultLine& l : resultRecords) out.push_back(l.text);
    return out;
  }

  bool raised(int n) const {
    for (const auto& m : messages)
      if (m.n == n) return true;
    return false;
  }
  // The shown text of message n ("" when it is not raised).
  std::string textOf(int n) const {
    for (const auto& m : messages)
      if (m.n == n) return m.text;
    return {};
  }
};

using PassResultPtr = std::shared_ptr<const PassResult>;

}  // namespace tarikon::calc
