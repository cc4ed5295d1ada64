// Undo and redo of every edit: random edits of every kind undone in order give the Form back
// byte for byte (its .dU text), redone give the edited Form; typing in one field is one step; a
// whole change made by code (a clearing, a load) is one step; the state number follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "form/history.h"
#include "io/du_file.h"

namespace tarikon {
namespace {

struct Point {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::EditHistory history{main.form()};
  form::Form& f() { return main.form(); }
  std::string du() { return io::writeDu(main.form(), main.keptLine); }
};

std::filesystem::path example(int n) {
  const auto dir = std::filesystem::path(TARIKON_TEST_DIR) / ".." / "data" / "examples";
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().starts_with("Пример " + std::to_string(n))) return e.path();
  return {};
}

// One random user edit of a stored input that is shown: a typed value, a list item, a check box
// or a grid cell, as the window makes them.
void randomEdit(form::Form& f, std::mt19937& rng) {
  std::vector<const form::Control*> inputs;
  for (const auto& c : f.controls())
    if (form::isInput(c->kind()) && c->def->line > 0 && f.isShown(c->name()) && c->enabled) inputs.push_back(c.get());
  ASSERT_FALSE(inputs.empty());
  const form::Control& c = *inputs[std::uniform_int_distribution<std::size_t>(0, inputs.size() - 1)(rng)];
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  switch (c.kind()) {
    case form::Kind::List:
    case form::Kind::UnitList:
    case form::Kind::ChoiceGroup:
      if (c.items.size() > 1) {  // another item than the one chosen
        const int n = static_cast<int>(c.items.size());
        f.userSetIndex(c.name(), (std::max(c.index, 0) + 1 + pick(n - 1)) % n);
      }
      break;
    case form::Kind::CheckBox:
      f.userSetChecked(c.name(), !c.checked);
      break;
    case form::Kind::Grid:
      f.userSetCell(c.name(), 1 + pick(c.grid.cols - 1), 1 + pick(c.grid.rows - 1), std::to_string(pick(50)) + ",5");
      break;
    default:
      f.userSetText(c.name(), std::to_string(pick(1000)) + "," + std::to_string(pick(10)));
  }
}

TEST(EditHistory, TwentyRandomEditsUndoneAndRedoneInOrder) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    Point p;
    ASSERT_TRUE(io::openPointFile(p.main, example(n)).loaded());
    p.history.clear();
    std::mt19937 rng(20261213 + n);
    std::vector<std::string> states{p.du()};
    std::vector<std::uint64_t> ids{p.history.state()};
    int steps = 0;
    for (int i = 0; i < 20; ++i) {
      const auto before = p.history.state();
      randomEdit(p.f(), rng);
      p.history.seal();
      states.push_back(p.du());
      ids.push_back(p.history.state());
      if (p.history.state() != before) ++steps;
    }
    EXPECT_GE(steps, 18);  // nearly every random edit changed a value
    // Back, one edit at a time (an edit that changed nothing made no step).
    for (int i = 20; i > 0; --i) {
      const auto want = ids[static_cast<std::size_t>(i - 1)];
      for (int k = 0; k < 2 && p.history.state() != want; ++k) ASSERT_TRUE(p.history.undo());
      EXPECT_EQ(p.history.state(), want);
      ASSERT_EQ(p.du(), states[static_cast<std::size_t>(i - 1)]) << "после отмены правки " << i;
    }
    EXPECT_FALSE(p.history.canUndo());
    EXPECT_EQ(p.du(), states.front());
    for (int i = 1; i <= 20; ++i) {
      const auto want = ids[static_cast<std::size_t>(i)];
      for (int k = 0; k < 2 && p.history.state() != want; ++k) ASSERT_TRUE(p.history.redo());
      EXPECT_EQ(p.history.state(), want);
      ASSERT_EQ(p.du(), states[static_cast<std::size_t>(i)]) << "после повтора правки " << i;
    }
    EXPECT_FALSE(p.history.canRedo());
  }
}

