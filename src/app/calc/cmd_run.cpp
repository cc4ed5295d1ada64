// tarikon-calc run / form / report: a calculation driven as the window would drive it.
#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "calc/main_form.h"
#include "commands.h"
#include "form/form.h"

namespace tarikon::cli {
namespace {

struct Options {
  std::string file;
  bool defaults = false;
  char sep = ',';
  std::vector<std::string> sets;
  bool json = false;
  std::string save;
  std::string out;
};

// Parses the options shared by run, form and report; returns an error text or "".
std::string parseOptions(const std::string& cmd, const Args& args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--defaults") o.defaults = true;
    else if (a == "--json") o.json = true;
    else if (a == "--sep") {
      if (!value(v) || (v != "," && v != ".")) return "--sep ждет \",\" или \".\"";
      o.sep = v[0];
    } else if (a == "--set") {
      if (!value(v)) return "--set ждет ИМЯ=ЗНАЧЕНИЕ";
      o.sets.push_back(v);
    } else if (a == "--save" && cmd == "run") {
      if (!value(o.save)) return "--save ждет имя файла";
    } else if ((a == "-o" || a == "--output") && cmd == "report") {
      if (!value(o.out)) return "-o ждет имя файла";
    } else if (!a.empty() && a[0] == '-') {
      return "неизвестный параметр: " + a;
    } else if (o.file.empty()) {
      o.file = a;
    } else {
      return "лишний аргумент: " + a;
    }
  }
  if (o.defaults == !o.file.empty()) return "укажите файл .dU или --defaults";
  return "";
}

bool parseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Applies one --set as a user edit; returns an error text or "".
std::string applySet(form::Form& f, const std::string& assignment) {
  const auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) return "--set ждет ИМЯ=ЗНАЧЕНИЕ, получено: " + assignment;
  std::string name = assignment.substr(0, eq);
  const std::string value = assignment.substr(eq + 1);
  int col = -1, row = -1;
  const auto br = name.find('[');
  if (br != std::string::npos) {
    const auto comma = name.find(',', br);
    const auto close = name.find(']', br);
    if (comma == std::string::npos || close != name.size() - 1 ||
        !parseInt(name.substr(br + 1, comma - br - 1), col) || !parseInt(name.substr(comma + 1, close - comma - 1), row))
      return "ячейка таблицы задается как ИМЯ[столбец,строка]: " + assignment;
    name = name.substr(0, br);
  }
  form::Control* c = f.find(name);
  if (!c) return "неизвестный элемент: " + name;
  using form::Kind;
  switch (c->kind()) {
    case Kind::NumberField:
    case Kind::ErrorField:
    case Kind::TextField:
      if (col >= 0) return name + " не таблица";
      if (value.find('\n') != std::string::npos) return "значение " + name + " должно быть одной строкой";
      f.userSetText(name, value);
      return "";
    case Kind::List:
    case Kind::UnitList:
    case Kind::ChoiceGroup: {
      int idx = 0;
      if (col >= 0) return name + " не таблица";
      if (!parseInt(value, idx) || idx < 0 || idx >= static_cast<int>(c->items.size()))
        return "для " + name + " нужен номер пункта от 0 до " + std::to_string(c->items.size() - 1) + ": " + value;
      if (!c->enabled) return name + " недоступен для изменения";
      f.userSetIndex(name, idx);
      return "";
    }
    case Kind::CheckBox:
      if (col >= 0) return name + " не таблица";
      if (value != "0" && value != "1") return "для " + name + " нужно 0 или 1: " + value;
      f.userSetChecked(name, value == "1");
      return "";
    case Kind::Grid:
      if (col < 1 || row < 1 || col >= c->grid.cols || row >= c->grid.rows)
        return "ячейка " + name + "[" + std::to_string(col) + "," + std::to_string(row) +
               "] вне редактируемой части таблицы";
      f.userSetCell(name, col, row, value);
      return "";
    default:
      return name + " не является полем ввода";
  }
}

struct Session {
  calc::ManualTimer timer;
  std::unique_ptr<calc::MainForm> main;
};

// Builds the session from the options; returns an exit code (0 = ready).
int openSession(const std::string& cmd, const Args& args, Options& o, Session& s) {
  const std::string err = parseOptions(cmd, args, o);
  if (!err.empty()) return usageError(cmd + ": " + err);
  s.main = std::make_unique<calc::MainForm>(s.timer, o.sep);
  if (!o.file.empty()) {
    std::ifstream in(o.file);
    if (!in) return usageError(cmd + ": файл не найден или не читается: " + o.file);
    return usageError(cmd + ": чтение файлов .dU пока не поддерживается: " + o.file);
  }
  s.main->ClearInputs();
  for (const std::string& set : o.sets) {
    const std::string e = applySet(s.main->form(), set);
    if (!e.empty()) return usageError(cmd + ": " + e);
  }
  return 0;
}

