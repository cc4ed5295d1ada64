// The main window's logic without the window: default file names, the menu's enable rules,
// the formula buttons and the calculator.
#include <gtest/gtest.h>

#include <set>

#include "calc/main_form.h"
#include "calc/message_ids.h"
#include "calc/recalc.h"
#include "calc/timer.h"
#include "form/form.h"
#include "window/calculator.h"
#include "window/file_names.h"
#include "window/formula_buttons.h"
#include "window/menu.h"

using namespace tarikon;

TEST(SaveDialogFileName, DropsColonsQuotesStopsCommasAndSemicolons) {
  EXPECT_EQ(window::saveDialogFileName("ГРС \"Северная\": нитка 1, узел 2.3; резерв"),
            "ГРС Северная нитка 1 узел 2.3 резерв");
  // A full stop inside a number stays, the others go.
  EXPECT_EQ(window::saveDialogFileName("Узел по ГОСТ 30319.2. Итог."), "Узел по ГОСТ 30319.2 Итог");
  // numberedFileName joins the name, " № ", the number and "." plus the extension.
  EXPECT_EQ(window::numberedFileName("Узел 1", "5", "csv"), "Узел 1 № 5.csv");
  EXPECT_EQ(window::saveDialogFileName("Расчет 1"), "Расчет 1");
  // A name made only of removed characters leaves an empty string.
  EXPECT_EQ(window::saveDialogFileName(":.,;\""), "");
  // The report's PDF: the pipeline and the calculation's number; never a path.
  EXPECT_EQ(window::reportPdfFileName("ГРС «Северная», нитка 1", "17"), "ГРС «Северная» нитка 1 № 17.pdf");
  // The slash is dropped from a report name, and the trailing blank goes too, so "ГРС 1/2 " gives
  // "ГРС 12" with a single space before "№".
  EXPECT_EQ(window::reportPdfFileName("ГРС 1/2 ", "3"), "ГРС 12 № 3.pdf");
  // An empty pipeline name falls back to "Отчет".
  EXPECT_EQ(window::reportPdfFileName("", "5"), "Отчет № 5.pdf");
  // No report numbered yet: no "№ 0".
  EXPECT_EQ(window::numberedFileName("Узел 1", "0", "csv"), "Узел 1.csv");
  // An empty number is treated like "0": no "№" part.
  EXPECT_EQ(window::numberedFileName("Узел 1", "", "csv"), "Узел 1.csv");
  EXPECT_EQ(window::numberedFileName("Узел 1", "10", "csv"), "Узел 1 № 10.csv");
  // Unlike reportPdfFileName, saveDialogFileName keeps slashes and leading and trailing blanks.
  EXPECT_EQ(window::saveDialogFileName("  a/b  "), "  a/b  ");  // other characters and blanks stay
}

TEST(MenuState, WhyTheReportIsUnavailable) {
  const window::MenuFeatures all{.files = true, .report = true, .settings = true};
  // The pass publishes which of its messages blocks the report (220 leaves it, 231 does not).
  calc::PassWork work;
  work.messages.raise(calc::msg::kNoAccuracyLevel);
  work.messages.raise(calc::msg::kNotFinite);
  calc::PassResult r;
  // With both messages raised, fillResult leaves reportEnabled false, and the reason names only
  // the blocking message.
  calc::fillResult(r, work, 3);
  EXPECT_FALSE(r.reportEnabled);
  EXPECT_EQ(window::reportUnavailableReason(r, false, all),
            "Отчет недоступен, пока исходные данные содержат ошибки: см. сообщение [231]");
  // A running control-point table gives its own reason, even though the input errors are still
  // there.
  EXPECT_EQ(window::reportUnavailableReason(r, true, all), "Отчет недоступен: идет расчет контрольных точек");
  r.reportEnabled = true;
  EXPECT_EQ(window::reportUnavailableReason(r, false, all), "");
  // Features default to false, so an empty MenuFeatures blocks the report even when the pass
  // enables it.
  EXPECT_EQ(window::reportUnavailableReason(r, false, {}), "Отчет недоступен в этом окне");
}

