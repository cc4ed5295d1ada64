#include "io/du_lines.h"

#include <algorithm>
#include <map>

namespace tarikon::io {
namespace {

using form::ControlDef;

// What the catalogue cannot say about the file's lines.
struct Span {
  int from, to;
  std::string_view text;
};
constexpr Span kConstant[] = {
    {41, 45, ""},   {76, 76, ""},   {89, 89, ""},   {95, 103, ""},   {112, 116, ""},   {121, 121, ""},
    {124, 131, ""}, {133, 133, ""}, {177, 177, ""}, {229, 230, "16"}, {233, 233, ""},  {241, 248, ""},
    {251, 259, ""}, {264, 264, ""}, {333, 410, ""}, {470, 509, "0"},  {549, 555, ""},
};

struct Named {
  int line;
  std::string_view control;
};
// The earlier line of the inputs stored twice; the catalogue holds the later, deciding one.
constexpr Named kEarlier[] = {{238, "RrabMinStr"}, {239, "RrabMaxStr"}, {249, "RstMinStr"}, {250, "RstMaxStr"},
                              {413, "RstTipPogr"}, {414, "N2TipPogr"},  {415, "CO2TipPogr"}};
// Unit texts written for the reader's eye and re-derived by the state rules, not read back.
constexpr Named kWrittenOnly[] = {
    {70, "PbarPredEd"},          {189, "PogrKanaldPEd"},      {190, "PogrKanalTEd"},       {191, "PogrKanalPEd"},
    {192, "PogrKanalPbarEd"},    {277, "PogrKanaldPdopEd"},   {278, "PogrKanalTdopEd"},    {279, "PogrKanalPdopEd"},
    {280, "PogrKanalPbardopEd"}, {281, "PogrKanalrrabdopEd"}, {282, "PogrKanalrstdopEd"},  {325, "PbarDopPogrEd"},
    {543, "TmaxEd1"},            {559, "PbarPredEd1"},
};
// Inputs the format has no line for, kept in the first of its empty lines 327–410 (their lines
// are the catalogue's). Anything that reads the format skips these lines; a file written
// without them has them empty, and a load then leaves these inputs as they were.
constexpr std::string_view kAdded[] = {"Klass", "TipAddRrab", "TipAddRst1", "Diap2maxStr", "Diap2Ed", "Diap3ed"};

// Controls set to a fixed value on reading, whatever the line holds.
struct Forced {
  int line;
  std::string_view control, value;
};
constexpr Forced kForced[] = {
    {47, "QpredMaxEd", "0"},                // its only item "м³/ч"
    {520, "Tpred2Ed", "\xC2\xB0\xD0\xA1"},  // "°С"
    {539, "QMaxEd1", "0"},                  // its only item "м³/ч"
};
// Grids: the stored rows from row 1 on, lines per row (columns 1 and 2, then a constant "0"
// when there are three). The first line is the catalogue's.
struct GridLines {
  std::string_view grid;
  int rows, perRow;
};
constexpr GridLines kGrids[] = {{"sostav", 12, 3}, {"sost_iso", 21, 2}, {"sost_113", 16, 2}};

constexpr std::string_view kNonZeroChecked[] = {"dP2check", "dP3check", "P1check",  "P2check",    "P3check",
                                                "T2check",  "T3check",  "dPoCheck", "ToCheck", "PizboCheck",
                                                "PbaroCheck"};

}  // namespace

bool nonZeroMeansChecked(std::string_view control) {
  return std::find(std::begin(kNonZeroChecked), std::end(kNonZeroChecked), control) != std::end(kNonZeroChecked);
}

DuLineMap deriveDuLineMap() {
  DuLineMap m;
  std::map<std::string_view, const ControlDef*> byName;
  for (const auto* cat : form::allCatalogues())
    for (const ControlDef& d : *cat) byName.emplace(d.name, &d);

  auto claim = [&](int line, DuLine l) {
    if (line < 1 || line > kDuLines) {
      m.faults.push_back("строка " + std::to_string(line) + " вне файла: " + describeLine(l));
      return;
    }
    DuLine& slot = m.lines[static_cast<std::size_t>(line)];
    if (slot.role != LineRole::None) {
      m.faults.push_back("строка " + std::to_string(line) + " занята дважды: " + describeLine(slot) + " и " +
                         describeLine(l));
      return;
    }
    slot = l;
  };
  auto control = [&](std::string_view name) -> const ControlDef* {
    auto it = byName.find(name);
    if (it == byName.end()) m.faults.push_back("нет в каталоге: " + std::string(name));
    return it == byName.end() ? nullptr : it->second;
  };

  claim(1, {.role = LineRole::Version, .text = "1"});
  claim(134, {.role = LineRole::Kept});
  for (const Span& s : kConstant)
    for (int l = s.from; l <= s.to; ++l) claim(l, {.role = LineRole::Constant, .text = s.text});
  for (const Named& e : kEarlier)
    if (const ControlDef* d = control(e.control)) claim(e.line, {.role = LineRole::Value, .control = d, .earlier = true});

  // Lines whose catalogue control is read differently: the catalogue may give the line or
  // leave it 0 (a unit "not stored" in the window's sense); either way the table decides.
  std::map<int, DuLine> special;
  for (const Named& e : kWrittenOnly)
    if (const ControlDef* d = control(e.control)) special[e.line] = {.role = LineRole::WrittenOnly, .control = d};
  for (const Forced& e : kForced)
    if (const ControlDef* d = control(e.control))
      special[e.line] = {.role = LineRole::Forced, .control = d, .text = e.value};

  for (const auto* cat : form::allCatalogues()) {
    for (const ControlDef& d : *cat) {
      if (d.line == 0) continue;
      if (d.kind == form::Kind::Grid) {
        auto g = std::find_if(std::begin(kGrids), std::end(kGrids), [&](const GridLines& x) { return x.grid == d.name; });
        if (g == std::end(kGrids)) {
          m.faults.push_back("таблица без раскладки по строкам: " + d.name);
          continue;
        }
        int line = d.line;
        for (int row = 1; row <= g->rows; ++row) {
          claim(line++, {.role = LineRole::Cell, .control = &d, .col = 1, .row = row});
          claim(line++, {.role = LineRole::Cell, .control = &d, .col = 2, .row = row});
          if (g->perRow == 3) claim(line++, {.role = LineRole::Constant, .text = "0"});
        }
        continue;
      }
      auto s = special.find(d.line);
      if (s != special.end()) {
        if (s->second.control != &d)
          m.faults.push_back("строка " + std::to_string(d.line) + ": в каталоге " + d.name + ", в таблице " +
                             s->second.control->name);
        continue;  // claimed below
      }
      const bool added = std::find(std::begin(kAdded), std::end(kAdded), d.name) != std::end(kAdded);
      claim(d.line, {.role = added ? LineRole::Added : LineRole::Value, .control = &d});
    }
  }
  for (const auto& [line, l] : special) claim(line, l);

  for (int l = 1; l <= kDuLines; ++l)
    if (m.lines[static_cast<std::size_t>(l)].role == LineRole::None)
      m.faults.push_back("строка " + std::to_string(l) + " ничья");
  return m;
}

const DuLineMap& duLineMap() {
  static const DuLineMap m = deriveDuLineMap();
  return m;
}

std::string describeLine(const DuLine& l) {
  switch (l.role) {
    case LineRole::None: return "—";
    case LineRole::Version: return "версия формата";
    case LineRole::Constant: return l.text.empty() ? "пустая строка" : "постоянная строка \"" + std::string(l.text) + "\"";
    case LineRole::Kept: return "текст для файла";
    case LineRole::Cell:
      return l.control->name + "[" + std::to_string(l.col) + "," + std::to_string(l.row) + "]";
    default: return l.control ? l.control->name : "—";
  }
}

}  // namespace tarikon::io
