// The Form: catalogue, values, view state and the state rules of the main window.
#include <gtest/gtest.h>

#include "calc/main_form.h"
#include "form/form.h"

using namespace tarikon;

namespace {

// The timer is declared before `main` and `main` before `f` because members are built in
// declaration order. `MainForm` takes the timer and `','` as the decimal separator. `f` refers to
// the `Form` owned by `main`, so it is only usable while `main` lives.
struct Fixture {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();
};

}  // namespace

// A `Form` built on its own, without a `MainForm`, already carries the catalogue captions, texts,
// list indices, check states and grid sizes. Asking for a name not in the catalogue throws
// `UnknownControl` instead of returning a blank control.
TEST(Form, BuiltFromTheCatalogues) {
  form::Form f;
  EXPECT_EQ(f.at("TabSheet1").caption, "Параметры расчета");
  EXPECT_EQ(f.at("TabSheet2").caption, "Измеряемая среда");
  EXPECT_EQ(f.at("TabSheet15").caption, "Окружающая среда");
  EXPECT_EQ(f.at("TabSheet11").caption, "Расчет погрешностей");
  EXPECT_EQ(f.text("NameIzmTrub"), "Расчет 1");
  EXPECT_EQ(f.index("PizbEd"), 2);
  EXPECT_EQ(f.at("PizbEd").items[2], "МПа");
  EXPECT_EQ(f.index("PbarEd"), 6);
  EXPECT_TRUE(f.checked("pr_Pbar"));
  EXPECT_EQ(f.at("Klass").items[f.index("Klass")], "Б");
  EXPECT_THROW(f.at("NoSuchControl"), form::UnknownControl);

  const form::Control& sostav = f.at("sostav");
  // `cell` takes column first, then row. With 3 columns and 14 rows, (1, 0) is the header of the
  // second column and (0, 13) is the first cell of the last row.
  EXPECT_EQ(sostav.grid.cols, 3);
  EXPECT_EQ(sostav.grid.rows, 14);
  EXPECT_EQ(f.cell("sostav", 1, 0), "Молярная доля, %");
  EXPECT_EQ(f.cell("sostav", 0, 13), "Остаток");
  EXPECT_EQ(f.at("sost_iso").grid.rows, 23);
  EXPECT_EQ(f.cell("sost_iso", 1, 22), "100");
  EXPECT_EQ(f.cell("sost_113", 0, 16), "Влажность, г/м³ ");
}

// `ClearInputs` keeps `NomerR` and `Klass` as the user set them. It blanks `NameIzmTrub`, resets
// `Tstr` and grid cells to "0", and gives `dPoStr` its default "20".
TEST(Form, ClearingSetsDefaultsAndKeepsTheListedInputs) {
  Fixture x;
  x.f.setText("NomerR", "17");
  x.f.setIndex("Klass", 4);
  x.f.setText("Tstr", "12");
  x.f.setCell("sostav", 1, 1, "95");
  x.main.ClearInputs();
  EXPECT_EQ(x.f.text("NameIzmTrub"), "");
  EXPECT_EQ(x.f.text("NomerR"), "17");
  EXPECT_EQ(x.f.index("Klass"), 4);
  EXPECT_EQ(x.f.text("Tstr"), "0");
  EXPECT_EQ(x.f.cell("sostav", 1, 1), "0");
  EXPECT_EQ(x.f.text("dPoStr"), "20");
  // Clearing twice gives the same state as clearing once.
  std::vector<std::string> once;
  // Each control is reduced to its text, index and a v/h visibility mark, so the second clear must
  // leave all of these unchanged.
  for (const auto& c : x.f.controls()) once.push_back(c->text + std::to_string(c->index) + (c->visible ? "v" : "h"));
  x.main.ClearInputs();
  std::vector<std::string> twice;
  for (const auto& c : x.f.controls()) twice.push_back(c->text + std::to_string(c->index) + (c->visible ? "v" : "h"));
  EXPECT_EQ(once, twice);
}