TEST(MenuState, ReportItemsFollowTheLatestPass) {
  calc::PassResult r;
  const window::MenuFeatures all{.files = true, .report = true, .settings = true};
  r.reportEnabled = true;
  window::MenuState s = window::menuState(r, false, all);
  EXPECT_TRUE(s.preview);
  EXPECT_TRUE(s.print);
  EXPECT_TRUE(s.reportMenu);
  // When the pass disables the report, preview and print go off but the report menu itself stays
  // enabled.
  r.reportEnabled = false;
  s = window::menuState(r, false, all);
  EXPECT_FALSE(s.preview);
  EXPECT_FALSE(s.print);
  EXPECT_TRUE(s.reportMenu);
  EXPECT_TRUE(s.clear);
  EXPECT_TRUE(s.about);
}

TEST(MenuState, WholeReportMenuDisabledWhileTheTableRuns) {
  calc::PassResult r;
  r.reportEnabled = true;
  // While the table runs, the whole report menu is disabled even though the pass enables the
  // report.
  const window::MenuState s = window::menuState(r, true, {.files = true, .report = true, .settings = true});
  EXPECT_FALSE(s.reportMenu);
}

TEST(MenuState, ItemsWithoutTheirActionStayDisabled) {
  calc::PassResult r;
  r.reportEnabled = true;
  // With no features, every item tied to a feature is off, while clear and about do not depend on
  // features.
  const window::MenuState s = window::menuState(r, false, {});
  EXPECT_FALSE(s.save);
  EXPECT_FALSE(s.load);
  EXPECT_FALSE(s.preview);
  EXPECT_FALSE(s.print);
  EXPECT_FALSE(s.settings);
  EXPECT_TRUE(s.clear);
  EXPECT_TRUE(s.about);
}

TEST(FormulaButtons, NamedAfterTheirFieldsOneEach) {
  EXPECT_EQ(window::formulaButtonName("PogrKanalTStr"), "Button4");
  EXPECT_EQ(window::formulaButtonName("RstSisStr"), "Button47");
  EXPECT_EQ(window::formulaButtonName("PbarOprStr"), "Button55");
  // A field not in the table gets its own name plus "Fx".
  EXPECT_EQ(window::formulaButtonName("SomeOtherStr"), "SomeOtherStrFx");
  std::set<std::string_view> fields, buttons;
  for (const auto& b : window::formulaButtons()) {
    // set::insert returns false in .second for a duplicate, so each field and each button name
    // must appear once.
    EXPECT_TRUE(fields.insert(b.field).second) << b.field;
    EXPECT_TRUE(buttons.insert(b.button).second) << b.button;
  }
  EXPECT_EQ(window::formulaButtons().size(), 50u);
}

TEST(FormulaButtons, EveryErrorFieldOfTheWindowHasItsOwnButton) {
  form::Form f;
  std::set<std::string> names;
  for (const auto& c : f.controls())
    if (c->kind() == form::Kind::ErrorField) {
      const std::string button = window::formulaButtonName(c->name());
      EXPECT_TRUE(names.insert(button).second) << button;
      // The button name must not already be a form control, or find would return that control
      // instead of nullptr.
      EXPECT_EQ(f.find(button), nullptr) << button << " is a control of its own";
    }
  // Guards against the loop passing only because the form has no error fields.
  EXPECT_FALSE(names.empty());
}

TEST(Calculator, OpensWithTheTextBeforeTheFirstEquals) {
  EXPECT_EQ(window::openingText("0,1=x"), "0,1");
  EXPECT_EQ(window::openingText("t*0,01"), "t*0,01");
  // A leading "=" leaves nothing to open with.
  EXPECT_EQ(window::openingText("=1"), "");
  // Only the first "=" splits the text.
  EXPECT_EQ(window::openingText("a=b=c"), "a");
}

TEST(Calculator, ResultInFixedNotationWithoutTrailingZeros) {
  EXPECT_EQ(window::calculatorResultText(0.224, ','), "0,224");
  EXPECT_EQ(window::calculatorResultText(2, ','), "2");
  EXPECT_EQ(window::calculatorResultText(0, ','), "0");
  // At most eight decimals are shown: 1/3 gives 0,33333333.
  EXPECT_EQ(window::calculatorResultText(1.0 / 3, ','), "0,33333333");
  EXPECT_EQ(window::calculatorResultText(123456789.5, '.'), "123456789.5");
  EXPECT_EQ(window::calculatorResultText(-1.25, ','), "-1,25");
  // 1e-9 rounds to zero at eight decimals, so the result is "0", not "0,00000000".
  EXPECT_EQ(window::calculatorResultText(1e-9, ','), "0");
}

