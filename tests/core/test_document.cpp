// The work the window holds: its title and the question before it is replaced, the recent
// files, the decimal separator of loaded files, the settings lines that keep all this, the users
// that can be renamed and deleted, the snapshot that takes a clearing back, the summary strip
// and where a message leads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "calc/main_form.h"
#include "calc/message_ids.h"
#include "calc/recalc.h"
#include "form/snapshot.h"
#include "io/du_file.h"
#include "io/settings.h"
#include "text/separator.h"
#include "window/document.h"
#include "window/summary.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

// A folder of the test with the program's data folder in it.
struct DataDir : tarikon::test::TempDir {
  // Creates the Kvoc folder up front, because the user functions write one file per user name
  // there and the users test checks that renamed and deleted names are gone from it.
  explicit DataDir(const std::string& name) : TempDir("tarikon-doc-" + name) { fs::create_directories(path() / "Kvoc"); }
};

}  // namespace

TEST(Document, TitleAndQuestionFollowTheFileAndTheEdits) {
  window::Document d;
  // reset takes the edit count as the saved baseline, and title and unsaved compare a later count
  // with it: after reset(0) a count of 1 adds the asterisk; after savedAs at 5, a count of 5 is
  // clean and 6 is not.
  d.reset(0);
  EXPECT_EQ(d.title(0), "Тарикон — без имени");
  EXPECT_EQ(d.title(1), "Тарикон — без имени*");
  EXPECT_EQ(d.saveQuestion(), "Сохранить изменения в «без имени»?");
  d.savedAs("/home/a/узлы/Узел 1.dU", 5);
  EXPECT_FALSE(d.unsaved(5));
  EXPECT_EQ(d.title(5), "Тарикон — Узел 1.dU");
  EXPECT_EQ(d.title(6), "Тарикон — Узел 1.dU*");
  EXPECT_EQ(d.saveQuestion(), "Сохранить изменения в «Узел 1.dU»?");
  // Changes not saved when the program was closed stay unsaved after the next start.
  d.reset(0, "/home/a/узлы/Узел 1.dU");
  // markUnsaved makes the work unsaved even at the baseline count of 0, which is how a file left
  // unsaved at the last close stays marked; only a following savedAs clears it.
  d.markUnsaved();
  EXPECT_TRUE(d.unsaved(0));
  d.savedAs("/home/a/узлы/Узел 1.dU", 0);
  EXPECT_FALSE(d.unsaved(0));

  using A = window::SaveAnswer;
  // Save lets the close or replace go on only when the save really happened; DontSave always goes
  // on, whatever the flag; Cancel never does.
  EXPECT_TRUE(window::mayProceed(A::Save, true));
  EXPECT_FALSE(window::mayProceed(A::Save, false));  // a save that did not happen keeps the work
  EXPECT_TRUE(window::mayProceed(A::DontSave, false));
  EXPECT_FALSE(window::mayProceed(A::Cancel, true));
}

TEST(Document, UserEditsCountOnlyRealChanges) {
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  m.ClearInputs();
  form::Form& f = m.form();
  // The counter moves only on a user edit that changes the text, so re-entering the same text or a
  // setText from code must not make the document look changed.
  const auto before = f.userEdits();
  f.userSetText("Tstr", f.text("Tstr"));  // the same text again
  f.setText("Tstr", "99");                // code, not the user
  EXPECT_EQ(f.userEdits(), before);
  f.userSetText("Tstr", "12");
  EXPECT_EQ(f.userEdits(), before + 1);
}

TEST(RecentFiles, NewestFirstEachOnceAtMostEight) {
  std::vector<std::string> r;
  // Ten files go into a list capped at eight, so 1 and 2 fall off the end: newest 10 first, 3
  // last.
  for (int i = 1; i <= 10; ++i) window::rememberFile(r, "/d/" + std::to_string(i) + ".dU");
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r.front(), "/d/10.dU");
  EXPECT_EQ(r.back(), "/d/3.dU");
  // Remembering a file already listed moves it to the front instead of adding a second copy;
  // forgetting it then leaves 7.
  window::rememberFile(r, "/d/5.dU");
  EXPECT_EQ(r.front(), "/d/5.dU");
  EXPECT_EQ(std::count(r.begin(), r.end(), "/d/5.dU"), 1);
  window::forgetFile(r, "/d/5.dU");
  EXPECT_EQ(r.size(), 7u);
  // A menu item reads as the number, the file name, two spaces, then the folder in parentheses.
  EXPECT_EQ(window::recentItemText(1, "/home/a/Узел 1.dU"), "1 Узел 1.dU  (/home/a)");

  // A folder where no list was ever saved loads as an empty list, not as a failure.
  const DataDir recent("recent"), none("none");
  const fs::path& d = recent.path();
  // An empty string from the save means it succeeded.
  EXPECT_EQ(io::saveRecentFiles(d, r), "");
  EXPECT_EQ(io::loadRecentFiles(d), r);
  EXPECT_TRUE(io::loadRecentFiles(none.path()).empty());
}

