#pragma once
// The main menu of the window: "Исходные данные", "Отчет", "Настройка программы" and
// "О программе", each item named after its control, with its shortcut. Which items are
// enabled is decided by window::menuState.
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>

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
  // The recent files, newest first (the submenu is disabled while the list is empty).
  void setRecentFiles(const QStringList& files);
  // The bundled examples: caption and file.
  void setExamples(const QList<QPair<QString, QString>>& examples);
  // "Отменить …" and "Повторить …" with the names of the steps ("" when there is none).
  void setUndoRedo(const QString& undo, const QString& redo);
  // Whether "Печать" may run: a hidden action counts as disabled for the toolkit, so the
  // item's enable rule is kept here.
  bool printEnabled() const { return printEnabled_; }

  QAction* N3 = nullptr;    // "Сохранить"
  QAction* SaveAs = nullptr;  // "Сохранить как…"
  QAction* N4 = nullptr;    // "Загрузить"
  QAction* ProverkaPapki = nullptr;  // "Проверить папку…"
  QAction* SravnitSFailom = nullptr; // "Сравнить с файлом…"
  QMenu* Recent = nullptr;    // "Последние файлы"
  QMenu* Examples = nullptr;  // "Открыть пример"
  QAction* N7 = nullptr;    // "Очистить окна ввода"
  QMenu* Pravka = nullptr;       // "Правка"
  QAction* Otmenit = nullptr;    // "Отменить <что>" (Ctrl+Z)
  QAction* Povtorit = nullptr;   // "Повторить <что>" (Ctrl+Y, Ctrl+Shift+Z)
  QMenu* N1 = nullptr;      // "Отчет"
  QAction* N2_ = nullptr;   // "Просмотр"
  QAction* N9 = nullptr;    // "Печать" (hidden; its shortcut Ctrl+P still works)
  QShortcut* N9Shortcut = nullptr;
  QShortcut* N2Shortcut = nullptr;  // Ctrl+W while "Просмотр" is disabled: says why
  QAction* N11 = nullptr;   // "Инспектор отчетов" (hidden)
  QAction* McAction = nullptr;  // "Проверка методом Монте-Карло…"
  QMenu* Analiz = nullptr;      // "Анализ"
  QAction* ArhivVychislitelya = nullptr;  // "Архив вычислителя…"
  QAction* N8 = nullptr;    // "Настройка программы"
  QMenu* Spravka = nullptr;       // "Справка"
  QAction* Rukovodstvo = nullptr; // "Руководство" (F1 where no field has the focus)
  QAction* ByProgramMenu = nullptr;  // "О программе"

 signals:
  void saveRequested();
  void saveAsRequested();
  void openRequested(const QString& file);  // a recent file or an example
  void undoRequested();
  void redoRequested();
  void loadRequested();
  void checkFolderRequested();
  void compareFileRequested();
  void clearRequested();
  void previewRequested();
  void printRequested();
  void reportRefused();  // Ctrl+W or Ctrl+P while the report is unavailable
  void monteCarloRequested();
  void archiveRequested();
  void settingsRequested();
  void aboutRequested();
  void guideRequested();

 private:
  bool printEnabled_ = false;
};

}  // namespace tarikon::gui
