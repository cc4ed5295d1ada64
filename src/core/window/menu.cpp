/*
 * Derives the enabled menu items from the wired-in features and the latest pass, and gives the
 * reason the report items are off.
 */
#include "window/menu.h"

namespace tarikon::window {

MenuState menuState(const calc::PassResult& latest, bool tableRunning, const MenuFeatures& features) {
  MenuState s;
  s.save = s.load = features.files;
  s.checkFolder = features.checkFolder;
  s.compareFile = features.compareFile;
  s.archive = features.archive;
  s.settings = features.settings;
  s.reportMenu = !tableRunning;
  // Preview and print need both the report action and the latest pass's reportEnabled.
  s.preview = s.print = features.report && latest.reportEnabled;
  return s;
}

std::string reportUnavailableReason(const calc::PassResult& latest, bool tableRunning, const MenuFeatures& features) {
  // The checks run in order and the first that applies wins: a pass of 0 with no internal error
  // reads as "расчет еще не выполнен".
  if (tableRunning) return "Отчет недоступен: идет расчет контрольных точек";
  if (!features.report) return "Отчет недоступен в этом окне";
  if (latest.reportEnabled) return "";
  if (!latest.internalError.empty()) return "Отчет недоступен: расчет завершился ошибкой программы";
  if (latest.pass == 0) return "Отчет недоступен: расчет еще не выполнен";
  if (latest.firstBlocking > 0)
    return "Отчет недоступен, пока исходные данные содержат ошибки: см. сообщение [" +
           std::to_string(latest.firstBlocking) + "]";
  // Used when no known reason applies.
  return "Отчет недоступен";
}

}  // namespace tarikon::window