TEST(Separator, SettingAndConversion) {
  using C = text::SeparatorChoice;
  struct Case {
    C choice;
    char system;
    const char* locale;
    char want;
  } cases[] = {{C::System, '.', "en_US", '.'}, {C::System, ',', "ru_RU", ','}, {C::System, '.', "C", ','},
               {C::System, '.', "POSIX", ','}, {C::System, '.', "C.UTF-8", ','}, {C::Comma, '.', "en_US", ','},
               {C::Point, ',', "ru_RU", '.'}};
  // System follows the system separator except under the C, POSIX and C.UTF-8 locales, where the
  // comma is used; Comma and Point override the system either way.
  for (const Case& c : cases) EXPECT_EQ(text::programSeparator(c.choice, c.system, c.locale), c.want) << c.locale;

  // toSeparator swaps the decimal separator inside numbers and formulas. Text already in the
  // target form stays unchanged.
  EXPECT_EQ(text::toSeparator("0.1+0.002*t", ','), "0,1+0,002*t");
  EXPECT_EQ(text::toSeparator("0,1+0,002*t", '.'), "0.1+0.002*t");
  EXPECT_EQ(text::toSeparator("2,5", ','), "2,5");
  // What follows "=" is a remark: it stays as written.
  EXPECT_EQ(text::toSeparator("0.1=по паспорту, п. 3.2", ','), "0,1=по паспорту, п. 3.2");
}

// A file written under one separator computes the same under the other: numbers, formulas and
// grid cells take the program's separator; names stay as they are.
TEST(Separator, AFileSavedUnderACommaComputesTheSameUnderAPoint) {
  const fs::path examples = fs::path(TARIKON_TEST_DIR) / ".." / "data" / "examples";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(examples))
    if (e.path().extension() == ".dU") files.push_back(e.path());
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    calc::ManualTimer t1, t2, t3;
    // comma and point load the same file under different separators; back later reads the bytes
    // that point writes, under the comma again.
    calc::MainForm comma(t1, ','), point(t2, '.'), back(t3, ',');
    for (calc::MainForm* m : {&comma, &point, &back}) m->ClearInputs();
    ASSERT_TRUE(io::LoadInputData(comma, {}, file).loaded());
    ASSERT_TRUE(io::LoadInputData(point, {}, file).loaded());
    comma.recalc().TimerProvTimer();  // the clearing's timer is still on
    point.recalc().TimerProvTimer();
    const calc::PassResult& a = *comma.recalc().result();
    const calc::PassResult& b = *point.recalc().result();
    // The first message line is printed only when the assertion fails, so it is read only when
    // messages exist.
    ASSERT_TRUE(a.messages.empty()) << file << ": " << a.messageLines.front();
    ASSERT_TRUE(b.messages.empty()) << file << ": " << b.messageLines.front();
    EXPECT_DOUBLE_EQ(a.totals.dqc, b.totals.dqc) << file;
    EXPECT_DOUBLE_EQ(a.totals.dVc, b.totals.dVc) << file;
    EXPECT_DOUBLE_EQ(a.totals.Vc, b.totals.Vc) << file;
    EXPECT_EQ(point.form().text("NameIzmTrub"), comma.form().text("NameIzmTrub"));
    // After loading under the point, no number or error field may still hold a comma, or it would
    // not read as a number.
    for (const auto& c : point.form().controls())
      if (c->kind() == form::Kind::NumberField || c->kind() == form::Kind::ErrorField) {
        EXPECT_EQ(c->text.find(','), std::string::npos) << c->name() << " = " << c->text;
      }
    // And back: saved under the point, read under the comma.
    const std::string bytes = io::writeDu(point.form(), point.keptLine);
    // ready is cleared around readDu and set again afterwards, and the pass is then run once by
    // hand with TimerProvTimer.
    back.recalc().ready = false;
    io::readDu(back.form(), bytes);
    back.recalc().ready = true;
    back.recalc().TimerProvTimer();
    EXPECT_DOUBLE_EQ(back.recalc().result()->totals.dVc, a.totals.dVc) << file;
    // Identical bytes from back and comma show that the round trip through the point loses nothing
    // in the saved file.
    EXPECT_EQ(io::writeDu(back.form(), back.keptLine), io::writeDu(comma.form(), comma.keptLine)) << file;
  }
}

