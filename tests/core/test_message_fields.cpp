// Which inputs a blocking message frames: those its check reads. A check that weighs a value
// against the range given in other fields frames all of them (where the point uses them) and
// its line leads to the first; any other message frames the input it was raised on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calc/message_fields.h"
#include "calc/messages.h"
#include "form/catalogue.h"
#include "util/metering_point.h"
#include "window/field_marks.h"
#include "window/summary.h"

using namespace tarikon;

namespace {

// The inputs framed with message n's line.
std::set<std::string> framed(const window::FieldMarks& m, int n) {
  std::set<std::string> out;
  const std::string tag = "[" + std::to_string(n) + "]";
  for (const auto& [field, lines] : m.fields)
    for (const std::string& l : lines)
      if (l.rfind(tag, 0) == 0) out.insert(field);
  return out;
}

struct Case {
  const test::PointKind* point;
  std::vector<std::string> edits;
  int n;                        // a message the edits raise
  std::set<std::string> frame;  // exactly the inputs its line frames
  std::string leadsTo;          // where its line leads
};

}  // namespace

// Over every message: the table names inputs of the window, each once.
TEST(MessageFields, EveryNamedFieldIsAnInputOfTheWindow) {
  std::set<std::string> inputs;
  for (const auto* page : form::allCatalogues())
    for (const form::ControlDef& d : *page)
      if (form::isInput(d.kind)) inputs.insert(d.name);
  int named = 0;
  for (int n = 1; n <= calc::kMessageCount; ++n) {
    std::set<std::string> seen;
    for (std::string_view c : calc::messageFields(n)) {
      EXPECT_TRUE(inputs.contains(std::string(c))) << n << ": " << c;
      EXPECT_TRUE(seen.insert(std::string(c)).second) << n << ": " << c << " twice";
      ++named;
    }
    if (!calc::messageFields(n).empty()) EXPECT_GE(calc::messageFields(n).size(), 2u) << n;
  }
  EXPECT_EQ(static_cast<std::size_t>(std::count_if(calc::messagesWithFields().begin(), calc::messagesWithFields().end(),
                                                   [](int n) { return !calc::messageFields(n).empty(); })),
            calc::messagesWithFields().size());
  EXPECT_GT(named, 0);
}

TEST(MessageFields, ABlockingMessageFramesTheFieldsItsCheckReads) {
  using test::kPtzPoint, test::kRhoPoint;
  const std::vector<Case> cases = {
      // A gauge pressure of 9 MPa: outside the method's range, the range of change and the transducer's range.
      {&kPtzPoint, {"PizbStr=9"}, 5, {"PizbStr", "PbarStr"}, "PizbStr"},
      {&kPtzPoint, {"PizbStr=9"}, 165, {"PizbStr", "KTPminStr", "KTPmaxStr"}, "PizbStr"},
      {&kPtzPoint, {"PizbStr=9"}, 167, {"PizbStr", "PizbprednStr", "PizbPredstr"}, "PizbStr"},
      // Without the atmospheric pressure the gauge field holds the absolute pressure alone.
      {&kPtzPoint, {"pr_Pbar=0", "PizbStr=9"}, 5, {"PizbStr"}, "PizbStr"},
      {&kPtzPoint, {"KTPmaxStr=2"}, 171, {"KTPmaxStr", "PizbprednStr", "PizbPredstr"}, "KTPmaxStr"},
      {&kPtzPoint, {"KTPminStr=1,3"}, 164, {"KTPminStr", "KTPmaxStr"}, "KTPminStr"},
      {&kPtzPoint, {"Tstr=30"}, 152, {"Tstr", "KTTminStr", "KTTmaxStr"}, "Tstr"},
      {&kPtzPoint, {"KTTmaxStr=60"}, 155, {"KTTmaxStr", "TminStr", "TmaxStr"}, "KTTmaxStr"},
      {&kPtzPoint, {"TminStr=60"}, 90, {"TminStr", "TmaxStr"}, "TminStr"},
      {&kPtzPoint, {"QpredMinStr=200"}, 75, {"QpredMinStr", "QpredMaxStr"}, "QpredMinStr"},
      {&kPtzPoint, {"Qstr=5000"}, 219, {"Qstr", "TauStr", "QpredMinStr", "QpredMaxStr"}, "Qstr"},
      {&kPtzPoint, {"Tip_rst=1", "RstDiapMinStr=0,7", "RstDiapMaxStr=0,8"}, 31, {"RstStr", "RstDiapMinStr", "RstDiapMaxStr"}, "RstStr"},
      {&kPtzPoint, {"TipIzmIzb=1", "PIzbMinStr=0,45", "PIzbMaxStr=0,55", "PizbStr=0,6"}, 194, {"PizbStr", "PIzbMinStr", "PIzbMaxStr"}, "PizbStr"},
      {&kRhoPoint, {"rrab_Str=7"}, 182, {"rrab_Str", "KTrrabminStr", "KTrrabMaxStr"}, "rrab_Str"},
      {&kRhoPoint, {"RrabMaxStr=5,5"}, 185, {"KTrrabMaxStr", "RrabMinStr", "RrabMaxStr"}, "KTrrabMaxStr"},
      // A message about one input frames that input alone.
      {&kPtzPoint, {"PizbStr=x"}, 3, {"PizbStr"}, "PizbStr"},
      {&kPtzPoint, {"CompPogrStr=-1"}, 41, {"CompPogrStr"}, "CompPogrStr"},
  };
  for (const Case& c : cases) {
    test::MeteringPoint p(*c.point, 0, c.edits);
    std::string what = c.point->name;
    for (const auto& e : c.edits) what += " " + e;
    const calc::PassResult& r = p.result();
    ASSERT_TRUE(r.raised(c.n)) << what << ": [" << c.n << "] not raised";
    const window::FieldMarks m = window::fieldMarks(r, p.f);
    EXPECT_EQ(framed(m, c.n), c.frame) << what << ": [" << c.n << "]";
    for (const calc::RaisedMessage& rm : r.messages)
      if (rm.n == c.n) EXPECT_EQ(window::messageTarget(rm), c.leadsTo) << what << ": [" << c.n << "]";
  }
}

// The case of the report: 9 MPa frames the gauge pressure and marks the pressure transducer's tab.
TEST(MessageFields, ThePressureInstrumentsTabIsMarkedForItsRange) {
  test::MeteringPoint p(test::kPtzPoint, 0, {"PizbStr=9"});
  const window::FieldMarks m = window::fieldMarks(p.result(), p.f);
  EXPECT_TRUE(m.pages.contains("TabSheet8"));  // "СИ избыточного давления"
  EXPECT_TRUE(m.pages.contains("TabSheet6"));  // under "Средства измерений"
  ASSERT_TRUE(m.fields.contains("PizbStr"));
  EXPECT_GE(m.fields.at("PizbStr").size(), 3u);
}
