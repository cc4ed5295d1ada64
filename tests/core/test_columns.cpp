// Text in a terminal's columns: widths of UTF-8 text, shortening in the middle, aligned rows.
#include <gtest/gtest.h>

#include "text/columns.h"

using namespace tarikon::text;

TEST(Columns, WidthShorteningAndAlignment) {
  EXPECT_EQ(columns(""), 0u);
  EXPECT_EQ(columns("abc"), 3u);
  EXPECT_EQ(columns("δVc, %"), 6u);
  EXPECT_EQ(columns("Пример ±1,1 (В)"), 15u);

  struct Case {
    std::string text;
    std::size_t width;
    std::string shortened;
  };
  const Case cases[] = {
      {"short.dU", 20, "short.dU"},
      {"abcdefghij", 10, "abcdefghij"},
      {"abcdefghij", 9, "abcd…ghij"},
      {"abcdefghij", 8, "abcd…hij"},
      {"/точки/север/узел/Пример 1.dU", 16, "/точки/с…ер 1.dU"},
      {"abcdefghij", 1, "a…j"},  // never less than one character of each end
  };
  for (const Case& c : cases) {
    const std::string s = shortenMiddle(c.text, c.width);
    EXPECT_EQ(s, c.shortened) << c.text << " in " << c.width;
    if (c.width >= 3) EXPECT_LE(columns(s), c.width) << s;
  }

  EXPECT_EQ(alignedRows({{"Файл", "δVc, %", "x"}, {"a.dU", "1,5"}, {"долгий.dU", "", "y"}}),
            "Файл       δVc, %  x\n"
            "a.dU       1,5\n"
            "долгий.dU          y\n");
}