TEST(Settings, LinesAfterEighteenKeepTheWindowsWork) {
  io::Settings s = io::defaultSettings();
  s.separator = 2;
  s.pagesHeight = 480;
  s.resultsHeight = 150;
  s.currentFile = "/home/a/Узел 1.dU";
  s.unsaved = true;
  const io::SettingsRead r = io::readSettings(io::writeSettings(s), io::defaultSettings());
  EXPECT_TRUE(r.problem.empty());
  EXPECT_EQ(r.settings.separator, 2);
  EXPECT_EQ(r.settings.pagesHeight, 480);
  EXPECT_EQ(r.settings.resultsHeight, 150);
  EXPECT_EQ(r.settings.currentFile, "/home/a/Узел 1.dU");
  EXPECT_TRUE(r.settings.unsaved);
  // A file of eighteen lines, or a bad later line, leaves them at their defaults.
  std::string bytes = io::writeSettings(io::defaultSettings());
  // The cut keeps the text up to the newline before the first "\n0\n0\n0\n\n0\n" of the defaults,
  // the first eighteen lines; "7\n" is then a later line that must not read, so the separator
  // keeps its default and only eighteen lines count.
  bytes = bytes.substr(0, bytes.find("\n0\n0\n0\n\n0\n") + 1);
  const io::SettingsRead old = io::readSettings(bytes + "7\n", io::defaultSettings());
  EXPECT_TRUE(old.problem.empty());
  EXPECT_EQ(old.settings.separator, 0);
  EXPECT_EQ(old.lines, 18);
}

TEST(Users, RenameAndDeleteKeepTheFilesInStep) {
  const DataDir users("users");
  const fs::path& d = users.path();
  std::vector<std::string> names;
  ASSERT_EQ(io::addUser(d, names, "Иванов", {"Инженер", "И.И. Иванов"}), "");
  ASSERT_EQ(io::addUser(d, names, "Петров", {"Мастер", "П.П. Петров"}), "");
  // A name already taken, or one that cannot be a file name, is refused with a message and leaves
  // the list and files as they were.
  EXPECT_NE(io::renameUser(d, names, 0, "Петров"), "");  // taken
  EXPECT_NE(io::renameUser(d, names, 0, "a/b"), "");     // no file name
  // A rename moves the card file under Kvoc: the old name's file is gone, and the card loads under
  // the new name with its contents.
  ASSERT_EQ(io::renameUser(d, names, 0, "Сидоров"), "");
  EXPECT_EQ(names, (std::vector<std::string>{"Сидоров", "Петров"}));
  EXPECT_EQ(*io::loadUsers(d), names);
  EXPECT_EQ(io::loadUserCard(d, "Сидоров")->name, "И.И. Иванов");
  EXPECT_FALSE(fs::exists(d / "Kvoc" / "Иванов"));
  // Deleting removes both the list entry and its file, and the saved list matches the one in
  // memory.
  ASSERT_EQ(io::deleteUser(d, names, 0), "");
  EXPECT_EQ(names, (std::vector<std::string>{"Петров"}));
  EXPECT_EQ(*io::loadUsers(d), names);
  EXPECT_FALSE(fs::exists(d / "Kvoc" / "Сидоров"));
  EXPECT_EQ(io::defaultUserAfterDelete(0, 0), -1);
  EXPECT_EQ(io::defaultUserAfterDelete(2, 0), 1);
  EXPECT_EQ(io::defaultUserAfterDelete(0, 1), 0);
}

