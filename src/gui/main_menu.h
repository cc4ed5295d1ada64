#pragma once
// The main menu of the window: "Исходные данные", "Отчет", "Настройка программы" and
// "О программе", each item named after its control, with its shortcut. Which items are
// enabled is decided by window::menuState.
#include <QObject>

#include "window/menu.h"

class QAction;
class QMainWindow;
class QMenu;
class QShortcut;

namespace tarikon::gui {

class MainMenu : public QObject {
  Q_OBJECT
 public:
  explicit MainMenu(QMainWindow* window);

  void apply(const window::MenuState& s);
  // Whether "Печать" may run: a hidden action counts as disabled for the toolkit, so the
  // item's enable rule is kept here.
  bool printEnabled() const { return printEnabled_; }

  QAction* N3 = nullptr;    // "Сохранить"
  QAction* N4 = nullptr;    // "Загрузить"
  QAction* N7 = nullptr;    // "Очистить окна ввода"
  QMenu* N1 = nullptr;      // "Отчет"
  QAction* N2_ = nullptr;   // "Просмотр"
  QAction* N9 = nullptr;    // "Печать" (hidden; its shortcut Ctrl+P still works)
  QShortcut* N9Shortcut = nullptr;
  QAction* N11 = nullptr;   // "Инспектор отчетов" (hidden)
  QAction* McAction = nullptr;  // "Проверка методом Монте-Карло…"
  QAction* N8 = nullptr;    // "Настройка программы"
  QAction* ByProgramMenu = nullptr;  // "О программе"

 signals:
  void saveRequested();
  void loadRequested();
  void clearRequested();
  void previewRequested();
  void printRequested();
  void monteCarloRequested();
  void settingsRequested();
  void aboutRequested();

 private:
  bool printEnabled_ = false;
};

}  // namespace tarikon::gui
