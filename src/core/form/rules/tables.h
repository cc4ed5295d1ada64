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

// The instrument pages: one table per group (rules/device.cpp, flowmeter.cpp, temperature.cpp,
// channels.cpp, units.cpp), in the order of the replay.
const std::vector<Rule>& deviceRules();       // device kind, coverage boxes, measuring complex
const std::vector<Rule>& flowmeterRules();    // the flowmeter's ranges of error
const std::vector<Rule>& temperatureRules();  // thermometer kind and tolerance class
const std::vector<Rule>& channelRules();      // output signals, converter chains, PanelIK
const std::vector<Rule>& unitRules();         // unit labels of the errors, hints

// Handlers of the instrument pages that other rules call.
void InitIBK(Form& f);
void VidIBKChange(Form& f);
void pIK1Change(Form& f);
void pIK2Change(Form& f);
void pIK4Change(Form& f);
void pIK5Change(Form& f);
void pIK6Change(Form& f);
void pIK7Change(Form& f);
void pIK8Change(Form& f);
void CompDopCheckChange(Form& f);
void CompDiap1EdChange(Form& f);
void CompDiap1minStrChange(Form& f);
void dP1dopcheckClick(Form& f);
void dP1dop3checkClick(Form& f);
void Diap1EdChange(Form& f);
void Diap1minStrChange(Form& f);
void Diap2minStrChange(Form& f);
void T11tipChange(Form& f);
void TclassChange(Form& f);
// T11str and T12str while Tclass names a class: its coefficients, not the stored ones.
bool toleranceFixedByClass(const Form& f, std::string_view name);
void Qvyh1Change(Form& f);
void Qvyh2Change(Form& f);
void Qvyh3Change(Form& f);
void Tvyh1Change(Form& f);
void Tvyh2Change(Form& f);
void Tvyh3Change(Form& f);
void Pvyh1Change(Form& f);
void Pvyh2Change(Form& f);
void Pvyh3Change(Form& f);
void Pbarvyh1Change(Form& f);
void Rrabvyh1Change(Form& f);
void Rstvyh1Change(Form& f);
void dP2checkClick(Form& f);
void dP3checkClick(Form& f);
void T2checkClick(Form& f);
void T3checkClick(Form& f);
void P2checkClick(Form& f);
void P3checkClick(Form& f);

}  // namespace tarikon::form
