// The help data: every input of the catalogue and every message has its entry, no entry names
// what does not exist, and the facts the help prints come from the tables of the program.
#include <gtest/gtest.h>

#include <set>

#include "calc/main_form.h"
#include "calc/messages.h"
#include "calc/timer.h"
#include "help/help.h"
#include "io/du_file.h"
#include "window/field_marks.h"
#include "util/form_edits.h"

#include <filesystem>

namespace tarikon {
namespace {

struct Cleared {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  Cleared() { main.ClearInputs(); }
  form::Form& f() { return main.form(); }
};

TEST(Help, DataFileCoversEveryInputAndMessageAndNamesNothingUnknown) {
  const std::vector<std::string> problems = help::problems();
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
  for (const auto* page : form::allCatalogues())
    for (const form::ControlDef& d : *page)
      if (form::isInput(d.kind)) {
        EXPECT_NE(help::controlEntry(d.name), nullptr) << d.name;
      }
  for (int n = 1; n <= calc::kMessageCount; ++n) EXPECT_NE(help::messageEntry(n), nullptr) << n;
  EXPECT_EQ(help::controlEntry("Label183"), nullptr);  // a label has no help of its own
  EXPECT_EQ(help::messageEntry(0), nullptr);
}

TEST(Help, EveryMessageRaisedOverAnInputLeadsBackToAnInput) {
  // A message that names a field's value is listed in some field's checks, so its help says where
  // to correct it; the messages about the whole point are those below.
  const std::set<int> aboutThePoint = {209, 210, 211, 212, 226, 227, 228, 229, 230, 231, 232};
  std::set<int> checked;
  for (const help::Entry& e : help::entries()) checked.insert(e.checks.begin(), e.checks.end());
  for (int n = 1; n <= calc::kMessageCount; ++n)
    if (!aboutThePoint.contains(n)) {
      EXPECT_TRUE(checked.contains(n)) << "сообщение " << n;
    }
}

TEST(Help, FieldHelpPrintsTheTablesFactsWithTheChosenSeparator) {
  Cleared c;
  const std::string h = help::controlHelp(c.f(), "PizbStr", ',');
  EXPECT_NE(h.find("(PizbStr)"), std::string::npos) << h;
  EXPECT_NE(h.find("Измеряемая среда"), std::string::npos) << h;
  EXPECT_NE(h.find("Единица: выбирается в списке рядом (сейчас «МПа»)"), std::string::npos) << h;
  // The range of GOST 30319.2 (the method after clearing) from the validation's own table, with ",".
  EXPECT_NE(h.find("от 0,1 до 7,5 МПа"), std::string::npos) << h;
  EXPECT_NE(h.find("3. Неверное значение избыточного давления"), std::string::npos) << h;
  // Each method's range beside its message, whatever the method chosen.
  EXPECT_NE(h.find("6. Допустимый диапазон абсолютного давления газа от 0,1 до 15 МПа"), std::string::npos) << h;
  EXPECT_NE(h.find("7. Допустимый диапазон абсолютного давления газа от 0,1 до 30 МПа"), std::string::npos) << h;
  EXPECT_NE(h.find("Строка файла .dU: 94."), std::string::npos) << h;
  EXPECT_EQ(h.find('{'), std::string::npos) << h;
  EXPECT_NE(help::controlHelp(c.f(), "PizbStr", '.').find("от 0.1 до 7.5 МПа"), std::string::npos);

  // The method's range follows the Form: a full composition allows 30 MPa.
  c.f().userSetIndex("metod", 1);
  EXPECT_NE(help::controlHelp(c.f(), "PizbStr", ',').find("от 0,1 до 30 МПа"), std::string::npos);

  // A fixed unit, a list's items and a check box's default.
  EXPECT_NE(help::controlHelp(c.f(), "Tstr", ',').find("Единица: °C."), std::string::npos);
  const std::string list = help::controlHelp(c.f(), "TipAddT1", ',');
  EXPECT_NE(list.find("Варианты: «геометрически сложить», «арифметически сложить»."), std::string::npos) << list;
  EXPECT_NE(help::controlHelp(c.f(), "pr_Pbar", ',').find("После очистки: отмечен."), std::string::npos);
  // A field read by a formula variable names it.
  EXPECT_NE(help::controlHelp(c.f(), "dPoStr", ',').find("переменная to1"), std::string::npos);
  // The tooltip: the first paragraph, the unit, the key.
  const std::string tip = help::controlTip(c.f(), "PizbStr", ',');
  EXPECT_EQ(tip.rfind("Избыточное давление газа", 0), 0u) << tip;
  EXPECT_NE(tip.find("F1"), std::string::npos);
  EXPECT_THROW(help::controlHelp(c.f(), "Label183", ','), form::UnknownControl);
  EXPECT_THROW(help::controlHelp(c.f(), "НетТакого", ','), form::UnknownControl);
}

TEST(Help, MessageHelpSaysWhyAndWhereToCorrect) {
  Cleared c;
  const std::string h = help::messageHelp(c.f(), 5, ',');
  EXPECT_EQ(h.rfind("Сообщение 5. Допустимый диапазон абсолютного давления газа от 0,1 до 7,5 МПа", 0), 0u) << h;
  EXPECT_NE(h.find("Что делать:"), std::string::npos) << h;
  EXPECT_NE(h.find("Где исправить:"), std::string::npos) << h;
  EXPECT_NE(h.find("(PizbStr)"), std::string::npos) << h;
  EXPECT_NE(help::messageHelp(c.f(), 221, ',').find("Отчет при этом сообщении можно построить."), std::string::npos);
  // A text the pass continues ends in "…".
  EXPECT_NE(help::messageHelp(c.f(), 213, ',').find("Неверное значение молярной доли…"), std::string::npos);
  EXPECT_THROW(help::messageHelp(c.f(), 233, ','), std::out_of_range);
}

// A message's help says what its own check compares and names the fields it reads: the
// working temperature against the range of change (152) is not the bound of the range of change
// against the transducer's range (170).
TEST(Help, EachRangeMessageNamesTheFieldsItsCheckReads) {
  Cleared c;
  auto whereToCorrect = [&](int n) {
    const std::string h = help::messageHelp(c.f(), n, ',');
    const std::size_t at = h.find("Где исправить:");
    return at == std::string::npos ? std::string() : h.substr(at);
  };
  const std::string h152 = help::messageHelp(c.f(), 152, ',');
  const std::string h170 = help::messageHelp(c.f(), 170, ',');
  EXPECT_NE(h152.substr(h152.find("\n\n")), h170.substr(h170.find("\n\n")));
  for (const auto& [n, fields] : std::vector<std::pair<int, std::vector<std::string>>>{
           {152, {"(Tstr)", "(KTTminStr)", "(KTTmaxStr)"}},
           {165, {"(PizbStr)", "(KTPminStr)", "(KTPmaxStr)"}},
           {167, {"(PizbStr)", "(PizbprednStr)", "(PizbPredstr)"}},
           {170, {"(KTPminStr)", "(PizbprednStr)", "(PizbPredstr)"}},
           {172, {"(KTPmaxStr)", "(PizbprednStr)", "(PizbPredstr)"}}}) {
    const std::string w = whereToCorrect(n);
    for (const std::string& f : fields) EXPECT_NE(w.find(f), std::string::npos) << n << ": " << f << "\n" << w;
  }
  EXPECT_EQ(whereToCorrect(152).find("(PizbPredstr)"), std::string::npos);
  EXPECT_EQ(whereToCorrect(170).find("(Tstr)"), std::string::npos);
  // The texts of 152 and 165 are not the ones about an instrument's range.
  EXPECT_EQ(h152.find("диапазона измерений СИ"), std::string::npos) << h152;
  const std::string h165 = help::messageHelp(c.f(), 165, ',');
  EXPECT_NE(h165.find("таблицы контрольных точек"), std::string::npos) << h165;
}

TEST(Help, TextsAreSpelledAndInTheFieldsUnits) {
  Cleared c;
  for (int n = 1; n <= calc::kMessageCount; ++n) {
    EXPECT_EQ(std::string(calc::messageDef(n).text).find("измеритьльного"), std::string::npos) << n;
    EXPECT_EQ(help::messageHelp(c.f(), n, ',').find("измеритьльного"), std::string::npos) << n;
  }
  // The method's temperature range in a field of °C is given in °C.
  const std::string t = help::controlHelp(c.f(), "Tstr", ',');
  EXPECT_NE(t.find("от -23,15 до 76,85 °C (250-350 К)"), std::string::npos) << t;
  EXPECT_NE(help::controlHelp(c.f(), "KTTminStr", '.').find("от -23.15 до 76.85 °C"), std::string::npos);
  // A unit that ends in a period is not followed by another.
  for (const auto* page : form::allCatalogues())
    for (const form::ControlDef& d : *page)
      if (form::isInput(d.kind)) {
        const std::string h = help::controlHelp(c.f(), d.name, ',');
        const std::size_t at = h.find("Единица:");
        if (at == std::string::npos) continue;
        const std::string unit = h.substr(at, h.find('\n', at) - at);
        EXPECT_FALSE(unit.ends_with("..")) << d.name << ": " << unit;
      }
}

std::filesystem::path example(int n) {
  const auto dir = std::filesystem::path(TARIKON_TEST_DIR) / ".." / "data" / "examples";
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().starts_with("Пример " + std::to_string(n))) return e.path();
  return {};
}

// The window frames the inputs named by blocking messages and marks the pages holding them; a
// message that leaves the report (220 … 222) or names no input marks nothing.
TEST(FieldMarks, BlockingMessagesMarkTheirInputAndItsPages) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  ASSERT_TRUE(io::openPointFile(main, example(1)).loaded());
  main.recalc().TimerProvTimer();
  EXPECT_TRUE(window::fieldMarks(*main.recalc().result(), main.form()).fields.empty());