TEST(Snapshot, TakesAClearingBackExactly) {
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  m.ClearInputs();
  form::Form& f = m.form();
  f.userSetIndex("TipPer", 2);
  f.userSetText("NameIzmTrub", "Узел 1");
  f.userSetText("Tstr", "15,5");
  f.userSetCell("sostav", 1, 1, "90");
  // The written file with an empty kept line is the baseline that the restore must reproduce byte
  // for byte.
  const std::string before = io::writeDu(f, "");
  const form::Snapshot s = form::takeSnapshot(f);
  m.ClearInputs();
  // The clearing has to change the written file, or a matching restore would prove nothing.
  ASSERT_NE(io::writeDu(f, ""), before);
  form::restoreSnapshot(f, s);
  EXPECT_EQ(io::writeDu(f, ""), before);
  for (const auto& c : f.controls()) {
    // The snapshot keeps controls in the form's order, so the pointer difference from the first
    // control is the index of the saved copy.
    const form::Control& was = s.controls[static_cast<std::size_t>(&c - &f.controls().front())];
    // Beyond the saved file, visibility, enablement and captions must come back too, because these
    // are not written by writeDu.
    EXPECT_EQ(c->visible, was.visible) << c->name();
    EXPECT_EQ(c->enabled, was.enabled) << c->name();
    EXPECT_EQ(c->caption, was.caption) << c->name();
  }
}

TEST(Summary, TheFigureTheVerdictsAndTheInputErrors) {
  // The strip reads the published result alone: the switches and verdicts the pass filled in.
  calc::PassResult r;
  // A result that no pass has filled gives the Empty state.
  EXPECT_EQ(window::summaryOf(r, ',').state, window::Summary::State::Empty);
  calc::PassWork work;
  work.messages.raise(1);
  work.messages.raise(56);
  work.messages.raise(calc::msg::kDecreeNotMet);
  // Three messages are raised but only two block, 1 and 56, so the decree verdict is not an input
  // error; firstBlocking is the lowest of them.
  calc::fillResult(r, work, 1);
  EXPECT_EQ(r.blocking, 2);
  EXPECT_EQ(r.firstBlocking, 1);
  window::Summary s = window::summaryOf(r, ',');
  EXPECT_EQ(s.state, window::Summary::State::Blocked);
  // rfind at position 0 checks that the text begins with the input-error count.
  EXPECT_EQ(s.text.rfind("Ошибки ввода: 2", 0), 0u) << s.text;

  // With the flags cleared, one result line and the level switch on, the result shows only
  // results.
  work.messages.clearFlags();
  work.results = {calc::resultLine("строка ", "1", " %")};
  work.pv.V = 1000;
  work.totals.dVc = 0.8637;
  work.setup.switches.level = true;
  calc::fillResult(r, work, 2);
  EXPECT_EQ(r.shown(), calc::Shown::Results);
  for (char sep : {',', '.'}) {
    s = window::summaryOf(r, sep);
    EXPECT_EQ(s.state, window::Summary::State::Met);
    // dVc of 0.8637 is shown to three digits as ±0,864 % or ±0.864 %, with the separator the strip
    // was asked for.
    EXPECT_NE(s.text.find(std::string("±0") + sep + "864 %"), std::string::npos) << s.text;
    EXPECT_NE(s.text.find("уровень точности Б"), std::string::npos) << s.text;  // 0,86 ≤ 1,0
  }
  work.setup.switches.norma = true;
  work.setup.switches.decree = true;
  work.messages.raise(calc::msg::kDecreeNotMet);
  // With the norm and decree switches on and the decree not met, both parts are shown, nothing
  // blocks, and the strip reports NotMet.
  calc::fillResult(r, work, 3);
  EXPECT_EQ(r.shown(), calc::Shown::Both);
  EXPECT_EQ(r.blocking, 0);
  EXPECT_FALSE(r.verdicts.decreeMet);
  s = window::summaryOf(r, ',');
  EXPECT_EQ(s.state, window::Summary::State::NotMet);
  EXPECT_NE(s.text.find("ПП РФ № 1847: не соблюдаются"), std::string::npos) << s.text;

  // A message that names a field leads to that field; 221 with no field leads to GroupBox1, and
  // 210 leads nowhere.
  EXPECT_EQ(window::messageTarget({1, "", "Tstr"}), "Tstr");
  EXPECT_EQ(window::messageTarget({221, "", ""}), "GroupBox1");
  EXPECT_EQ(window::messageTarget({210, "", ""}), "");
}

// The message of an unreadable field names that field, so that the window can lead to it.
TEST(Summary, AMessageKnowsTheFieldThatRaisedIt) {
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  m.ClearInputs();
  // Text that is not a number in Tstr must raise message 1 as the first message of the pass,
  // carrying the field's name.
  m.form().userSetText("Tstr", "abc");
  m.recalc().TimerProvTimer();
  const calc::PassResult& r = *m.recalc().result();
  ASSERT_TRUE(r.raised(1));
  EXPECT_EQ(r.messages.front().n, 1);
  EXPECT_EQ(r.messages.front().field, "Tstr");
}
