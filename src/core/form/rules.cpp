#include "form/rules.h"

namespace tarikon::form {

void TipPerClick(Form& f) {
  const int T = f.index("TipPer");
  const int sreda = f.index("sreda");
  const int metod = f.index("metod");
  if (T == 0) {
    f.setIndex("Tip_rst", 2);
    f.setEnabled("Tip_rst", false);
    f.setChecked("pr_Pbar", false);
  } else {
    f.setIndex("Tip_rst", 1);
    f.setEnabled("Tip_rst", true);
  }
  Tip_rstChange(f);

  f.setVisible("NepolnBox", T == 0 || (T == 1 && sreda == 0 && metod == 0));
  f.setVisible("PolnBox", T == 1 && (sreda != 0 || metod != 0));
  f.setVisible("sostav", sreda == 0 && metod == 1);
  f.setVisible("sost_iso", sreda == 0 && metod == 2);
  f.setVisible("PanelMR113", sreda == 1);
  f.setVisible("Memo_113", sreda == 1);
  for (const char* n : {"PanelTP", "Label4", "PizbStr", "PizbEd"}) f.setVisible(n, T != 2);
  f.setVisible("pr_Pbar", T == 1);
  f.setVisible("rrab_panel", T == 2);
  f.setVisible("rst_panel", T == 2);
  f.setVisible("GroupBox5", T != 2);
  f.setVisible("GroupBox6", T != 2);
  f.setVisible("GroupBox3", T == 2);
  f.setVisible("GroupBox12", T == 2);
  f.setVisible("TabSheet3", T == 2);
  f.setVisible("TabSheet5", T == 2);
  f.setVisible("TabSheet9", T != 2);
  f.setVisible("TabSheet8", T != 2);
  pr_PbarChange(f);
}

void pr_PbarChange(Form& f) {
  const bool T1 = f.index("TipPer") == 1;
  const bool gauge = f.checked("pr_Pbar");
  f.setVisible("PbarStr", T1 && gauge);
  f.setVisible("PbarEd", T1 && gauge);
  f.setVisible("TabSheet14", T1 && gauge);
  f.setCaption("PizboCheck", gauge ? "СИ (преобразователя) избыточного давления (to3)"
                                   : "СИ (преобразователя) абсолютного давления (to3)");
  f.setCaption("Label4", gauge ? "Избыточное давление (P)" : "Абсолютное давление (P)");
  f.setCaption("GroupBox6", gauge ? "Изменение изб. давления" : "Изменение абс. давления");
  f.setCaption("TabSheet8", gauge ? "СИ избыточного давления" : "СИ абсолютного давления");
  AmbientChecksClick(f);
}

void Tip_rstChange(Form& f) {
  const int M = f.index("Tip_rst");
  for (const char* n : {"RstStr", "N2Str", "CO2Str"}) f.setEnabled(n, M != 2);
  f.setVisible("Tip_Kor", M == 1);
  for (const char* n : {"PanelR2", "PanelN2", "PanelC2"}) f.setVisible(n, M < 2);
  for (const char* n : {"PanelR3", "PanelN3", "PanelC3"}) f.setVisible(n, M != 0);
  for (const char* n : {"PanelR4", "PanelN4", "PanelC4"}) f.setVisible(n, M == 1);
  for (const char* n : {"Label208", "Label212", "Label219"})
    f.setCaption(n, M == 0 ? "Измеренное значение" : "Условно-постоянное значение");
  for (const char* n : {"Label203", "Label213", "Label220"})
    f.setCaption(n, M == 0 ? "Погрешность определения" : "Погрешность условно-постоянного значения");
}

void pr_NormaChange(Form& f) {
  const bool on = f.checked("pr_Norma");
  f.setVisible("pr_U0", on);
  f.setVisible("pr_U1", on);
  f.setChecked("pr_U0", false);
  f.setChecked("pr_U1", false);
  pr_U1Change(f);
}

void pr_U1Change(Form& f) {
  const bool on = f.checked("pr_U1");
  f.setVisible("LabelU1", on);
  f.setVisible("Klass", on);
}

void RaschetChange(Form& f) {
  const bool errors = f.index("Raschet") == 0;
  f.setCaption("TabSheet11", errors ? "Расчет погрешностей" : "Расчет неопределенностей");
  f.setCaption("GroupBox1", errors ? "Таблица расчета погрешностей результатов измерений"
                                   : "Таблица расчета неопределенностей результатов измерений");
}

void pr_VClick(Form& f) {
  const bool on = f.checked("pr_V");
  f.setVisible("Qstr", on);
  f.setVisible("PanelTau", on);
}

void TipPogrMetanClick(Form& f) {
  const bool on = f.checked("TipPogrMetan");
  f.setVisible("PanelMetan", on);
  if (on) f.setIndex("TipPogrSost", 0);
  f.setEnabled("TipPogrSost", !on);
}

void AmbientChecksClick(Form& f) {
  const int T = f.index("TipPer");
  f.setVisible("PanelTo", T != 2 && f.at("TabSheet9").visible);
  f.setVisible("PanelPIzbo", T == 1 && f.at("TabSheet8").visible);
  f.setVisible("PanelPbaro", T == 1 && f.at("TabSheet14").visible);
  f.setVisible("PizboCheck", f.at("TabSheet8").visible);
  f.setVisible("PbaroCheck", f.at("TabSheet14").visible);
  for (auto [check, field] : {std::pair{"dPoCheck", "dPoStr"}, std::pair{"ToCheck", "ToStr"},
                              std::pair{"PizboCheck", "PizboStr"}, std::pair{"PbaroCheck", "PbaroStr"}}) {
    const Control& c = f.at(check);
    f.setVisible(field, c.visible && c.checked);
  }
}

void KTtipChange(Form& f) {
  if (f.index("KTtip") == 0) {
    const int keep = f.index("KT1ed");
    f.setItems("KT1ed", {"м³/ч", "% от Qв"});
    f.setIndex("KT1ed", keep >= 0 && keep < 2 ? keep : 0);
  } else {
    f.setItems("KT1ed", {"м³/ч"});
    f.setIndex("KT1ed", 0);
  }
}

void installStateRules(Form& f) {
  f.addHandler("TipPer", TipPerClick);
  f.addHandler("sreda", TipPerClick);
  f.addHandler("metod", TipPerClick);
  f.addHandler("pr_Pbar", pr_PbarChange);
  f.addHandler("Tip_rst", Tip_rstChange);
  f.addHandler("pr_Norma", pr_NormaChange);
  f.addHandler("pr_U1", pr_U1Change);
  f.addHandler("Raschet", RaschetChange);
  f.addHandler("pr_V", pr_VClick);
  f.addHandler("TipPogrMetan", TipPogrMetanClick);
  f.addHandler("TipMetan", TipPogrMetanClick);
  for (const char* n : {"dPoCheck", "ToCheck", "PizboCheck", "PbaroCheck"}) f.addHandler(n, AmbientChecksClick);
  f.addHandler("KTtip", KTtipChange);
}

void applyAllRules(Form& f) {
  TipPerClick(f);
  f.setVisible("pr_U0", f.checked("pr_Norma"));
  f.setVisible("pr_U1", f.checked("pr_Norma"));
  pr_U1Change(f);
  RaschetChange(f);
  pr_VClick(f);
  TipPogrMetanClick(f);
  KTtipChange(f);
}

}  // namespace tarikon::form
