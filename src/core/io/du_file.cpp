#include "io/du_file.h"


#include "form/codec.h"
#include "form/rules.h"
#include "io/du_lines.h"
#include "text/quote.h"
#include "text/separator.h"

namespace tarikon::io {

LoadStatus loadStatusOf(const FileRead& r) {
  switch (r.code) {
    case 0: return LoadStatus::Read;
    case 1: return LoadStatus::NotFound;
    default: return LoadStatus::Unreadable;
  }
}

std::string loadFailureMessage(std::string_view name, const LoadOutcome& o, bool sentence) {
  switch (o.status) {
    case LoadStatus::Read: return {};
    case LoadStatus::WrongFormat: return sentence ? std::string(kWrongFormat) : text::guillemets(name) + ": " + kWrongFormat;
    case LoadStatus::NotFound: return std::string(sentence ? "Файл" : "файл") + " не найден: " + text::guillemets(name);
    case LoadStatus::Unreadable: return unreadMessage(name, o.reason);
  }
  return {};
}

namespace {

std::string at(int line, std::string_view what) { return "строка " + std::to_string(line) + " (" + std::string(what) + ")"; }

bool isChoice(form::Kind k) { return k == form::Kind::List || k == form::Kind::UnitList || k == form::Kind::ChoiceGroup; }

// A value from the file: as the codec sets it, except that a list may have nothing selected (-1).
std::string setFromFile(form::Form& f, form::Control& c, std::string_view text) {
  if (text == "-1" && isChoice(c.kind())) {
    f.setIndex(c, -1);
    return "";
  }
  return form::setFromText(f, c, text, form::Origin::File);
}

}  // namespace

std::string overlongLine(std::string_view bytes) {
  const std::vector<std::string_view> lines = splitLines(bytes, kDuLines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() <= kMaxDuLineBytes) continue;
    const int n = static_cast<int>(i) + 1;
    return at(n, describeLine(duLineMap().lines[static_cast<std::size_t>(n)])) + ": значение длиннее " +
           std::to_string(kMaxDuLineBytes / 1024) + " КБ (всего " + std::to_string(lines[i].size()) + " байт)";
  }
  return "";
}

std::string writeDu(const form::Form& f, std::string_view kept, std::string* error) {
  std::string out;
  out.reserve(8192);
  const DuLineMap& map = duLineMap();
  for (int n = 1; n <= kDuLines; ++n) {
    const DuLine& l = map.lines[static_cast<std::size_t>(n)];
    std::string_view v;
    std::string number;
    switch (l.role) {
      case LineRole::None: break;
      case LineRole::Version:
      case LineRole::Constant: v = l.text; break;
      case LineRole::Kept: v = kept; break;
      case LineRole::Cell: v = f.cell(l.control->name, l.col, l.row); break;
      case LineRole::Value:
      case LineRole::Added:
      case LineRole::WrittenOnly:
      case LineRole::Forced: {
        // A text is written as it stands; an index or a check state as its number.
        const form::Control& c = f.at(*l.control);
        if (form::textIsInteger(c.kind())) v = number = form::valueText(c);
        else v = c.text;
        break;
      }
    }
    if (v.find_first_of("\r\n") != std::string_view::npos) {
      if (error) *error = at(n, describeLine(l)) + ": значение в несколько строк не может быть сохранено";
      return {};
    }
    out.append(v);
    out.push_back('\n');
  }
  return out;
}

std::vector<std::string_view> splitLines(std::string_view bytes, std::size_t most) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::string_view> lines;
  if (most <= kDuLines + 1) lines.reserve(most);
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size() && lines.size() < most; ++i) {
    const char c = bytes[i];
    if (c != '\n' && c != '\r') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size() && lines.size() < most) lines.push_back(bytes.substr(start));
  return lines;
}