TEST(Form, UserChangeRunsHandlersAndRestartsTheTimer) {
  Fixture x;
  // Resetting `modified` and stopping the timer first means the two checks below prove that the
  // user change itself set them again.
  x.main.recalc().modified = false;
  x.timer.disable();
  x.f.userSetIndex("TipPer", 0);
  EXPECT_TRUE(x.timer.enabled());
  EXPECT_TRUE(x.main.recalc().modified);
  // "T": gas parameters condition-constant and not corrected, disabled; pr_Pbar unchecked.
  EXPECT_EQ(x.f.index("Tip_rst"), 2);
  // While `TipPer` is 0, `Tip_rst` is forced to 2 and locked. Switching to 1 below sets it to 1
  // and unlocks it.
  EXPECT_FALSE(x.f.at("Tip_rst").enabled);
  EXPECT_FALSE(x.f.checked("pr_Pbar"));
  EXPECT_FALSE(x.f.at("TabSheet14").visible);
  EXPECT_TRUE(x.f.at("TabSheet8").visible);
  x.f.userSetIndex("TipPer", 1);
  EXPECT_EQ(x.f.index("Tip_rst"), 1);
  EXPECT_TRUE(x.f.at("Tip_rst").enabled);
  x.f.userSetIndex("TipPer", 2);
  EXPECT_FALSE(x.f.isShown("PizbStr"));
  EXPECT_TRUE(x.f.isShown("rrab_Str"));
  EXPECT_TRUE(x.f.at("TabSheet3").visible);
  // An index outside the list is never produced by the window.
  x.f.userSetIndex("TipPer", 7);
  // An out-of-range user index is ignored, so the previous index 2 stays.
  EXPECT_EQ(x.f.index("TipPer"), 2);
}

TEST(Form, KTtipRebuildsTheUnitList) {
  Fixture x;
  // `KT1ed` is first moved to its second unit so the rebuild has an index to reset: the one-item
  // list leaves only index 0. Going back to two items keeps that 0.
  x.f.userSetIndex("KT1ed", 1);
  x.f.userSetIndex("KTtip", 1);
  EXPECT_EQ(x.f.at("KT1ed").items, std::vector<std::string>{"м³/ч"});
  EXPECT_EQ(x.f.index("KT1ed"), 0);
  x.f.userSetIndex("KTtip", 0);
  EXPECT_EQ(x.f.at("KT1ed").items, (std::vector<std::string>{"м³/ч", "% от Qв"}));
  EXPECT_EQ(x.f.index("KT1ed"), 0);
}

TEST(Form, MediumAndMethodChooseTheCompositionGrid) {
  Fixture x;
  // By default the density field is shown instead of a composition grid. `metod` 1 shows `sostav`,
  // `metod` 2 shows `sost_iso`, and `sreda` 1 shows `sost_113` with its memo.
  EXPECT_TRUE(x.f.isShown("RstStr"));
  EXPECT_FALSE(x.f.isShown("sostav"));
  x.f.userSetIndex("metod", 1);
  EXPECT_TRUE(x.f.isShown("sostav"));
  EXPECT_FALSE(x.f.isShown("RstStr"));
  x.f.userSetIndex("metod", 2);
  EXPECT_TRUE(x.f.isShown("sost_iso"));
  EXPECT_FALSE(x.f.isShown("sostav"));
  x.f.userSetIndex("sreda", 1);
  EXPECT_TRUE(x.f.isShown("sost_113"));
  EXPECT_TRUE(x.f.isShown("Memo_113"));
}

