#pragma once
// The main menu: which items are enabled, as a function of the latest pass and of what the
// program can do at the moment.
#include <string>

#include "calc/result.h"

namespace tarikon::window {

// The actions that are wired in: a menu item whose action is missing stays disabled, so
// that no enabled item does nothing.
struct MenuFeatures {
  bool files = false;     // "Сохранить", "Загрузить"
  bool checkFolder = false;  // "Проверить папку…"
  bool compareFile = false;  // "Сравнить с файлом…"
  bool archive = false;      // "Анализ" → "Архив вычислителя…"
  bool report = false;    // "Просмотр", "Печать"
  bool settings = false;  // "Настройка программы"
};

struct MenuState {
  bool save = false;        // N3
  bool load = false;        // N4
  bool checkFolder = false; // ProverkaPapki
  bool compareFile = false; // SravnitSFailom
  bool archive = false;     // ArhivVychislitelya
  bool clear = true;        // N7
  bool reportMenu = true;   // N1, the whole "Отчет" menu
  bool preview = false;     // N2_
  bool print = false;       // N9
  bool settings = false;    // N8
  bool about = true;        // "О программе"
};

// tableRunning: the control-point table is being computed (the whole "Отчет" menu is
// disabled meanwhile). Preview and print follow the report rule of the latest pass.
MenuState menuState(const calc::PassResult& latest, bool tableRunning, const MenuFeatures& features);

// Why "Просмотр" and "Печать" are unavailable, for the status strip when their keys are
// pressed (Ctrl+W, Ctrl+P); "" when they are available.
std::string reportUnavailableReason(const calc::PassResult& latest, bool tableRunning, const MenuFeatures& features);

}  // namespace tarikon::window
