/*
 * Maps each error field to the control name of its "f(x).." button. A fixed table holds the pairs,
 * and formulaButtonName looks a field up in it, deriving a name for fields it lacks.
 */
#include "window/formula_buttons.h"

namespace tarikon::window {

const std::vector<FormulaButton>& formulaButtons() {
  // Built once on first use and shared. The button numbers do not follow the order of the fields
  // (RrabPogrStr has Button46, RrabDopPogrStr Button57), so this table is the only link from a
  // field to its button.
  static const std::vector<FormulaButton> t = {
      {"PogrKanaldPStr", "Button2"},    {"PogrKanaldPdopStr", "Button3"},  {"PogrKanalTStr", "Button4"},
      {"PogrKanalTdopStr", "Button5"},  {"PogrKanalPStr", "Button6"},      {"PogrKanalPdopStr", "Button7"},
      {"PogrKanalPbarStr", "Button8"},  {"PogrKanalPbardopStr", "Button9"}, {"PogrKanalrrabStr", "Button10"},
      {"PogrKanalrrabdopStr", "Button11"}, {"PogrKanalrstStr", "Button12"}, {"PogrKanalrstdopStr", "Button13"},
      {"dP1sisstr", "Button14"},        {"dp1dopStr", "Button15"},         {"dP2sisstr", "Button16"},
      {"dp2dopStr", "Button17"},        {"dP3sisstr", "Button18"},         {"dp3dopStr", "Button19"},
      {"T1sisstr", "Button20"},         {"T1dopStr", "Button21"},          {"T2sisstr", "Button22"},
      {"T2dopStr", "Button23"},         {"T3sisstr", "Button24"},          {"T3dopStr", "Button25"},
      {"P1sisstr", "Button26"},         {"P1dopStr", "Button27"},          {"P2sisstr", "Button28"},
      {"P2dopStr", "Button29"},         {"P3sisstr", "Button30"},          {"P3dopStr", "Button31"},
      {"PbarPogrStr", "Button32"},      {"PbarDopPogrStr", "Button33"},    {"RrabPogrStr", "Button46"},
      {"RrabDopPogrStr", "Button57"},   {"Rrab_OprStr", "Button60"},       {"Rst_OprStr", "Button63"},
      {"Rst1PogrStr", "Button61"},      {"Rst1DopPogrStr", "Button62"},    {"RstSisStr", "Button47"},
      {"N2SisStr", "Button48"},         {"CO2SisStr", "Button49"},         {"dP1dopsisStr", "Button50"},
      {"dP1dop3sisStr", "Button54"},    {"CompPogrStr", "Button51"},       {"CompPogrDopStr", "Button52"},
      {"CompDiap1sisStr", "Button53"},  {"CompDiap2sisStr", "Button58"},   {"CompDopPogr2Str", "Button59"},
      {"PIzbOprStr", "Button56"},       {"PbarOprStr", "Button55"},
  };
  return t;
}

std::string formulaButtonName(std::string_view field) {
  // Linear search in which the first match wins. Names are compared exactly, case included, so
  // "dP1sisstr" and "dp1dopStr" are matched as written.
  for (const FormulaButton& b : formulaButtons())
    if (b.field == field) return std::string(b.button);
  // A field not in the table, such as "Abc", gets "AbcFx".
  return std::string(field) + "Fx";
}

}  // namespace tarikon::window
