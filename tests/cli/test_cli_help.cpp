// tarikon-calc help: the help of an input or a message, as the window shows it on F1.
#include <gtest/gtest.h>

#include "cli_util.h"

namespace {

// Field help begins with the page name, shows the field's name in parentheses, and prints its
// range with the chosen separator.
TEST(CliHelp, PrintsAFieldsAndAMessagesEntry) {
  const CliOutcome field = runCalcArgs({"help", "PizbStr"});
  EXPECT_EQ(field.code, 0) << field.err;
  EXPECT_EQ(field.out.rfind("Измеряемая среда", 0), 0u) << field.out;
  EXPECT_NE(field.out.find("(PizbStr)"), std::string::npos);
  EXPECT_NE(field.out.find("Избыточное давление газа при рабочих условиях"), std::string::npos);
  EXPECT_NE(field.out.find("от 0,1 до 7,5 МПа"), std::string::npos);

  // --sep "." changes only the decimal separator: 0,1 becomes 0.1.
  const CliOutcome point = runCalcArgs({"help", "PizbStr", "--sep", "."});
  EXPECT_NE(point.out.find("от 0.1 до 7.5 МПа"), std::string::npos) << point.out;

  // Message help begins with its number and title, then includes the "what to do" section and the
  // related field's name.
  const CliOutcome message = runCalcArgs({"help", "5"});
  EXPECT_EQ(message.code, 0) << message.err;
  EXPECT_EQ(message.out.rfind("Сообщение 5. Допустимый диапазон абсолютного давления газа", 0), 0u) << message.out;
  EXPECT_NE(message.out.find("Что делать:"), std::string::npos);
  EXPECT_NE(message.out.find("(PizbStr)"), std::string::npos);
}

TEST(CliHelp, UnknownNamesAndNumbersAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // 0 and 233 are rejected as message numbers. An ESC in the name appears in the error as the text
  // \x1b, not as the raw byte.
  const Case cases[] = {
      {{"help"}, "не указано поле или номер сообщения"},
      {{"help", "Label183"}, "нет поля ввода с именем \"Label183\""},
      {{"help", "233"}, "нет сообщения с номером 233"},
      {{"help", "0"}, "нет сообщения с номером 0"},
      {{"help", "PizbStr", "Tstr"}, "больше одного имени"},
      {{"help", "PizbStr", "--sep", ";"}, "разделитель должен быть"},
      {{"help", "\x1b[31mX"}, "\\x1b"},
  };
  for (const Case& c : cases) {
    const CliOutcome r = runCalcArgs(c.args);
    EXPECT_EQ(r.code, 2) << c.err;
    // Usage errors print nothing to stdout; the reason goes only to stderr.
    EXPECT_TRUE(r.out.empty()) << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

}  // namespace
