#include "gui/main_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace tarikon::gui {

namespace {

QAction* item(QMenu* menu, const char* name, const QString& text, const QKeySequence& key = {}) {
  QAction* a = menu->addAction(text);
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  return a;
}

}  // namespace

MainMenu::MainMenu(QMainWindow* window) : QObject(window) {
  setObjectName("MainMenu1");
  QMenuBar* bar = window->menuBar();
  bar->setObjectName("MainMenu1");

  QMenu* data = bar->addMenu("Исходные данные");
  data->setObjectName("IshodnyeDannye");
  N3 = item(data, "N3", "Сохранить", QKeySequence(Qt::CTRL | Qt::Key_S));
  N4 = item(data, "N4", "Загрузить", QKeySequence(Qt::CTRL | Qt::Key_O));
  data->addSeparator();
  N7 = item(data, "N7", "Очистить окна ввода", QKeySequence(Qt::CTRL | Qt::Key_B));

  N1 = bar->addMenu("Отчет");
  N1->setObjectName("N1");
  N1->menuAction()->setObjectName("N1Action");
  N2_ = item(N1, "N2_", "Просмотр", QKeySequence(Qt::CTRL | Qt::Key_W));
  // "Печать" is hidden; its shortcut Ctrl+P belongs to the window (below), since a hidden
  // action takes no shortcuts.
  N9 = item(N1, "N9", "Печать");
  N9->setVisible(false);
  N1->addSeparator()->setVisible(false);
  N11 = item(N1, "N11", "Инспектор отчетов");
  N11->setVisible(false);
  N1->addSeparator();
  McAction = item(N1, "McAction", "Проверка методом Монте-Карло…");
  connect(McAction, &QAction::triggered, this, &MainMenu::monteCarloRequested);

  N8 = bar->addAction("Настройка программы");
  N8->setObjectName("N8");
  ByProgramMenu = bar->addAction("О программе");
  ByProgramMenu->setObjectName("ByProgramMenu");

  // Ctrl+P prints whenever "Печать" is enabled.
  N9Shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), window);
  N9Shortcut->setObjectName("N9Shortcut");
  connect(N9Shortcut, &QShortcut::activated, this, [this] {
    if (printEnabled_) emit printRequested();
  });

  connect(N3, &QAction::triggered, this, &MainMenu::saveRequested);
  connect(N4, &QAction::triggered, this, &MainMenu::loadRequested);
  connect(N7, &QAction::triggered, this, &MainMenu::clearRequested);
  connect(N2_, &QAction::triggered, this, &MainMenu::previewRequested);
  connect(N9, &QAction::triggered, this, [this] {
    if (printEnabled_) emit printRequested();
  });
  connect(N8, &QAction::triggered, this, &MainMenu::settingsRequested);
  connect(ByProgramMenu, &QAction::triggered, this, &MainMenu::aboutRequested);
}

void MainMenu::apply(const window::MenuState& s) {
  N3->setEnabled(s.save);
  N4->setEnabled(s.load);
  N7->setEnabled(s.clear);
  N1->setEnabled(s.reportMenu);
  N1->menuAction()->setEnabled(s.reportMenu);
  // A disabled menu does not pass shortcuts on to its items.
  N2_->setEnabled(s.preview && s.reportMenu);
  printEnabled_ = s.print && s.reportMenu;
  N9->setEnabled(printEnabled_);
  N8->setEnabled(s.settings);
  ByProgramMenu->setEnabled(s.about);
}

}  // namespace tarikon::gui
