// tarikon-calc catalogue: the catalogue of instrument types — list, add from a point's page,
// remove, import and export as CSV.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "catalogue/apply.h"
#include "catalogue/exchange.h"
#include "catalogue/kinds.h"
#include "catalogue/library.h"
#include "io/du_file.h"
#include "io/safe_file.h"
#include "session.h"
#include "text/columns.h"
#include "text/quote.h"

namespace tarikon::cli {
namespace {

constexpr std::string_view kCsvKind[] = {".csv"};

// Every option the actions use, each marked in its help by the action that reads it. readOptions
// accepts all of them whatever the action, and run leaves unread the ones the chosen action does
// not use. session::kCatalogue supplies the --catalogue option that readOptions handles last.
constexpr Option kOptions[] = {
    {.name = "--kind", .value = "ВИД", .help = "вид средства измерений (list, export: только этот вид)"},
    {.name = "--search", .value = "ТЕКСТ", .help = "list: тип, изготовитель или номер в реестре содержат ТЕКСТ"},
    {.name = "--json", .help = "list: ответ одной строкой JSON"},
    {.name = "--from", .value = "ФАЙЛ.dU", .help = "add: взять значения со страницы средства измерений точки"},
    {.name = "--type", .value = "ТИП", .help = "add: тип (по умолчанию — из поля «Тип» страницы)"},
    {.name = "--register", .value = "НОМЕР", .help = "add: номер в Государственном реестре средств измерений"},
    {.name = "--maker", .value = "ИЗГОТОВИТЕЛЬ", .help = "add: изготовитель"},
    {.name = "--source", .value = "ТЕКСТ", .help = "add: источник значений (описание типа и его дата)"},
    {.name = "-o", .alias = "--output", .value = "ФАЙЛ.csv", .help = "export: файл CSV", .extensions = kCsvKind},
    session::kCatalogue,
};

constexpr std::string_view kNotes[] = {
    "Действия:",
    "  list [--kind ВИД] [--search ТЕКСТ] [--json]  записи справочника пользователя и организации;",
    "  add --kind ВИД --from ФАЙЛ.dU [--type …] [--register …] [--maker …] [--source …]  новая",
    "    запись со страницы средства измерений точки, выводит ее номер;",
    "  remove НОМЕР  удалить запись справочника пользователя;",
    "  import ФАЙЛ.csv  добавить записи из CSV (при ошибке в строке не добавляется ничего);",
    "  export [--kind ВИД] -o ФАЙЛ.csv  записи в CSV: строка на запись, столбец на поле.",
    "ВИД: flowmeter, device, temperature, pressure, atmospheric, density, standard-density.",
    "Запись хранит значения полей, описывающих тип (виды и значения погрешностей, диапазоны,",
    "выходные сигналы), но не значения точки учета (заводские номера, условия работы).",
    "Справочник пользователя: $XDG_DATA_HOME/tarikon/catalogue.sqlite (или --catalogue ФАЙЛ);",
    "справочник организации (только чтение, номера записей c…) задается в настройках программы.",
    "Запись применяется к точке параметром --use ВИД=НОМЕР команд run, form, report, allow, mc, batch.",
};

// The action word and its argument come first as leading operands. scanArgs reads this declaration
// to tell options from operands and to give each option its value.
constexpr CommandDecl kDecl{
    .name = "catalogue",
    .summary = "справочник средств измерений: типы с их погрешностями, диапазонами и сигналами",
    .leadingOperands = "list|add|remove НОМЕР|import ФАЙЛ.csv|export",
    .options = kOptions,
    .notes = kNotes,
    .syntax = session::kSyntax,
};

// Filled by readOptions. operands holds the action word first and then its argument, if any.
struct CatalogueOptions {
  std::vector<std::string> operands;
  std::string kind, search, from, out, catalogue;
  // Optional rather than plain strings so that add can tell an option left out from one given with
  // an empty value. For example, --maker "" clears the maker taken from the page, while no --maker
  // keeps it.
  std::optional<std::string> type, reg, maker, source;
  bool json = false;
};

// Returns the first error text, or an empty string when every token was accepted. An option given
// twice keeps its last value, because each branch simply assigns.
std::string readOptions(const Args& args, CatalogueOptions& o) {
  return scanArgs(kDecl, args, [&](const Token& t) -> std::string {
    if (t.kind == Token::Kind::Unknown) return unknownOption(t);
    if (t.kind == Token::Kind::Operand) {
      o.operands.emplace_back(t.word);
      return "";
    }
    if (t.is("--json")) {
      o.json = true;
      return "";
    }
    // Every option still unhandled takes a value, so this check has to come before t.value is
    // dereferenced on the next line.
    if (t.missingValue) return std::string(t.option->name) + " ждет " + std::string(t.option->value);
    const std::string& v = *t.value;
    if (t.is("--kind")) {
      // Checking the kind here lets add look it up again later and use the result without testing
      // it.
      if (!catalogue::findKind(v))
        return "--kind: неизвестный вид " + text::guillemets(v) + " (возможны: " + catalogue::kindKeys() + ")";
      o.kind = v;
    } else if (t.is("--search")) {
      o.search = v;
    } else if (t.is("--from")) {
      o.from = v;
    } else if (t.is("--type")) {
      o.type = v;
    } else if (t.is("--register")) {
      o.reg = v;
    } else if (t.is("--maker")) {
      o.maker = v;
    } else if (t.is("--source")) {
      o.source = v;
    } else if (t.is("-o")) {
      if (v.empty()) return "-o ждет имя файла";
      o.out = v;
      // The empty string from checkOutputFile means the name is accepted. The option passed to it
      // carries the .csv extension from kCsvKind.
      return checkOutputFile(*t.option, v);
    } else if (t.is("--catalogue")) {
      if (v.empty()) return "--catalogue ждет имя файла";
      o.catalogue = v;
    }
    return "";
  });
}

// In the order the fields are described (the page's order for the fields).
nlohmann::ordered_json toJson(const catalogue::Entry& e) {
  // ordered_json keeps the order of insertion, so the fields appear in the entry's own order. If a
  // name repeats, the later value replaces the earlier one but keeps the first position.
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const auto& [name, value] : e.fields) fields[name] = value;
  return {{"id", e.idText()},          {"kind", e.kind},     {"type", e.type},       {"register", e.registerNo},
          {"maker", e.maker},          {"source", e.source}, {"company", e.company}, {"fields", std::move(fields)}};
}

class CatalogueCommand final : public Command {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

