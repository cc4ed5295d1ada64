// The English of the declarations' texts, for the English manual pages. A text a declaration
// adds or changes needs its English here (the docs test lists what is missing): the Russian text
// as the declaration holds it (a note's paragraph with its lines joined by single spaces), then
// its English.
#include "docs_english.h"

#include <utility>

namespace tarikon::cli::docs {
namespace {

// Each pair is a Russian text as a declaration holds it and its English; englishText looks it up
// by exact byte equality, so a change to the Russian text (a dash, a quote sign, a doubled space)
// leaves the English unfound until the key here is changed to match. The order of the pairs does
// not matter for lookup, but if two pairs had the same Russian key, only the first would ever be
// returned. Some English texts keep a Russian label in quotes, such as «Очистить окна ввода» or
// "(скрыт)", where that label is what the program itself prints or shows.
constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
    {"--baseline: еще столбцы «изменено входных данных» (сколько входных данных различается, как в tarikon-calc diff, или почему не сравнивались) и «δVc было» (δVc файла из ПАПКИ).",
     "--baseline: two more columns, \"изменено входных данных\" (how many inputs differ, as tarikon-calc diff counts them, or why they were not compared) and \"δVc было\" (δVc of the file in FOLDER)."},
    {"--map: значения в узлах сетки 40 × 40 при рабочем расходе и при наименьшем проверяемом расходе, вычисленные как ячейки таблицы контрольных точек; цвет — уровень точности измерений.",
     "--map: the values at the nodes of a 40 × 40 grid at the working flow and at the smallest tested flow, computed as the cells of the control-point table; the colour is the accuracy level."},
    {"--set: текст поля; номер пункта списка или переключателя от 0; 0 или 1 для флажка; ИМЯ[столбец,строка]=ТЕКСТ для ячейки таблицы (столбец и строка от 1).",
     "--set: the text of a field; the number of a list's or a radio group's item from 0; 0 or 1 for a check box; NAME[column,row]=TEXT for a cell of a table (column and row from 1)."},
    {"CSV: UTF-8 с BOM, поля через \";\", числа с десятичным разделителем --sep. Без -o — таблица.",
     "CSV: UTF-8 with BOM, fields separated by \";\", numbers with the decimal separator of --sep. Without -o: a table."},
    {"level — уровень точности измерений, sto — класс по СТО Газпром 5.37-2020, выбранный в расчете, decree — Постановление Правительства РФ № 1847, percent=X — предел X %.",
     "level: the accuracy level of the measurement; sto: the class by STO Gazprom 5.37-2020 chosen in the point; decree: Decree No. 1847 of the Government of the Russian Federation; percent=X: a limit of X %."},
    {"Без --json: поля ввода по одному в строке, ИМЯ = значение; скрытые помечены «(скрыт)».",
     "Without --json: one input a line, NAME = value; hidden ones marked \"(скрыт)\"."},
    {"Входные данные, скрытые или недоступные в обоих файлах, не сравниваются; используемые только в одном из файлов перечисляются один раз. Числа сравниваются как числа (\"0,5\" = \"0.5\").",
     "Inputs hidden or disabled in both files are not compared; those used in one file only are listed once. Numbers compare as numbers (\"0,5\" = \"0.5\")."},
    {"Выводит сводную строку (δVc или U, уровень точности, соблюдение требований), затем сообщения или строки результата и таблицу контрольных точек, если она заполнена.",
     "Prints the summary line (δVc or U, the accuracy level, the requirements met), then the messages or the result lines, and the control-point table when it is filled."},
    {"Для каждой заданной погрешности, входящей в бюджет, — наибольшее значение того же вида и в тех же единицах, при котором требование выполняется в рабочей точке и во всех проверяемых ячейках таблицы контрольных точек (остальные входы без изменений), и запас (допустимое / текущее).",
     "For each stated error of the budget: the largest value of the same kind and in the same units with which the requirement is met at the working point and in every tested cell of the control-point table (the other inputs unchanged), and the margin (allowed / current)."},
    {"Единицы, варианты и диапазоны берутся из таблиц программы для точки после «Очистить окна ввода».",
     "Units, items and ranges come from the program's tables for the point after \"Очистить окна ввода\" (clear the inputs)."},
    {"Файл исходных данных, загружаемый после запуска.", "A file of input data, loaded after the start."},
    {"Запустить без окна, ничего не записывая, вывести сообщения запуска и выйти: 0 — рабочая область доступна и ФАЙЛ (если задан) прочитан полностью, 1 — нет (или папка Kvoc недоступна для записи, или последние введенные данные повреждены).",
     "Start without the window and without writing anything, print the start-up messages and exit: 0 the working area is available and FILE (if given) was read whole, 1 it is not (or the folder Kvoc cannot be written, or the last-entered data are damaged). Needs no display."},
    {"Затем: итоги, уровень точности и требования, строки результата, ячейки контрольных точек, блокирующие сообщения.",
     "Then: the totals, the accuracy level and the requirements, the result lines, the control-point cells, the blocking messages."},
    {"Испытания вне области определения модели считаются по причинам и входным величинам; больше 1 % таких испытаний — модель не определена, интервала нет.",
     "Trials outside the model's domain are counted by cause and input quantity; above 1 % of such trials the model is not defined and there is no interval."},
    {"Каждый файл загружается и рассчитывается так же, как в tarikon-calc run ФАЙЛ.",
     "Each file is loaded and computed exactly as by tarikon-calc run FILE."},
    {"Код выхода: 0 — без блокирующих сообщений, 1 — есть блокирующее сообщение, 2 — ошибка в аргументах или файле.",
     "Exit status: 0 no blocking message, 1 a blocking message, 2 a usage error or a file error."},
    {"Код выхода: 0 — все точки рассчитаны и соблюдают включенные требования, 1 — есть блокирующие сообщения или несоблюдение требований, 2 — файл не прочитан или ошибка в аргументах.",
     "Exit status: 0 every point computed and meeting the requirements switched on, 1 blocking messages or a requirement not met, 2 a file not read or a usage error."},
    {"Код выхода: 0 — значение вычислено, 1 — ошибка в выражении (ее текст в потоке ошибок).",
     "Exit status: 0 the value was computed, 1 an error in the expression (its text on the error stream)."},
    {"Код выхода: 0 — отчет записан, 1 — отчет недоступен (есть блокирующее сообщение) или счетчик не читается, 2 — ошибка в аргументах, файле или шаблонах.",
     "Exit status: 0 the report was written, 1 no report (a blocking message) or the counter cannot be read, 2 an error in the arguments, a file or the templates."},
    {"Код выхода: 0 — различий нет, 1 — есть различия, 2 — файл не прочитан или ошибка в аргументах.",
     "Exit status: 0 nothing differs, 1 something differs, 2 a file not read or a usage error."},
    {"Код выхода: 0 — расчет выполнен, 1 — бюджет не рассчитан (есть сообщения) или модель не определена для больше 1 % испытаний, 2 — ошибка в аргументах или файле.",
     "Exit status: 0 computed, 1 the budget was not computed (there are messages) or the model is not defined for more than 1 % of the trials, 2 a usage error or a file error."},
    {"Код выхода: 0 — расчет выполнен, 1 — таблица контрольных точек не рассчитана (есть сообщения), 2 — ошибка в аргументах или файле.",
     "Exit status: 0 computed, 1 the control-point table was not computed (there are messages), 2 a usage error or a file error."},
    {"Код выхода: 0 — свойства вычислены, 1 — метод отказал (его текст в потоке ошибок).",
     "Exit status: 0 the properties were computed, 1 the method refused (its text on the error stream)."},
    {"Кривая на каждое условие таблицы контрольных точек (рабочая точка первой), контрольные точки и пределы включенных требований. Код выхода: 0 — график записан, 1 — таблица контрольных точек не рассчитана (есть блокирующее сообщение), 2 — ошибка в аргументах или файле.",
     "A curve for each condition of the control-point table (the working point first), the control points and the limits of the requirements switched on. Exit status: 0 the chart was written, 1 the control-point table was not computed (a blocking message), 2 a usage error or a file error."},
    {"МЕТОД: gost30319.2 (--rhoc, --n2, --co2) или gost30319.3, gost8662, mr113 (--x для каждого компонента; mr113 также --x rest=ДОЛЯ и --humidity). Числа с \".\" или \",\".",
     "METHOD: gost30319.2 (--rhoc, --n2, --co2) or gost30319.3, gost8662, mr113 (--x for each component; mr113 also --x rest=FRACTION and --humidity). Numbers with \".\" or \",\"."},
    {"Номер расчета дает счетчик Kvoc/n.dU текущего каталога (как в окне программы); подпись — пользователь по умолчанию из настроек Kvoc. PDF — страницы A4, как в окне просмотра.",
     "The calculation number comes from the counter Kvoc/n.dU of the current folder (as in the window); the signature is the default user of the settings in Kvoc. PDF: A4 pages, as the preview shows them."},
    {"ПОЛЕ — имя поля ввода, как в файле .dU и в --set (например, PizbStr); СООБЩЕНИЕ — номер от 1 до 232.",
     "FIELD: the name of an input, as in the .dU file and in --set (for example PizbStr); MESSAGE: a number from 1 to 232."},
    {"ПУТЬ: файл .dU или папка; в папках и вложенных папках берутся все файлы .dU, по порядку путей.",
     "PATH: a .dU file or a folder; in folders and their subfolders every .dU file is taken, in the order of the paths."},
    {"Показать версию и выйти.",
     "Print the version and exit."},
    {"Показать справку и выйти.",
     "Print the help and exit."},
    {"Предел погрешности — нормальное распределение (95 % в ±δ; в режиме неопределенности σ = δ/2), диапазон и возможное отклонение условно-постоянной величины — равномерное.",
     "An error limit is a normal distribution (95 % within ±δ; in the uncertainty mode σ = δ/2); a range and the possible deviation of a condition-constant value are uniform."},
    {"Распределения составляющих бюджета переносятся через модель приведения объема к стандартным условиям (ГОСТ 34100.3.1-2017); выводится 95 % интервал охвата относительного отклонения Vc, его половина ширины рядом с δVc (или U) бюджета и линейной моделью с теми же распределениями.",
     "The distributions of the budget's components are carried through the model of the volume reduced to standard conditions (GOST 34100.3.1-2017); printed are the 95 % coverage interval of the relative deviation of Vc and its half-width beside δVc (or U) of the budget and the linear model with the same distributions."},
    {"Строка на файл: путь, трубопровод, метод пересчета, метод расчета свойств газа, вид расчета, δqc и δVc (%), уровень точности, соблюдение требований, блокирующие сообщения, ошибка файла.",
     "One row per file: path, pipeline, conversion, gas-property method, kind of calculation, δqc and δVc (%), accuracy level, requirements met, blocking messages, file error."},
    {"Тарикон: погрешность и неопределенность измерений объема газа",
     "Tarikon: error and uncertainty of gas volume measurement"},
    {"Тексты из файла выводятся с управляющими символами, записанными как \\x1b.",
     "Texts from the file are printed with their control characters written as \\x1b."},
    {"абсолютное давление, МПа",
     "the absolute pressure, MPa"},
    {"азот, мол. % (gost30319.2)",
     "nitrogen, mol % (gost30319.2)"},
    {"влажность, г/м³ (mr113)",
     "the humidity, g/m³ (mr113)"},
    {"вместо файла: значения после «Очистить окна ввода»",
     "in place of a file: the values after \"Очистить окна ввода\" (clear the inputs)"},
    {"все пределы — равномерное распределение",
     "every limit as a uniform distribution"},
    {"все элементы одной строкой JSON: значение, видимость, пункты, подписи",
     "every control as one line of JSON: value, visibility, items, captions"},
    {"вывод без сводной строки и выравнивания: строки как в окне, таблица через табуляцию",
     "the output without the summary line and alignment: the lines as in the window, the table tab-separated"},
    {"где взять Ot.lrf и Tbl.lrf (по умолчанию: текущий каталог, затем каталог данных программы)",
     "where Ot.lrf and Tbl.lrf are (by default the current folder, then the program's data folder)"},
    {"график погрешности по диапазону расхода в файл SVG, PNG или PDF",
     "a chart of the error over the flow range into an SVG, PNG or PDF file"},
    {"десятичный разделитель в выражении и ответе (по умолчанию \",\")",
     "the decimal separator of the expression and the answer (\",\" by default)"},
    {"десятичный разделитель ответа (по умолчанию \",\")",
     "the decimal separator of the answer (\",\" by default)"},
    {"десятичный разделитель полей ввода (по умолчанию \",\")",
     "the decimal separator of the inputs (\",\" by default)"},
    {"десятичный разделитель чисел в справке (по умолчанию \",\")",
     "the decimal separator of the numbers in the help (\",\" by default)"},
    {"диоксид углерода, мол. % (gost30319.2)",
     "carbon dioxide, mol % (gost30319.2)"},
    {"доля компонента, мол. % (gost30319.3, gost8662, mr113)",
     "the fraction of a component, mol % (gost30319.3, gost8662, mr113)"},
    {"допустимые погрешности средств измерений для требования к точности",
     "the allowed errors of the instruments for an accuracy requirement"},
    {"записать строки в файл CSV или JSON",
     "write the rows to a CSV or JSON file"},
    {"зерно генератора (по умолчанию 1)",
     "the seed of the generator (1 by default)"},
    {"значение переменной формулы (число с \".\" или \",\")",
     "the value of a formula variable (a number with \".\" or \",\")"},
    {"значение формулы погрешности, как его прочитало бы поле ввода",
     "the value of an error formula, as an input field would read it"},
    {"карта погрешности по диапазонам температуры и давления (ρ и ρс) вместо кривых",
     "a map of the error over the temperature and pressure ranges (ρ and ρc) in place of the curves"},
    {"конец параметров: дальше выражение, даже если оно начинается с \"-\"",
     "the end of the options: the expression follows, even if it starts with \"-\""},
    {"ответ одной строкой JSON: code, message, value",
     "the answer as one line of JSON: code, message, value"},
    {"ответ одной строкой JSON: inputs, totals, lines, cells, messages",
     "the answer as one line of JSON: inputs, totals, lines, cells, messages"},
    {"ответ одной строкой JSON: messages, results, table, totals, report_enabled, blocking, shown, requirements, contributions, curves",
     "the answer as one line of JSON: messages, results, table, totals, report_enabled, blocking, shown, requirements, contributions, curves"},
    {"ответ одной строкой JSON: target, met, inputs (name, caption, current, allowed, margin, unit, status), common_factor",
     "the answer as one line of JSON: target, met, inputs (name, caption, current, allowed, margin, unit, status), common_factor"},
    {"ответ одной строкой JSON: trials, defined, low, high, half_width, u, budget, linear, ratio, mean_shift, rejected, rejected_by",
     "the answer as one line of JSON: trials, defined, low, high, half_width, u, budget, linear, ratio, mean_shift, rejected, rejected_by"},
    {"ответ одной строкой JSON; mu в мкПа·с, w в м/с",
     "the answer as one line of JSON; mu in µPa·s, w in m/s"},
    {"отчет о расчете в файл PDF, HTML или текст",
     "the report of the calculation into a PDF, HTML or text file"},
    {"плотность при стандартных условиях, кг/м³ (gost30319.2)",
     "the density at standard conditions, kg/m³ (gost30319.2)"},
    {"правка, как ее сделал бы пользователь (см. ниже)",
     "an edit as a user would make it (see below)"},
    {"проверка бюджета погрешности методом Монте-Карло",
     "check the error budget by the Monte Carlo method"},
    {"проверка многих точек учета: таблица по файлам .dU и папкам",
     "check many metering points: a table over .dU files and folders"},
    {"расчет, как его выполнило бы окно программы через секунду после правки",
     "compute as the window would one second after an edit"},
    {"свойства газа по выбранному методу: Z, Zc, K, rho, rhoc, kappa, mu, w",
     "gas properties by the chosen method: Z, Zc, K, rho, rhoc, kappa, mu, w"},
    {"состояние формы после правок: значения, видимость, доступность",
     "the state of the form after the edits: values, visibility, availability"},
    {"сохранить данные в файл .dU",
     "save the data into a .dU file"},
    {"справка по полю ввода или по нумерованному сообщению",
     "the help of an input or of a numbered message (in Russian)"},
    {"сравнение двух точек учета: что различается во входных данных и в результате",
     "compare two metering points: what differs in the inputs and in the result"},
    {"сравнить каждый файл с файлом того же относительного пути в ПАПКЕ",
     "compare each file with the file of the same relative path in FOLDER"},
    {"температура, К",
     "the temperature, K"},
    {"требование (по умолчанию — самое строгое из включенных в расчете)",
     "the requirement (by default the strictest of those switched on in the point)"},
    {"файл графика; вид по расширению",
     "the chart file; its kind by the extension"},
    {"файл отчета; вид по расширению",
     "the report file; its kind by the extension"},
    {"число испытаний (по умолчанию — адаптивно, JCGM 101 7.9: две значащие цифры u)",
     "the number of trials (by default adaptive, JCGM 101 7.9: two significant digits of u)"},
    {"число потоков (по умолчанию — по числу ядер)",
     "the number of threads (by default one per core)"},
    {"число потоков (по умолчанию — по числу ядер); на результат не влияет",
     "the number of threads (by default one per core); the result does not depend on it"},
};

// The words of the placeholders.
constexpr std::pair<std::string_view, std::string_view> kWords[] = {
    {"ФАЙЛ", "FILE"},         {"ПАПКА", "FOLDER"},      {"ПУТЬ", "PATH"},       {"МЕТОД", "METHOD"},
    {"ПОЛЕ", "FIELD"},        {"СООБЩЕНИЕ", "MESSAGE"}, {"ИМЯ", "NAME"},        {"ЗНАЧЕНИЕ", "VALUE"},
    {"ВЫРАЖЕНИЕ", "EXPRESSION"}, {"МОЛЬ", "MOL"},       {"МПА", "MPA"},         {"КЕЛЬВИН", "KELVIN"},
    {"КОМПОНЕНТ", "COMPONENT"}, {"ДОЛЯ", "FRACTION"},   {"КГ_М3", "KG_M3"},     {"Г_М3", "G_M3"},
    {"ТЕКСТ", "TEXT"},
};

// Tells whether a Cyrillic letter of the basic Russian range starts at byte i. In UTF-8 the lead
// bytes 0xD0 and 0xD1 begin the two-byte sequences for U+0400 to U+047F, which hold every Russian
// capital and small letter. Continuation bytes are always 0x80 to 0xBF, so a lead-byte test never
// fires in the middle of another character's sequence.
bool cyrillicAt(std::string_view s, std::size_t i) {
  // The i + 1 < size test refuses a lead byte in the last position, so a caller that steps two
  // bytes past a letter never moves beyond the end of the view. The continuation byte itself is
  // not examined.
  return i + 1 < s.size() && (static_cast<unsigned char>(s[i]) == 0xD0 || static_cast<unsigned char>(s[i]) == 0xD1);
}

}  // namespace

