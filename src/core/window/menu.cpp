#include "window/menu.h"

namespace tarikon::window {

MenuState menuState(const calc::PassResult& latest, bool tableRunning, const MenuFeatures& features) {
  MenuState s;
  s.save = s.load = features.files;
  s.checkFolder = features.checkFolder;
  s.settings = features.settings;
  s.reportMenu = !tableRunning;
  s.preview = s.print = features.report && latest.reportEnabled;
  return s;
}

}  // namespace tarikon::window