  test::applyEdit(main.form(), "PizbStr=abc");
  test::applyEdit(main.form(), "CompPogrStr=-1");
  main.recalc().TimerProvTimer();
  const calc::PassResult& r = *main.recalc().result();
  const window::FieldMarks m = window::fieldMarks(r, main.form());
  ASSERT_EQ(m.fields.count("PizbStr"), 1u);
  EXPECT_EQ(m.fields.at("PizbStr").front().find("[3]"), 0u) << m.fields.at("PizbStr").front();
  ASSERT_EQ(m.fields.count("CompPogrStr"), 1u);
  EXPECT_TRUE(m.pages.contains("TabSheet2"));  // "Измеряемая среда"
  EXPECT_TRUE(m.pages.contains("TabSheet10"));  // "Вычислительное устройство" …
  EXPECT_TRUE(m.pages.contains("TabSheet6"));   // … under "Средства измерений"
  for (const auto& [field, lines] : m.fields)
    for (const std::string& line : lines) EXPECT_NE(line.find(']'), std::string::npos) << field;

  test::applyEdit(main.form(), "PizbStr=0,5");
  test::applyEdit(main.form(), "CompPogrStr=0,1");
  main.recalc().TimerProvTimer();
  EXPECT_TRUE(window::fieldMarks(*main.recalc().result(), main.form()).fields.empty());
}

}  // namespace
}  // namespace tarikon