DuRead readDu(form::Form& f, std::string_view bytes, std::string_view endNote) {
  DuRead r;
  // Lines past the last one of the format are never read.
  const std::vector<std::string_view> lines = splitLines(bytes, kDuLines);
  if (lines.empty() || lines[0] != "1") {
    r.wrongFormat = true;
    return r;
  }
  const bool wasLoading = f.loading();
  f.setLoading(true);
  const DuLineMap& map = duLineMap();

  // What the file says each stored input is, by its deciding (last read) line, in line order.
  struct Wanted {
    form::Control* control;
    int line;
    std::string text;
    bool dropped = false;  // a later line decides, or the list has nothing selected
  };
  std::vector<Wanted> wanted;
  wanted.reserve(kDuLines);
  std::vector<int> slot(f.controls().size(), -1);  // the entry of a control, by its position
  auto want = [&](form::Control& c, int line, std::string text, bool nothing) {
    int& entry = slot[c.position];
    if (entry >= 0) wanted[static_cast<std::size_t>(entry)].dropped = true;
    entry = static_cast<int>(wanted.size());
    wanted.push_back({&c, line, std::move(text), nothing});
  };
  struct WantedCell {
    form::Control* grid;
    int col, row, line;
    std::string text;
  };
  std::vector<WantedCell> wantedCells;

  for (int n = 2; n <= kDuLines; ++n) {
    const DuLine& l = map.lines[static_cast<std::size_t>(n)];
    if (n > static_cast<int>(lines.size())) {
      // A short file: nothing past its end is read, so nothing is emptied by it.
      r.stoppedAt = n;
      r.problems.push_back(at(n, describeLine(l)) + ": файл кончился на строке " + std::to_string(lines.size()) +
                           (endNote.empty() ? "" : " (" + std::string(endNote) + ")") + "; чтение остановлено");
      break;
    }
    const std::string_view text = lines[static_cast<std::size_t>(n - 1)];
    switch (l.role) {
      case LineRole::None:
      case LineRole::Version:
      case LineRole::Constant:
      case LineRole::WrittenOnly:
        continue;
      case LineRole::Kept:
        r.kept = std::string(text);
        continue;
      case LineRole::Cell: {
        form::Control& g = f.at(*l.control);
        const std::string cell = text::toSeparator(text, f.decimalSeparator());
        if (std::string err = form::setCellFromText(f, g, l.col, l.row, cell, form::Origin::File); !err.empty())
          r.problems.push_back(at(n, describeLine(l)) + ": " + err);
        else
          wantedCells.push_back({&g, l.col, l.row, n, cell});
        continue;
      }
      case LineRole::Added:
        if (text.empty()) continue;  // written before the line held it: the input stays as it is
        break;
      case LineRole::Value:
      case LineRole::Forced:
        break;
    }
    form::Control& control = f.at(*l.control);
    const std::string& name = l.control->name;
    std::string value(l.role == LineRole::Forced ? l.text : text);
    // Numbers and formulas as the program reads them, whichever separator wrote the file.
    if (l.control->kind == form::Kind::NumberField || l.control->kind == form::Kind::ErrorField)
      value = text::toSeparator(value, f.decimalSeparator());
    if (form::textIsInteger(l.control->kind)) {
      int v = 0;
      if (!form::parseIndex(text, v)) {
        if (l.role == LineRole::Added) {
          r.problems.push_back(at(n, name) + ": " + text::quoted(text) + " — не целое число; строка пропущена");
          continue;
        }
        r.stoppedAt = n;
        r.problems.push_back(at(n, name) + ": " + text::quoted(text) + " — не целое число; чтение остановлено");
        break;
      }
      if (l.control->kind == form::Kind::CheckBox)
        value = (nonZeroMeansChecked(name) ? v != 0 : v == 1) ? "1" : "0";
      else if (l.role == LineRole::Value)
        value = std::to_string(v);
    }
    if (l.role == LineRole::Forced) {
      // Set now, and again after the rules have rebuilt its items.
      setFromFile(f, control, value);
      want(control, n, value, false);
      continue;
    }
    // A list index may name an item of a list the state rules have yet to rebuild: it is
    // applied again after them.
    const std::string err = setFromFile(f, control, value);
    if (!err.empty() && !form::textIsInteger(l.control->kind)) {
      r.problems.push_back(at(n, name) + ": " + err);
      continue;
    }
    // A unit text read back is the rules' to re-derive; an input stays as the file has it. A list
    // with nothing selected holds no value: whatever the rules then select stands.
    if (!form::isInput(l.control->kind)) continue;
    want(control, n, value, value == "-1" && isChoice(l.control->kind));
  }

  // The replay: the rules re-derive the view state from the values just read. They change no
  // value while loading, except a list index that its rebuilt items no longer hold; every
  // stored input is then put back to the file's value, and the rules follow once more.
  form::replayRules(f);
  // An input a rule fills and locks (the tolerance of a thermometer class) follows the rule.
  std::erase_if(wanted, [&](const auto& w) { return form::valueFixedByRule(f, w.control->name()); });
  for (int round = 0; round < 3; ++round) {
    bool changed = false;
    for (const Wanted& w : wanted) {
      if (w.dropped || form::valueIs(*w.control, w.text)) continue;
      if (setFromFile(f, *w.control, w.text).empty()) changed = true;
    }
    for (const WantedCell& w : wantedCells) {
      if (w.grid->grid.at(w.col, w.row) == w.text) continue;
      f.setCell(*w.grid, w.col, w.row, w.text);
      changed = true;
    }
    if (!changed) break;
    form::replayRules(f);
  }
  for (const Wanted& w : wanted) {
    if (w.dropped || form::valueIs(*w.control, w.text)) continue;
    std::string err = setFromFile(f, *w.control, w.text);
    if (err.empty()) err = "значение " + text::quoted(w.text) + " не удержалось после правил окна";
    r.problems.push_back(at(w.line, w.control->name()) + ": " + err);
  }
  f.setLoading(wasLoading);
  return r;
}

}  // namespace tarikon::io
