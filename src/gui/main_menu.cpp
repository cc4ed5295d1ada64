/*
 * Builds the menu bar of a QMainWindow, names each action after its control and turns triggered
 * actions into this class's signals, to which the window connects. apply sets what is enabled from
 * a window::MenuState. The print rule is kept in printEnabled_ because its action is hidden. Two
 * window-level shortcuts stand in where an action cannot take a key: Ctrl+P for the hidden
 * "Печать", and Ctrl+W while "Просмотр" is disabled, which emits reportRefused. The recent-file
 * and example submenus are rebuilt on each call that sets them.
 */
#include "gui/main_menu.h"

#include "window/document.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace tarikon::gui {

namespace {

// Without a key no shortcut is set. The object name lets the action be found by its control's
// name.
QAction* item(QMenu* menu, const char* name, const QString& text, const QKeySequence& key = {}) {
  QAction* a = menu->addAction(text);
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  return a;
}

}  // namespace

MainMenu::MainMenu(QMainWindow* window) : QObject(window) {
  // The MainMenu object and the bar both carry the name "MainMenu1".
  setObjectName("MainMenu1");
  QMenuBar* bar = window->menuBar();
  bar->setObjectName("MainMenu1");

  QMenu* data = bar->addMenu("Исходные данные");
  data->setObjectName("IshodnyeDannye");
  N3 = item(data, "N3", "Сохранить", QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAs = item(data, "SaveAs", "Сохранить как…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  N4 = item(data, "N4", "Загрузить", QKeySequence(Qt::CTRL | Qt::Key_O));
  ProverkaPapki = item(data, "ProverkaPapki", "Проверить папку…");
  SravnitSFailom = item(data, "SravnitSFailom", "Сравнить с файлом…");
  Recent = data->addMenu("Последние файлы");
  Recent->setObjectName("Recent");
  // Both submenus stay disabled until setRecentFiles or setExamples gives them items and loading
  // is allowed.
  Recent->setEnabled(false);
  Examples = data->addMenu("Открыть пример");
  Examples->setObjectName("Examples");
  Examples->setEnabled(false);
  data->addSeparator();
  N7 = item(data, "N7", "Очистить окна ввода", QKeySequence(Qt::CTRL | Qt::Key_B));

  Pravka = bar->addMenu("Правка");
  Pravka->setObjectName("Pravka");
  Otmenit = item(Pravka, "Otmenit", "Отменить", QKeySequence(Qt::CTRL | Qt::Key_Z));
  Povtorit = item(Pravka, "Povtorit", "Повторить");
  // Redo answers two keys, which replace any shortcut set before.
  Povtorit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // Empty names start "Отменить" and "Повторить" disabled, with their bare captions.
  setUndoRedo({}, {});
  connect(Otmenit, &QAction::triggered, this, &MainMenu::undoRequested);
  connect(Povtorit, &QAction::triggered, this, &MainMenu::redoRequested);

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

  Analiz = bar->addMenu("Анализ");
  Analiz->setObjectName("Analiz");
  ArhivVychislitelya = item(Analiz, "ArhivVychislitelya", "Архив вычислителя…");
  connect(ArhivVychislitelya, &QAction::triggered, this, &MainMenu::archiveRequested);

  // "Настройка программы" and "О программе" are bar actions, not menus, so a click on the bar runs
  // them directly.
  N8 = bar->addAction("Настройка программы");
  N8->setObjectName("N8");
  Spravka = bar->addMenu("Справка");
  Spravka->setObjectName("Spravka");
  // F1 itself belongs to the window: on a field it opens the field's help.
  Rukovodstvo = item(Spravka, "Rukovodstvo", "Руководство\tF1");
  connect(Rukovodstvo, &QAction::triggered, this, &MainMenu::guideRequested);
  ByProgramMenu = bar->addAction("О программе");
  ByProgramMenu->setObjectName("ByProgramMenu");

  // Ctrl+P prints whenever "Печать" is enabled.
  N9Shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), window);
  N9Shortcut->setObjectName("N9Shortcut");
  // The shortcut stays enabled and decides on each press: print when allowed, otherwise
  // reportRefused explains why.
  connect(N9Shortcut, &QShortcut::activated, this, [this] {
    if (printEnabled_) emit printRequested();
    else emit reportRefused();
  });
  // A disabled action takes no shortcut: while "Просмотр" is disabled its key says why.
  N2Shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), window);
  N2Shortcut->setObjectName("N2Shortcut");
  // This always refuses. apply enables it only while "Просмотр" is disabled, so it never shares
  // Ctrl+W with an enabled action, which would make the key ambiguous.
  connect(N2Shortcut, &QShortcut::activated, this, &MainMenu::reportRefused);

  connect(N3, &QAction::triggered, this, &MainMenu::saveRequested);
  connect(SaveAs, &QAction::triggered, this, &MainMenu::saveAsRequested);
  connect(N4, &QAction::triggered, this, &MainMenu::loadRequested);
  connect(ProverkaPapki, &QAction::triggered, this, &MainMenu::checkFolderRequested);
  connect(SravnitSFailom, &QAction::triggered, this, &MainMenu::compareFileRequested);
  connect(N7, &QAction::triggered, this, &MainMenu::clearRequested);
  connect(N2_, &QAction::triggered, this, &MainMenu::previewRequested);
  // The hidden action checks the same flag as Ctrl+P before printing.
  connect(N9, &QAction::triggered, this, [this] {
    if (printEnabled_) emit printRequested();
  });
  connect(N8, &QAction::triggered, this, &MainMenu::settingsRequested);
  connect(ByProgramMenu, &QAction::triggered, this, &MainMenu::aboutRequested);
}

