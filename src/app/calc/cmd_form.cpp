// tarikon-calc form: the state of every control after the input and the edits, as the
// window would show it.
#include <nlohmann/json.hpp>

#include "form/codec.h"
#include "session.h"
#include "text/quote.h"

namespace tarikon::cli {
namespace {

constexpr Option kOwnOptions[] = {
    {.name = "--json",
     .help = "все элементы одной строкой JSON: значение, видимость, пункты, подписи"},
};
constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "Без --json: поля ввода по одному в строке, ИМЯ = значение; скрытые помечены «(скрыт)».",
    "Тексты из файла выводятся с управляющими символами, записанными как \\x1b.",
};
constexpr auto kNotes = session::pointNotes(kOwnNotes);

constexpr CommandDecl kDecl =
    session::pointDecl("form", "состояние формы после правок: значения, видимость, доступность", kOptions, kNotes);

bool isChoice(form::Kind k) { return k == form::Kind::List || k == form::Kind::UnitList || k == form::Kind::ChoiceGroup; }

// The value of a control in the shape JSON gives it: a number for an item index, a boolean
// for a check box, rows of cells for a grid, the text otherwise.
void putValue(nlohmann::json& e, const form::Control& c) {
  if (c.kind() == form::Kind::Grid) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < c.grid.rows; ++r) {
      nlohmann::json row = nlohmann::json::array();
      for (int col = 0; col < c.grid.cols; ++col) row.push_back(c.grid.at(col, r));
      rows.push_back(row);
    }
    e["cells"] = rows;
    return;
  }
  if (!form::hasValueText(c.kind())) return;
  const std::string text = form::valueText(c);
  int number = 0;
  if (isChoice(c.kind()) && form::parseIndex(text, number)) e["index"] = number;
  else if (c.kind() == form::Kind::CheckBox) e["checked"] = text == "1";
  else e["text"] = text;
}

nlohmann::json formJson(const form::Form& f) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& cp : f.controls()) {
    const form::Control& c = *cp;
    nlohmann::json e;
    e["kind"] = form::kindName(c.kind());
    putValue(e, c);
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

// The longest value shown whole on its line; values come from files and the command line.
constexpr std::size_t kValueChars = 200;

// One input per line: "NAME = value", the item text after an index, "(скрыт)" when hidden.
void writeText(std::ostream& os, const form::Form& f) {
  for (const auto& cp : f.controls()) {
    const form::Control& c = *cp;
    if (!form::isInput(c.kind())) continue;
    os << c.name() << " = ";
    if (c.kind() == form::Kind::Grid) {
      os << "[таблица " << c.grid.cols << "×" << c.grid.rows << "]";
    } else {
      os << text::shownText(form::valueText(c), kValueChars);
      if (isChoice(c.kind()) && c.index >= 0 && c.index < static_cast<int>(c.items.size()))
        os << " (" << text::shownText(c.items[static_cast<std::size_t>(c.index)], kValueChars) << ")";
    }
    os << (f.isShown(c.name()) ? "" : "  (скрыт)") << "\n";
  }
}

class FormCommand final : public session::PointCommand {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  int execute(const session::Options& o, const session::NoOwnOptions&, session::Session& s, Io io) const override {
    if (o.json) io.out << session::jsonText(formJson(s.main->form()), s.main->form(), "form", io) << "\n";
    else writeText(io.out, s.main->form());
    return exit_code::kOk;
  }
};

}  // namespace

const Command& formCommand() {
  static const FormCommand command;
  return command;
}

}  // namespace tarikon::cli