TEST(EditHistory, TypingInOneFieldIsOneStepAndNamesIt) {
  Point p;
  p.main.ClearInputs();
  p.history.clear();
  const std::string before = p.du();
  const std::uint64_t start = p.history.state();
  for (const char* t : {"1", "12", "12,", "12,5"}) p.f().userSetText("PizbStr", t);
  EXPECT_EQ(p.history.undoName(), "правку «Избыточное давление (P)»");
  const std::uint64_t typed = p.history.state();
  EXPECT_NE(typed, start);
  ASSERT_TRUE(p.history.undo());
  EXPECT_EQ(p.f().text("PizbStr"), "0");
  EXPECT_EQ(p.du(), before);
  EXPECT_EQ(p.history.state(), start);
  EXPECT_FALSE(p.history.canUndo());
  EXPECT_EQ(p.history.redoName(), "правку «Избыточное давление (P)»");
  ASSERT_TRUE(p.history.redo());
  EXPECT_EQ(p.f().text("PizbStr"), "12,5");
  EXPECT_EQ(p.history.state(), typed);

  // Sealed (the field lost the focus): typing again is a step of its own.
  p.history.seal();
  p.f().userSetText("PizbStr", "12,55");
  ASSERT_TRUE(p.history.undo());
  EXPECT_EQ(p.f().text("PizbStr"), "12,5");
  // An edit that changes nothing is no step; a new edit forgets what could be redone.
  p.f().userSetText("PizbStr", "12,5");
  EXPECT_TRUE(p.history.canRedo());
  p.f().userSetChecked("pr_Pbar", false);
  EXPECT_FALSE(p.history.canRedo());
  EXPECT_EQ(p.history.undoName(), "правку «Атмосферное давление (Pб)»");
  ASSERT_TRUE(p.history.undo());
  EXPECT_TRUE(p.f().checked("pr_Pbar"));
  // Every undo counts as a user edit and restarts the recalculation.
  const auto edits = p.f().userEdits();
  const int starts = p.timer.starts();
  ASSERT_TRUE(p.history.redo());
  EXPECT_GT(p.f().userEdits(), edits);
  EXPECT_GT(p.timer.starts(), starts);
}

// An edit of the composition names its cell: the component and the column.
TEST(EditHistory, AGridEditNamesItsCell) {
  Point p;
  p.main.ClearInputs();
  p.history.clear();
  p.f().userSetCell("sostav", 1, 2, "5");
  const std::string name = p.history.undoName();
  EXPECT_TRUE(name.starts_with("правку «")) << name;
  EXPECT_TRUE(name.ends_with(" › Этан, Молярная доля, %»")) << name;
  ASSERT_TRUE(p.history.undo());
  EXPECT_TRUE(p.history.redoName().ends_with(" › Этан, Молярная доля, %»")) << p.history.redoName();
}

TEST(EditHistory, AClearingAndALoadAreOneStepEach) {
  Point p;
  ASSERT_TRUE(io::openPointFile(p.main, example(1)).loaded());
  p.history.clear();
  const std::string loaded = p.du();
  p.history.record("очистку окон ввода", [&] { p.main.ClearInputs(); });
  const std::string cleared = p.du();
  EXPECT_NE(cleared, loaded);
  EXPECT_EQ(p.history.undoName(), "очистку окон ввода");
  p.history.record("загрузку файла", [&] { ASSERT_TRUE(io::openPointFile(p.main, example(2)).loaded()); });
  const std::string second = p.du();
  ASSERT_TRUE(p.history.undo());
  EXPECT_EQ(p.du(), cleared);
  ASSERT_TRUE(p.history.undo());
  EXPECT_EQ(p.du(), loaded);
  ASSERT_TRUE(p.history.redo());
  ASSERT_TRUE(p.history.redo());
  EXPECT_EQ(p.du(), second);
  // A change that changes nothing is no step.
  const std::string top = p.history.undoName();
  p.history.record("ничего", [] {});
  EXPECT_EQ(p.history.undoName(), top);
}

// A whole change keeps what its owner says lies beside the inputs (the window's document) on
// either side; an edit keeps nothing, so undoing it leaves that as it is.
TEST(EditHistory, AWholeChangeKeepsWhatLiesBesideTheInputs) {
  Point p;
  std::string document = "a.dU";
  p.history.takeBeside = [&] { return std::any(document); };
  p.history.putBeside = [&](const std::any& a) { document = std::any_cast<std::string>(a); };
  ASSERT_TRUE(p.history.record("загрузку файла", [&] { ASSERT_TRUE(io::openPointFile(p.main, example(1)).loaded()); }));
  document = "Пример 1.dU";  // named after the change
  p.history.retakeBeside();
  p.f().userSetText("Tstr", "7");
  ASSERT_TRUE(p.history.undo());
  EXPECT_EQ(document, "Пример 1.dU");
  ASSERT_TRUE(p.history.undo());
  EXPECT_EQ(document, "a.dU");
  ASSERT_TRUE(p.history.redo());
  EXPECT_EQ(document, "Пример 1.dU");
  // The owner amends what the steps keep.
  p.history.forEachBeside([](std::any& a) { a = std::string("b.dU"); });
  ASSERT_TRUE(p.history.undo());
  EXPECT_EQ(document, "b.dU");
  // No step, nothing kept: a change that changes nothing.
  EXPECT_FALSE(p.history.record("ничего", [] {}));
}

TEST(EditHistory, KeepsAtMostItsLimit) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  form::EditHistory h(main.form(), 5);
  main.ClearInputs();
  for (int i = 0; i < 12; ++i) main.form().userSetChecked("pr_Pbar", i % 2 == 0);
  int undone = 0;
  while (h.undo()) ++undone;
  EXPECT_EQ(undone, 5);
}

}  // namespace
}  // namespace tarikon
