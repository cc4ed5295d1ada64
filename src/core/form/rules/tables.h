#pragma once
// The rule tables, one per group of pages; rulesRegistry() (form/rules.cpp) puts them in the
// order of the replay.
//
// How the tables meet:
// - A rule whose condition reads an input lists that input among its triggers, whatever page
//   the input is on (InitMainPages, for instance, is triggered by pIK5 and pIK8).
// - A rule that sets the value of another input lets that input's rules follow by running its
//   handlers (Form::runHandlers), not while loading: the replay runs every rule itself. A rule
//   run that way for another input's sake makes no value resets of its own user event.
// - On a shared trigger and in the replay the main pages come first, then the instrument pages:
//   the arrangement of the device page (InitIBK) and the condition of PanelIK read what the
//   main pages decide (the tabs, PanelIKTP, rrabIKpanel, rstIkpanel).
#include <vector>

#include "form/rules.h"

namespace tarikon::form {

const std::vector<Rule>& mainPageRules();  // rules/main_pages.cpp

// Handlers of the main pages that rules of other pages also call.
//
// InitMainPages: the whole view state the main pages decide (the method table with the tabs of
// the instrument pages, the kind of pressure with its captions and message words, the
// condition-constant modes, the gas parameters, the switches, the ambient temperatures, the
// unit list of the flow points), from the current values, without changing any value. It is
// what "the method rules" are for the arrangement of the device page.
void InitMainPages(Form& f);
// TipPerClick: the actions on the mode drop-downs of a change of the conversion method, medium
// or compressibility method, then InitMainPages.
void TipPerClick(Form& f);
void pr_PbarChange(Form& f);
void Tip_rstChange(Form& f);
void pr_NormaChange(Form& f);
void pr_U1Change(Form& f);
void RaschetChange(Form& f);
void pr_VClick(Form& f);
void TipPogrMetanClick(Form& f);
void QTipChange(Form& f);
void Qtip1Change(Form& f);
void KTtipChange(Form& f);
void QpredMaxEdChange(Form& f);
void PizbEdChange(Form& f);
void PbarEdChange(Form& f);
// Run when the window is first shown: the caption of the page "Расчет погрешностей" and a
// restart of the recalculation timer.
void TipPogrChange(Form& f);

}  // namespace tarikon::form