TEST(Calculator, LiveOutcome) {
  formula::MapVariables vars{{"t", 12}};
  // With t = 12: 0,2 + 0,002·12 = 0,224.
  window::CalculatorOutcome o = window::calculatorOutcome("0,2+0,002*t", vars, ',');
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(o.result, "0,224");
  EXPECT_EQ(o.message, "");
  o = window::calculatorOutcome("1/0", vars, ',');
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.result, "");
  EXPECT_EQ(o.message, "Деление на ноль");
  o = window::calculatorOutcome("(1+2", vars, ',');
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.message, "Не согласованы скобки");
  // An empty expression counts as valid and yields "0".
  o = window::calculatorOutcome("", vars, ',');
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(o.result, "0");
}

TEST(Calculator, WritesBackFormulasOnly) {
  EXPECT_TRUE(window::writesBack("0,1+t", ','));
  EXPECT_TRUE(window::writesBack("|t-20|*0,01", ','));
  EXPECT_FALSE(window::writesBack("0,5", ','));
  EXPECT_FALSE(window::writesBack("", ','));
  // With a comma separator "0.5" does not read as a plain number, so it is treated as a formula
  // and written back.
  EXPECT_TRUE(window::writesBack("0.5", ','));  // not a number with this separator
}

TEST(Calculator, KeysInsertTheirTexts) {
  int variables = 0;
  for (const auto& k : window::calculatorKeys()) {
    if (k.kind == window::KeyKind::Variable) {
      ++variables;
      EXPECT_FALSE(formula::canonicalVariable(k.caption).empty()) << k.caption;
    }
    if (k.caption == ",") {
      EXPECT_EQ(window::keyInsertion(k, ','), ",");
      EXPECT_EQ(window::keyInsertion(k, '.'), ".");
    }
    // The "|" key inserts formula::kBarByte, not a literal vertical line.
    if (k.caption == "|") EXPECT_EQ(window::keyInsertion(k, ','), std::string(1, formula::kBarByte));
  }
  EXPECT_EQ(variables, 25);
  // 44 keys in all, 25 of them variables.
  EXPECT_EQ(window::calculatorKeys().size(), 11u + 8u + 25u);
}

TEST(Calculator, BarsShownAsVerticalLines) {
  const std::string stored = std::string("0,1*") + formula::kBarByte + "t" + formula::kBarByte;
  // barsShown and barsStored convert between kBarByte and "|" in both directions.
  EXPECT_EQ(window::barsShown(stored), "0,1*|t|");
  EXPECT_EQ(window::barsStored("0,1*|t|"), stored);
}

TEST(Calculator, VariableHintsFromThePassValues) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  form::Form& f = main.form();
  calc::PassValues pv;
  pv.t = 12.5;
  pv.P = 550000;  // Pa, shown in the unit of the pressure selector
  pv.V = 1000;
  pv.tau = 3;
  EXPECT_EQ(window::variableHint("t", pv, f, ','), "t — температура газа, °C = 12,5");
  // Q is V/τ = 1000/3 = 333,33…, shown as 333,3.
  EXPECT_EQ(window::variableHint("Q", pv, f, ','), "Q — расход газа при рабочих условиях (V/τ), м³/ч = 333,3");
  const std::string p = window::variableHint("P", pv, f, ',');
  EXPECT_EQ(p.rfind("P — давление газа, ", 0), 0u) << p;
  // 550000 Pa is 0,55 МПа, the selector's unit on this form.
  EXPECT_NE(p.find(" = 0,55"), std::string::npos) << p;  // in the selector's unit, МПа
  pv.tau = 0;
  // With τ = 0 the hint says Q is undefined instead of dividing by zero.
  EXPECT_EQ(window::variableHint("Q", pv, f, ','), "Q — расход газа при рабочих условиях (V/τ), м³/ч: не определен, пока τ = 0");
  pv.rhoc = 0.6865;
  // The two keys of the standard density: same value, told apart by their hints.
  EXPECT_EQ(window::variableHint("rс", pv, f, ','), "rс — плотность газа при стандартных условиях, кг/м³ = 0,6865");
  // The Latin-c key's hint names itself as the same quantity as the Cyrillic one.
  EXPECT_EQ(window::variableHint("rc", pv, f, ','),
            "rc (латинская c; то же, что rс) — плотность газа при стандартных условиях, кг/м³ = 0,6865");
}