// Returns the English of a whole declaration text by a linear scan of kTexts. The view points into
// the static constexpr table, so it stays valid for the life of the program whatever happens to
// the argument. An empty optional means no English is held for that text; per the header, the
// English page then shows it in Russian and untranslatedTexts lists it.
std::optional<std::string_view> englishText(std::string_view russian) {
  // string_view equality compares contents, not pointers, so any buffer holding the same bytes
  // matches, and the scan returns on the first equal key.
  for (const auto& [ru, en] : kTexts)
    if (ru == russian) return en;
  // Reached when no key matches exactly, including when the argument is empty, since no key in the
  // table is empty.
  return std::nullopt;
}

// Translates a placeholder such as ИМЯ[столбец,строка]=ТЕКСТ or rest=ДОЛЯ word by word through
// kWords, copying every byte that is not part of a Cyrillic word unchanged. For example,
// "rest=ДОЛЯ" copies "rest=" byte by byte, then reads ДОЛЯ as one word and appends FRACTION,
// giving "rest=FRACTION". A Cyrillic word without an entry is kept in Russian, and if missing is
// not null it is appended there so a test can list it. Words that are not in kWords, such as the
// lowercase столбец and строка, therefore stay Russian and are reported.
std::string englishPlaceholder(std::string_view russian, std::vector<std::string>* missing) {
  // Built up piece by piece; its length can differ from the input's, since Russian letters take
  // two bytes each and the English words are ASCII.
  std::string out;
  // There is no increment in the loop header: each branch moves i forward itself, by one byte for
  // a plain byte and by a whole word for a word.
  for (std::size_t i = 0; i < russian.size();) {
    // A word can only begin at a Cyrillic letter. A leading "_" or digit is copied as an ordinary
    // byte, so "_ФАЙЛ" becomes "_" followed by the translation of ФАЙЛ.
    if (!cyrillicAt(russian, i)) {
      // Bytes of other multibyte characters (for example "×" or "ρ") are copied one at a time in
      // their original order, so those characters come out whole.
      out += russian[i++];
      continue;
    }
    // A word: Cyrillic letters, with "_" and digits inside it (КГ_М3).
    std::size_t e = i;
    // The word runs on over letters, underscores and ASCII digits, so "ФАЙЛ1" is read as one word.
    // It then fails to match ФАЙЛ and is kept whole, and reported, rather than split into ФАЙЛ and
    // "1".
    while (e < russian.size() &&
           (cyrillicAt(russian, e) || russian[e] == '_' || (russian[e] >= '0' && russian[e] <= '9')))
      e += cyrillicAt(russian, e) ? 2 : 1;
    // This view points into the argument and is only used before the function returns. When it is
    // stored in missing, emplace_back builds a std::string from it, so the list holds its own
    // copy.
    const std::string_view word = russian.substr(i, e - i);
    // Stays empty unless some kWords key equals the whole word; a key that matches only a prefix
    // of the word does not count.
    std::optional<std::string_view> en;
    // The loop has no break, so if two keys were equal the last one would win. With distinct keys,
    // at most one can match.
    for (const auto& [ru, w] : kWords)
      if (ru == word) en = w;
    // A placeholder word found in kWords is replaced by its English, and everything around it
    // keeps its place; ИМЯ=ЗНАЧЕНИЕ becomes NAME=VALUE.
    if (en) {
      out += *en;
    } else {
      // The Russian word is kept as it is, so the English page still shows something readable
      // rather than a gap.
      out += word;
      // The size is counted in bytes, so a single Cyrillic letter (two bytes) is treated as a
      // value and is neither translated nor reported, while any word of two letters or more (four
      // bytes or more) is reported. Each occurrence is appended with no removal of duplicates, so
      // a word that appears twice is listed twice. When missing is null, unknown words are simply
      // copied.
      if (word.size() > 2 && missing) missing->emplace_back(word);  // one letter is a value
    }
    // A word always starts with a two-byte letter, so e is at least i + 2 here and the loop always
    // moves forward.
    i = e;
  }
  // With an empty input, or one that has no Cyrillic letter, the result is the input unchanged.
  return out;
}

}  // namespace tarikon::cli::docs