  // Checks the action and the operand count before any catalogue is opened. remove and import need
  // exactly two operands; the other actions need exactly one. For example, "catalogue remove" has
  // 1 < 2 operands and is told to give a record number, while "catalogue list x" has 2 > 1 and
  // gets the extra-operand error naming x.
  int run(const Args& args, Io io) const override {
    CatalogueOptions o;
    if (const std::string e = readOptions(args, o); !e.empty()) return usageError(io, "catalogue: " + e);
    if (o.operands.empty()) return usageError(io, "catalogue: укажите действие: list, add, remove, import, export");
    const std::string action = o.operands.front();
    const std::size_t wanted = action == "remove" || action == "import" ? 2 : 1;
    if (action != "list" && action != "add" && action != "remove" && action != "import" && action != "export")
      return usageError(io, "catalogue: неизвестное действие " + text::guillemets(action));
    if (o.operands.size() < wanted)
      return usageError(io, "catalogue " + action + ": " + (action == "remove" ? "укажите номер записи" : "укажите файл .csv"));
    if (o.operands.size() > wanted) return usageError(io, "catalogue: " + extraOperand(o.operands[wanted]));
    const std::filesystem::path user =
        o.catalogue.empty() ? catalogue::userCataloguePath() : std::filesystem::path(o.catalogue);
    const bool writes = action == "add" || action == "remove" || action == "import";
    // Writing actions pass an empty company path and open the user catalogue for writing. Reading
    // actions also look up the company catalogue from the current directory, read-only.
    const std::filesystem::path company =
        writes ? std::filesystem::path() : catalogue::companyCataloguePath(std::filesystem::current_path());
    catalogue::Library lib(user, company, writes ? catalogue::Store::Access::Write : catalogue::Store::Access::Read);
    const std::string cmd = "catalogue " + action;
    // Problems opening the catalogues are reported but do not stop a reading action. A writing
    // action stops with kUsage only when the user catalogue is unavailable.
    for (const std::string& p : lib.problems()) io.err << "tarikon-calc: " << cmd << ": " << p << "\n";
    if (writes && !lib.user().available()) return exit_code::kUsage;
    if (action == "list") return list(o, lib, io);
    if (action == "export") return exportTo(o, lib, io);
    if (action == "add") return add(o, lib.user(), io);
    if (action == "remove") return remove(o.operands[1], lib.user(), io);
    // Reached only by import, since the action was checked against the five names above.
    return import(o.operands[1], lib.user(), io);
  }