TEST(Form, SwitchesShowTheirDependants) {
  Fixture x;
  x.f.userSetChecked("pr_Norma", true);
  EXPECT_TRUE(x.f.isShown("pr_U0"));
  x.f.userSetChecked("pr_U1", true);
  EXPECT_TRUE(x.f.isShown("Klass"));
  // Unchecking and rechecking `pr_Norma` clears both dependent switches, so `Klass` is hidden
  // again.
  x.f.userSetChecked("pr_Norma", false);
  x.f.userSetChecked("pr_Norma", true);
  EXPECT_FALSE(x.f.checked("pr_U0"));
  EXPECT_FALSE(x.f.checked("pr_U1"));
  EXPECT_FALSE(x.f.isShown("Klass"));

  EXPECT_FALSE(x.f.isShown("Qstr"));
  x.f.userSetChecked("pr_V", true);
  EXPECT_TRUE(x.f.isShown("Qstr"));
  EXPECT_TRUE(x.f.isShown("TauStr"));

  x.f.userSetChecked("ToCheck", true);
  EXPECT_TRUE(x.f.isShown("ToStr"));
  // Unchecking `pr_Pbar` switches the captions to absolute pressure and hides the barometric
  // pressure field.
  x.f.userSetChecked("pr_Pbar", false);
  EXPECT_EQ(x.f.at("PizboCheck").caption, "СИ (преобразователя) абсолютного давления (to3)");
  EXPECT_EQ(x.f.at("Label4").caption, "Абсолютное давление (P)");
  EXPECT_FALSE(x.f.isShown("PbarStr"));

  x.f.userSetChecked("TipPogrMetan", true);
  // Checking `TipPogrMetan` forces `TipPogrSost` to 0 and locks it.
  EXPECT_EQ(x.f.index("TipPogrSost"), 0);
  EXPECT_FALSE(x.f.at("TipPogrSost").enabled);

  x.f.userSetIndex("Raschet", 1);
  // `Raschet` index 1 renames the error tab to uncertainties.
  EXPECT_EQ(x.f.at("TabSheet11").caption, "Расчет неопределенностей");
}

namespace {

// Every value and view state of two Forms, control by control ("" when equal).
std::string firstDifference(const form::Form& a, const form::Form& b) {
  // Controls are matched by position in `controls()`, so both Forms must list the same controls in
  // the same order, as Forms built from the same catalogues do. The first control differing in any
  // value or view property is reported by name.
  for (std::size_t i = 0; i < a.controls().size(); ++i) {
    const form::Control& x = *a.controls()[i];
    const form::Control& y = *b.controls()[i];
    if (x.text != y.text || x.index != y.index || x.checked != y.checked || x.grid.cells != y.grid.cells ||
        x.items != y.items || x.visible != y.visible || x.enabled != y.enabled || x.caption != y.caption ||
        x.hint != y.hint)
      return x.name();
  }
  // Suffixes are compared only after every control matched, and a difference there is reported as
  // "suffixes".
  return a.suffixes() == b.suffixes() ? "" : "suffixes";
}

}  // namespace

// A Form copied again from the Form it was last copied from copies only what changed since; the
// result must be the whole state all the same, also when the source changed in between or the
// copy comes from another Form.
TEST(Form, CopyingStateAgainGivesTheWholeState) {
  // `p` and `q` are sources and `w` is the copy target. Each has its own timer and `MainForm`.
  Fixture p, q, w;
  p.main.ClearInputs();
  w.f.copyStateFrom(p.f);
  EXPECT_EQ(firstDifference(w.f, p.f), "");
  w.f.userSetIndex("TipPer", 2);
  w.f.userSetText("Tstr", "12,5");
  w.f.userSetChecked("pr_Pbar", true);
  w.f.userSetCell("sostav", 1, 1, "90");
  // This guards the next copy: it must undo changes to a list, a text, a switch and a grid cell.
  ASSERT_NE(firstDifference(w.f, p.f), "");
  w.f.copyStateFrom(p.f);
  EXPECT_EQ(firstDifference(w.f, p.f), "");

  w.f.userSetIndex("TipPer", 1);
  // Here both sides changed since the last copy, so the copy must bring in `p`'s new text as well
  // as undo `w`'s own change.
  p.f.userSetText("PizbStr", "0,4");  // the source changes
  w.f.copyStateFrom(p.f);
  EXPECT_EQ(firstDifference(w.f, p.f), "");

  q.f.userSetIndex("sreda", 1);  // another source
  // Copying from `q` and then back from `p` must still yield each source's whole state, not only
  // what differs from the previous source.
  w.f.copyStateFrom(q.f);
  EXPECT_EQ(firstDifference(w.f, q.f), "");
  w.f.copyStateFrom(p.f);
  EXPECT_EQ(firstDifference(w.f, p.f), "");
}
