#pragma once
// Numbered messages of the recalculation pass: one raised flag and one suffix per number.
#include <array>
#include <string>
#include <string_view>

namespace tarikon::calc {

inline constexpr int kMessageCount = 230;

// Texts by number (index 0 unused).
const std::array<std::string_view, kMessageCount + 1>& messageTexts();

class Messages {
 public:
  void raise(int n) {
    if (n >= 1 && n <= kMessageCount) raised_[static_cast<std::size_t>(n)] = true;
  }
  bool raised(int n) const { return n >= 1 && n <= kMessageCount && raised_[static_cast<std::size_t>(n)]; }
  // True when any message in [from, to] is raised.
  bool anyRaised(int from, int to) const {
    for (int i = from; i <= to; ++i)
      if (raised(i)) return true;
    return false;
  }
  void clearFlags() { raised_.fill(false); }
  void setSuffix(int n, std::string s) {
    if (n >= 1 && n <= kMessageCount) suffix_[static_cast<std::size_t>(n)] = std::move(s);
  }
  const std::string& suffix(int n) const { return suffix_[static_cast<std::size_t>(n)]; }
  // The shown text: the fixed text followed directly by the suffix.
  std::string fullText(int n) const { return std::string(messageTexts()[static_cast<std::size_t>(n)]) + suffix(n); }

 private:
  std::array<bool, kMessageCount + 1> raised_{};
  std::array<std::string, kMessageCount + 1> suffix_{};
};

}  // namespace tarikon::calc