 private:
  // SIZE_MAX puts no cap on how many entries are returned. With --json an empty result still
  // prints "[]", while the table is printed only when there is at least one entry.
  static int list(const CatalogueOptions& o, const catalogue::Library& lib, Io io) {
    const std::vector<catalogue::Entry> entries = lib.search(o.kind, o.search, SIZE_MAX, o.json);
    if (o.json) {
      nlohmann::ordered_json j = nlohmann::ordered_json::array();
      for (const catalogue::Entry& e : entries) j.push_back(toJson(e));
      // dump(-1) writes a single line without indentation. error_handler_t::replace turns invalid
      // UTF-8 into U+FFFD instead of throwing.
      io.out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else if (!entries.empty()) {
      std::vector<std::vector<std::string>> rows{{"Номер", "Вид", "Тип", "Рег. №", "Изготовитель"}};
      for (const catalogue::Entry& e : entries)
        rows.push_back({e.idText(), e.kind, text::shownText(e.type), text::shownText(e.registerNo),
                        text::shownText(e.maker)});
      io.out << text::alignedRows(rows);
    }
    // Succeeds when at least one catalogue could be opened, even if nothing matched. It fails only
    // when neither the user nor the company catalogue is available.
    return lib.user().available() || (lib.company() && lib.company()->available()) ? exit_code::kOk
                                                                                    : exit_code::kUsage;
  }

  static int exportTo(const CatalogueOptions& o, const catalogue::Library& lib, Io io) {
    // -o is required here rather than in readOptions, because the other actions have no use for
    // it.
    if (o.out.empty()) return usageError(io, "catalogue export: укажите -o ФАЙЛ.csv");
    // An empty search text applies no text filter, so only --kind narrows what is exported. An
    // empty result is still written out as a CSV file.
    const std::vector<catalogue::Entry> entries = lib.search(o.kind, "", SIZE_MAX, true);
    const io::SaveOutcome s = io::writeFileAtomic(o.out, catalogue::exportCsv(entries));
    if (s.code() != 0)
      return usageError(io, "catalogue export: не удалось записать " + text::guillemets(o.out) + ": " + s.reason);
    return exit_code::kOk;
  }

  // Builds the entry in a fixed order: required options, the loaded page, the page's values for
  // the kind, overrides from the command line, the type check, the value check, then storing. Each
  // step can end the command with a usage error before anything is stored.
  static int add(const CatalogueOptions& o, catalogue::Store& store, Io io) {
    if (o.kind.empty()) return usageError(io, "catalogue add: укажите --kind ВИД");
    if (o.from.empty()) return usageError(io, "catalogue add: укажите --from ФАЙЛ.dU");
    session::Session s;
    if (const int rc = session::load("catalogue add", o.from, ',', io, s)) return rc;
    // o.kind is not empty here and was accepted by findKind in readOptions, so the dereference
    // finds the kind.
    catalogue::Entry e = catalogue::entryFromForm(s.main->form(), *catalogue::findKind(o.kind));
    if (o.type) e.type = *o.type;
    if (o.reg) e.registerNo = *o.reg;
    if (o.maker) e.maker = *o.maker;
    if (o.source) e.source = *o.source;
    // Checked after the overrides, so --type can supply a type that the page lacks.
    if (e.type.empty())
      return usageError(io, "catalogue add: в файле не указан тип средства измерений; задайте --type");
    catalogue::ValueChecker checker;
    // The values are checked before store.add, so an entry the checker refuses never reaches the
    // catalogue.
    if (const std::string why = checker.check(e); !why.empty()) return usageError(io, "catalogue add: " + why);
    if (const std::string why = store.add(e); !why.empty()) return usageError(io, "catalogue add: " + why);
    // The number is printed after store.add, and the notes say add prints the new entry's number.
    io.out << e.idText() << "\n";
    return exit_code::kOk;
  }

  static int remove(const std::string& id, catalogue::Store& store, Io io) {
    std::int64_t n = 0;
    bool company = false;
    // parseId gives both the number and whether the text names a company record. Company records
    // are refused because only the user catalogue was opened for writing.
    if (!catalogue::parseId(id, n, company))
      return usageError(io, "catalogue remove: номер записи — целое число: " + text::guillemets(id));
    if (company) return usageError(io, "catalogue remove: справочник организации открыт только для чтения");
    if (const std::string why = store.remove(n); !why.empty()) return usageError(io, "catalogue remove: " + why);
    return exit_code::kOk;
  }

  static int import(const std::string& file, catalogue::Store& store, Io io) {
    std::string bytes, reason;
    if (io::readWholeFile(file, bytes, &reason) != 0)
      return usageError(io, "catalogue import: " + io::unreadMessage(file, reason));
    // The whole file is parsed before anything is stored, and any row error ends the command with
    // no entries added.
    catalogue::Imported in = catalogue::readImport(bytes);
    if (!in.error.empty())
      return usageError(io, "catalogue import: " + text::guillemets(file) + ": " + in.error + "; ничего не добавлено");
    // All imported entries go to store.add in a single call, which is why a failure is reported as
    // nothing added.
    if (const std::string why = store.add(in.entries); !why.empty())
      return usageError(io, "catalogue import: " + why + "; ничего не добавлено");
    io.out << "добавлено записей: " << in.entries.size() << "\n";
    return exit_code::kOk;
  }
};

}  // namespace

// The function-local static is built on the first call, and each later call returns the same
// object.
const Command& catalogueCommand() {
  static const CatalogueCommand command;
  return command;
}

}  // namespace tarikon::cli
