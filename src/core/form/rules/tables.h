#pragma once
// The rule tables, one per group of pages; rulesRegistry() (form/rules.cpp) puts them in the
// order of the replay.
#include <vector>

#include "form/rules.h"

namespace tarikon::form {

const std::vector<Rule>& mainPageRules();  // rules/main_pages.cpp

// Handlers that rules of other pages also call.
void TipPerClick(Form& f);
void pr_PbarChange(Form& f);
void Tip_rstChange(Form& f);
void pr_NormaChange(Form& f);
void pr_U1Change(Form& f);
void RaschetChange(Form& f);
void pr_VClick(Form& f);
void TipPogrMetanClick(Form& f);
void AmbientChecksClick(Form& f);
void KTtipChange(Form& f);

}  // namespace tarikon::form