nlohmann::json formJson(const form::Form& f) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& cp : f.controls()) {
    const form::Control& c = *cp;
    nlohmann::json e;
    e["kind"] = form::kindName(c.kind());
    switch (c.kind()) {
      case form::Kind::NumberField:
      case form::Kind::ErrorField:
      case form::Kind::TextField:
      case form::Kind::FixedUnit:
        e["text"] = c.text;
        break;
      case form::Kind::List:
      case form::Kind::UnitList:
      case form::Kind::ChoiceGroup:
        e["index"] = c.index;
        break;
      case form::Kind::CheckBox:
        e["checked"] = c.checked;
        break;
      case form::Kind::Grid: {
        nlohmann::json rows = nlohmann::json::array();
        for (int r = 0; r < c.grid.rows; ++r) {
          nlohmann::json row = nlohmann::json::array();
          for (int col = 0; col < c.grid.cols; ++col) row.push_back(c.grid.at(col, r));
          rows.push_back(row);
        }
        e["cells"] = rows;
        break;
      }
      default:
        break;
    }
    e["visible"] = c.visible;
    e["enabled"] = c.enabled;
    e["shown"] = f.isShown(c.name());
    if (!c.items.empty()) e["items"] = c.items;
    e["caption"] = c.caption;
    if (!c.hint.empty()) e["hint"] = c.hint;
    j[c.name()] = e;
  }
  return j;
}

}  // namespace

int cmdRun(const Args& args) {
  Options o;
  Session s;
  if (int rc = openSession("run", args, o, s)) return rc;
  calc::Recalc& r = s.main->recalc();
  // One full pass, as the timer would start it.
  r.TimerProvTimer();
  if (!r.internalError.empty()) {
    std::cerr << "tarikon-calc: внутренняя ошибка расчета: " << r.internalError << "\n";
    return 3;
  }
  if (!o.save.empty()) return usageError("run: сохранение файлов .dU пока не поддерживается");
  const bool blocking = !r.reportEnabled;
  if (o.json) {
    nlohmann::json j;
    j["messages"] = nlohmann::json::array();
    for (int i = 1; i <= calc::kMessageCount; ++i)
      if (r.messages.raised(i)) j["messages"].push_back({{"n", i}, {"text", r.messages.fullText(i)}});
    j["results"] = r.results;
    nlohmann::json table = nlohmann::json::array();
    for (int row = 0; row < calc::ControlPointCells::kRows; ++row) {
      nlohmann::json line = nlohmann::json::array();
      for (int col = 0; col < calc::ControlPointCells::kCols; ++col) line.push_back(r.cells.at(col, row));
      table.push_back(line);
    }
    j["table"] = table;
    j["totals"] = {{"dqc", r.totals.dqc}, {"dVc", r.totals.dVc}, {"Vc", r.totals.Vc}};
    j["report_enabled"] = r.reportEnabled;
    std::cout << j.dump() << "\n";
  } else {
    for (const auto& line : r.messagesShown ? r.messageLines : r.results) std::cout << line << "\n";
    bool any = false;
    for (const auto& t : r.cells.text) any = any || !t.empty();
    if (any) {
      std::cout << "\n";
      for (int row = 0; row < calc::ControlPointCells::kRows; ++row) {
        for (int col = 0; col < calc::ControlPointCells::kCols; ++col)
          std::cout << (col ? "\t" : "") << r.cells.at(col, row);
        std::cout << "\n";
      }
    }
  }
  return blocking ? 1 : 0;
}

int cmdForm(const Args& args) {
  Options o;
  Session s;
  if (int rc = openSession("form", args, o, s)) return rc;
  const form::Form& f = s.main->form();
  if (o.json) {
    std::cout << formJson(f).dump() << "\n";
    return 0;
  }
  for (const auto& cp : f.controls()) {
    const form::Control& c = *cp;
    if (!form::isInput(c.kind())) continue;
    std::cout << c.name() << " = ";
    switch (c.kind()) {
      case form::Kind::List:
      case form::Kind::UnitList:
      case form::Kind::ChoiceGroup:
        std::cout << c.index;
        if (c.index >= 0 && c.index < static_cast<int>(c.items.size())) std::cout << " (" << c.items[c.index] << ")";
        break;
      case form::Kind::CheckBox:
        std::cout << (c.checked ? 1 : 0);
        break;
      case form::Kind::Grid:
        std::cout << "[таблица " << c.grid.cols << "×" << c.grid.rows << "]";
        break;
      default:
        std::cout << c.text;
    }
    std::cout << (f.isShown(c.name()) ? "" : "  (скрыт)") << "\n";
  }
  return 0;
}

int cmdReport(const Args& args) {
  Options o;
  Session s;
  if (int rc = openSession("report", args, o, s)) return rc;
  return usageError("report: отчеты пока не поддерживаются");
}

}  // namespace tarikon::cli
