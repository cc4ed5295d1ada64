/*
 * Drives the main window's start and close against the data directory, the settings file and the
 * last-entered data file. createMainWindow makes sure the data directory exists, or only looks in
 * check mode. showMainWindow then reads the settings, sets fixed start values, looks for the
 * report templates, and either loads the last data or clears the inputs, collecting every message
 * for the user in one report. Before closeMainWindow writes the data and settings back at closing,
 * keepDamagedLastData renames or copies damaged last data aside.
 */
#include "io/startup.h"

#include <sys/stat.h>

#include <cstdio>

#include "calc/main_form.h"
#include "text/quote.h"

namespace tarikon::io {

bool createMainWindow(const StartUp& s) {
  std::error_code ec;
  // In check mode nothing is created: the result only says whether the directory is already there,
  // and a filesystem error counts as absent.
  if (s.checkOnly) return std::filesystem::is_directory(s.startDir / kDataDirName, ec);
  return ensureDataDir(s.startDir);
}

std::string keepDamagedLastData(const std::filesystem::path& startDir, bool* kept) {
  if (kept) *kept = false;
  const std::filesystem::path file = resolve(startDir, kLastDataFile);
  const std::string bad = std::string(kLastDataFile) + ".bad";
  const std::string lost = "; при закрытии программы он будет перезаписан.";
  struct stat st {};
  // lstat looks at the name itself, so a link is seen here as a link; a missing file leaves
  // nothing to keep and gives no message.
  if (::lstat(file.c_str(), &st) != 0) return "";
  if (S_ISLNK(st.st_mode)) {
    // The closing write replaces the file the link names: that file is copied as it is now.
    struct stat target {};
    // stat follows the link: a dangling link, or one naming anything but a regular file, gets no
    // copy and no message.
    if (::stat(file.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return "";
    std::string bytes;
    const FileRead r = readRegularFile(file, bytes);
    if (r.code != 0)
      return "Файл " + text::guillemets(kLastDataFile) + " (ссылка) не удалось скопировать в " +
             text::guillemets(bad) + ": " + r.reason + lost;
    const SaveOutcome o = writeFileAtomic(resolve(startDir, bad), bytes);
    if (o.status != SaveStatus::Saved)
      return "Файл " + text::guillemets(kLastDataFile) + " (ссылка) не удалось скопировать в " +
             text::guillemets(bad) + ": " + o.reason + lost;
    if (kept) *kept = true;
    return "Файл, на который ссылается " + text::guillemets(kLastDataFile) + ", сохранен как " +
           text::guillemets(bad) + ".";
  }
  // Only a regular file is ever replaced by the closing write; anything else stays untouched.
  if (!S_ISREG(st.st_mode)) return "";
  // A failed rename still returns a sentence but leaves `kept` false, so the caller records no
  // .bad name.
  if (std::rename(file.c_str(), resolve(startDir, bad).c_str()) != 0)
    return "Файл " + text::guillemets(kLastDataFile) + " не удалось переименовать в " + text::guillemets(bad) + lost;
  if (kept) *kept = true;
  return "Файл " + text::guillemets(kLastDataFile) + " сохранен как " + text::guillemets(bad) + ".";
}

StartUpReport showMainWindow(calc::MainForm& m, const StartUp& s, const Settings& before) {
  StartUpReport r;
  form::Form& f = m.form();
  calc::Recalc& rc = m.recalc();
  r.dataDir = createMainWindow(s);
  // Asked after createMainWindow, so it sees the directory as that step left it.
  r.dataDirProblem = dataDirProblem(s.startDir, !s.checkOnly);
  if (!r.dataDirProblem.empty())
    r.messages.push_back("Данные и настройки не будут сохранены: " + r.dataDirProblem + ".");
  rc.modified = false;
  r.settings = loadSettings(s.startDir, before);
  if (!r.settings.readError.empty()) r.messages.push_back(r.settings.readError + "; настройки взяты по умолчанию.");
  if (!r.settings.problem.empty())
    r.messages.push_back("Файл настроек " + std::string(kSettingsFile) + " поврежден (" + r.settings.problem +
                         "); остальные настройки взяты по умолчанию.");
  // Each out-of-range setting gets its own line under one message, not a message apiece.
  if (!r.settings.outOfRange.empty()) {
    std::string said = "Файл настроек " + std::string(kSettingsFile) + ": недопустимые значения взяты по умолчанию:";
    for (const std::string& o : r.settings.outOfRange) said += "\n" + o;
    r.messages.push_back(said);
  }
  f.setIndex("Raschet", 0);
  r.templates = findReportTemplates(s.templateFolders);
  // Klass "Б" at every start; the accuracy checks off.
  f.setIndex("Klass", 1);
  f.setChecked("pr_Norma", false);
  f.setChecked("pr_Uroven", false);
  f.runHandlers("pr_Norma");
  f.setText("TpredEd", "°C");

  // blocked() is true when findReportTemplates found no folder; the data are still read so the
  // inputs show them, but rc.ready is cleared and the timer is not restarted.
  if (r.blocked()) {
    // Nothing is calculated for the rest of the run: the inputs are read without a pass.
    std::string bytes;
    const FileRead file = readRegularFile(resolve(s.startDir, kLastDataFile), bytes);
    r.load.status = loadStatusOf(file);
    r.load.reason = file.reason;
    if (r.load.loaded()) {
      r.load.read = readDu(f, bytes, shrankNote(file, bytes.size()));
      if (r.load.read.wrongFormat) r.load.status = LoadStatus::WrongFormat;
      if (r.load.read.kept) m.keptLine = *r.load.read.kept;
    }
    rc.ready = false;
    r.messages.push_back(kNoTemplates);
  } else {
    r.load = LoadInputData(m, s.startDir, kLastDataFile);
    // Only a missing or unreadable file clears the inputs; other statuses leave them as
    // LoadInputData set them.
    if (r.load.status == LoadStatus::NotFound || r.load.status == LoadStatus::Unreadable) {
      m.ClearInputs();
      r.cleared = true;
    }
  }
  // The last-entered data are never lost silently: what could not be read whole is said, and
  // kept aside before the closing write replaces it.
  std::string damage;
  if (r.load.status == LoadStatus::Unreadable) {
    damage = loadFailureMessage(kLastDataFile, r.load) + "; окна ввода очищены.";
  } else if (r.load.status == LoadStatus::WrongFormat) {
    // The format message goes to the front of the messages instead of into damage, so it is shown
    // first; the file is still kept aside below.
    r.messages.insert(r.messages.begin(), loadFailureMessage(kLastDataFile, r.load, true));
  } else if (r.load.loaded() && !r.load.read.problems.empty()) {
    damage = "Файл " + text::guillemets(kLastDataFile) + " прочитан не полностью:";
    const auto& problems = r.load.read.problems;
    // At most 20 problems are listed: with 25, the first 20 are shown, followed by a count of the
    // 5 others.
    constexpr std::size_t kShown = 20;
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) damage += "\n" + problems[i];
    if (problems.size() > kShown) damage += "\n… и еще " + std::to_string(problems.size() - kShown);
  }
  // A missing file is never damage: NotFound produces no message, so nothing is moved.
  r.lastDataDamaged = !damage.empty() || r.load.status == LoadStatus::WrongFormat;
  // In check mode no file is moved or copied, but the damage message is still reported.
  if (r.lastDataDamaged && !s.checkOnly) {
    bool kept = false;
    if (std::string said = keepDamagedLastData(s.startDir, &kept); !said.empty())
      damage += (damage.empty() ? "" : "\n") + said;
    if (kept) r.keptAside = std::string(kLastDataFile) + ".bad";
  }
  if (!damage.empty()) r.messages.push_back(damage);
  // TipPogrChange: the page of the error table takes its caption, the timer restarts.
  f.setCaptionOf("TabSheet11", 0);
  // The timer restarts only when templates were found, matching rc.ready staying false when
  // blocked.
  if (!r.blocked()) rc.restartTimer();
  f.setText("Tpred2Ed", "\xC2\xB0\xD0\xA1");
  f.setText("TpredEd", "\xC2\xB0\xD0\xA1");
  return r;
}

std::vector<std::string> closeMainWindow(const calc::MainForm& m, const StartUp& s, const Settings& settings) {
  std::vector<std::string> errors;
  // The settings are saved even when the data write fails, and both reasons are collected, each
  // prefixed with its file name.
  const SaveOutcome o = SaveInputData(m, s.startDir, kLastDataFile);
  if (o.status != SaveStatus::Saved) errors.push_back(std::string(kLastDataFile) + ": " + o.reason);
  if (std::string e = saveSettings(s.startDir, settings); !e.empty())
    errors.push_back(std::string(kSettingsFile) + ": " + e);
  return errors;
}

}  // namespace tarikon::io
