#include "io/startup.h"

#include "calc/main_form.h"

namespace tarikon::io {

bool createMainWindow(const StartUp& s) { return ensureDataDir(s.startDir); }

StartUpReport showMainWindow(calc::MainForm& m, const StartUp& s, const Settings& before) {
  StartUpReport r;
  form::Form& f = m.form();
  calc::Recalc& rc = m.recalc();
  r.dataDir = ensureDataDir(s.startDir);
  rc.modified = false;
  r.settings = loadSettings(s.startDir, before);
  if (!r.settings.problem.empty())
    r.messages.push_back("Файл настроек " + std::string(kSettingsFile) + " поврежден (" + r.settings.problem +
                         "); остальные настройки взяты по умолчанию.");
  f.setIndex("Raschet", 0);
  r.templates = findReportTemplates(s.templateFolders);
  // Klass "Б" at every start; the accuracy checks off.
  f.setIndex("Klass", 1);
  f.setChecked("pr_Norma", false);
  f.setChecked("pr_Uroven", false);
  f.runHandlers("pr_Norma");
  f.setText("TpredEd", "°C");

  if (r.blocked()) {
    // Nothing is calculated for the rest of the run: the inputs are read without a pass.
    std::string bytes;
    r.load.code = readWholeFile(resolve(s.startDir, kLastDataFile), bytes, &r.load.reason);
    if (r.load.code == 0) {
      r.load.read = readDu(f, bytes);
      if (r.load.read.kept) m.keptLine = *r.load.read.kept;
    }
    rc.ready = false;
    r.messages.push_back(kNoTemplates);
  } else {
    r.load = LoadInputData(m, s.startDir, kLastDataFile);
    if (r.load.code != 0) {
      m.ClearInputs();
      r.cleared = true;
    }
  }
  if (r.load.code == 0 && r.load.read.wrongFormat) r.messages.insert(r.messages.begin(), kWrongFormat);
  // TipPogrChange: the page of the error table takes its caption, the timer restarts.
  f.setCaptionOf("TabSheet11", 0);
  if (!r.blocked()) rc.restartTimer();
  f.setText("Tpred2Ed", "\xC2\xB0\xD0\xA1");
  f.setText("TpredEd", "\xC2\xB0\xD0\xA1");
  return r;
}

std::string unreadFileMessage(const std::string& file, const LoadOutcome& o) {
  if (o.code == 1) return "Файл не найден: " + file;
  return "Не удалось прочитать файл " + file + (o.reason.empty() ? "" : ": " + o.reason);
}

std::vector<std::string> closeMainWindow(const calc::MainForm& m, const StartUp& s, const Settings& settings) {
  std::vector<std::string> errors;
  const SaveOutcome o = SaveInputData(m, s.startDir, kLastDataFile);
  if (o.status != SaveStatus::Saved) errors.push_back(std::string(kLastDataFile) + ": " + o.reason);
  if (std::string e = saveSettings(s.startDir, settings); !e.empty())
    errors.push_back(std::string(kSettingsFile) + ": " + e);
  return errors;
}

}  // namespace tarikon::io
