#pragma once
// Numbered messages of the recalculation pass: one raised flag and one suffix per number.
// A number outside 1 … 232 is a fault of the program, not of the input: it throws.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/message_ids.h"

namespace tarikon::calc {

inline constexpr int kMessageCount = 232;

inline void checkMessageNumber(int n) {
  if (n < 1 || n > kMessageCount) throw std::out_of_range("номер сообщения вне 1…" + std::to_string(kMessageCount) + ": " + std::to_string(n));
}

// One entry of the message table.
struct MessageDef {
  std::string_view text;
  bool allowsReport = false;  // shown, but the report stays available
};

// The table entry of message n (1 … 232).
const MessageDef& messageDef(int n);

class Messages {
 public:
  void raise(int n) { raised_[index(n)] = true; }
  bool raised(int n) const { return raised_[index(n)]; }
  // True when any message of the range is raised.
  bool anyRaised(msg::Range r) const {
    index(r.from);
    index(r.to);
    for (int i = r.from; i <= r.to; ++i)
      if (raised_[static_cast<std::size_t>(i)]) return true;
    return false;
  }
  // Calls f(n) for every raised message, in ascending order.
  template <class F>
  void forEachRaised(F&& f) const {
    for (int i = 1; i <= kMessageCount; ++i)
      if (raised_[static_cast<std::size_t>(i)]) f(i);
  }
  bool anyRaised() const { return anyRaised({1, kMessageCount}); }
  void clearFlags() {
    raised_.fill(false);
    for (auto& f : field_) f.clear();
  }
  // The input whose value raised message n in this pass (the first one named; "" if none).
  void noteField(int n, std::string_view control) {
    if (field_[index(n)].empty()) field_[index(n)] = std::string(control);
  }
  const std::string& field(int n) const { return field_[index(n)]; }
  void setSuffix(int n, std::string s) { suffix_[index(n)] = std::move(s); }
  const std::string& suffix(int n) const { return suffix_[index(n)]; }
  // The shown text: the fixed text followed directly by the suffix.
  std::string fullText(int n) const { return std::string(messageDef(n).text) + suffix(n); }

 private:
  static std::size_t index(int n) {
    checkMessageNumber(n);
    return static_cast<std::size_t>(n);
  }
  std::array<bool, kMessageCount + 1> raised_{};
  std::array<std::string, kMessageCount + 1> suffix_{};
  std::array<std::string, kMessageCount + 1> field_{};
};

}  // namespace tarikon::calc