void MainMenu::setRecentFiles(const QStringList& files) {
  Recent->clear();
  // Items are numbered from 1: the second file is named "Recent2" and gets recentItemText(2, …).
  for (int i = 0; i < files.size(); ++i) {
    QAction* a = Recent->addAction(QString::fromStdString(
        window::recentItemText(static_cast<std::size_t>(i) + 1, files[i].toStdString())));
    a->setObjectName(QString("Recent%1").arg(i + 1));
    // A copy of the path is captured by value, so each action keeps its own file after the list
    // passed in is gone.
    const QString file = files[i];
    connect(a, &QAction::triggered, this, [this, file] { emit openRequested(file); });
  }
  // The submenu also follows "Загрузить", so opening a file is not offered while loading is
  // disabled.
  Recent->setEnabled(!files.isEmpty() && N4->isEnabled());
}

void MainMenu::setExamples(const QList<QPair<QString, QString>>& examples) {
  Examples->clear();
  for (const auto& [caption, file] : examples) {
    QAction* a = Examples->addAction(caption);
    // Example actions get no object name, unlike the recent files.
    connect(a, &QAction::triggered, this, [this, file] { emit openRequested(file); });
  }
  Examples->setEnabled(!examples.isEmpty() && N4->isEnabled());
}

void MainMenu::setUndoRedo(const QString& undo, const QString& redo) {
  // A step name is appended to the verb, for example "Отменить очистку окон ввода". An empty name
  // means there is nothing to take back, so the item is disabled.
  Otmenit->setText(undo.isEmpty() ? QString("Отменить") : "Отменить " + undo);
  Otmenit->setEnabled(!undo.isEmpty());
  Povtorit->setText(redo.isEmpty() ? QString("Повторить") : "Повторить " + redo);
  Povtorit->setEnabled(!redo.isEmpty());
}

void MainMenu::apply(const window::MenuState& s) {
  N3->setEnabled(s.save);
  SaveAs->setEnabled(s.save);
  // The submenus are checked against s.load itself, not N4, so setting N4 afterwards does not
  // change the outcome.
  Recent->setEnabled(s.load && !Recent->isEmpty());
  Examples->setEnabled(s.load && !Examples->isEmpty());
  N4->setEnabled(s.load);
  ProverkaPapki->setEnabled(s.checkFolder);
  SravnitSFailom->setEnabled(s.compareFile);
  ArhivVychislitelya->setEnabled(s.archive);
  N7->setEnabled(s.clear);
  N1->setEnabled(s.reportMenu);
  // The menu and the bar action that opens it are both switched.
  N1->menuAction()->setEnabled(s.reportMenu);
  // A disabled menu does not pass shortcuts on to its items.
  N2_->setEnabled(s.preview && s.reportMenu);
  N2Shortcut->setEnabled(!N2_->isEnabled());
  // Ctrl+P's handler reads this flag, so printing is refused while the report menu is off, even
  // though N9Shortcut stays enabled.
  printEnabled_ = s.print && s.reportMenu;
  N9->setEnabled(printEnabled_);
  N8->setEnabled(s.settings);
  ByProgramMenu->setEnabled(s.about);
}

}  // namespace tarikon::gui
