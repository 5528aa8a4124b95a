/*
 * Checks the table through its public interface by comparing what it prints. Layout tests hand
 * headings and rows to the shared Render, which builds a fresh table over a memory stream, and
 * compare the returned text byte for byte. The tests of writing build a Table themselves, since
 * they need control of the stream beneath it and of the moment Render is called. The last test has
 * no expected text: it feeds in pseudo-random bytes and checks only the shape of the result. No
 * table is shared between tests, so they can run in any order.
 */
#include "platform/table/table.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/table/display_width.h"
#include "platform/table/test_fixtures.h"
#include "platform/testing/memory_stream.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace platform::table {
namespace {

using Rows = std::vector<std::vector<std::string>>;

using testing::Render;

// Splits text at its line feeds, which are dropped. "a\nb\n" gives "a" and "b" and leaves start at
// 4, the size of the text. An unfinished last line is not returned: it leaves start short of the
// end, which fails the check after the loop.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1) {
    lines.push_back(text.substr(start, feed - start));
  }
  EXPECT_EQ(start, text.size()) << "the table must end in a line feed";
  return lines;
}

// Wraps h around midnight, so that callers can add or subtract an offset freely: Hour(-6) is
// "18:00" and Hour(31) is "07:00". h must be at least -24, because % keeps the sign of a negative
// number and the digits would then be wrong.
std::string Hour(int h) {
  h = (h + 24) % 24;
  return {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':', '0', '0'};
}

TEST(Table, PrintsTheHourTableOfBerlinNewYorkAndTokyo) {
  Rows rows;
  for (int h = 0; h < 24; ++h) rows.push_back({Hour(h), Hour(h - 6), Hour(h + 8)});
  const std::string text = Render({"Berlin", "New_York", "Tokyo"}, rows);

  EXPECT_EQ(text.find('\r'), std::string::npos);
  const std::vector<std::string> lines = LinesOf(text);
  // Three borders, one heading line and 24 rows. It has to be an ASSERT: the iterators and indexes
  // below reach past the end of a shorter vector.
  ASSERT_EQ(lines.size(), 28u);
  const std::vector<std::string> first(lines.begin(), lines.begin() + 5);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "+--------+----------+-------+",
                       "| BERLIN | NEW YORK | TOKYO |",
                       "+--------+----------+-------+",
                       "| 00:00  | 18:00    | 08:00 |",
                       "| 01:00  | 19:00    | 09:00 |",
                   }));
  EXPECT_EQ(lines[26], "| 23:00  | 17:00    | 07:00 |");
  EXPECT_EQ(lines[27], "+--------+----------+-------+");
}

TEST(Table, MatchesTheDocumentedLayouts) {
  // Joined by spaces with "DDDD" these make 37 columns. A and B take 21 of the first line's 30,
  // and C would need 32, so it starts the second line. The column is 30 wide all the same, not 21,
  // and the first line's 9 spare columns split into 4 before and 5 after.
  const std::string a10(10, 'A'), b10(10, 'B'), c10(10, 'C');
  // One table with a single data row, and the exact text expected for it, borders and final line
  // feed included.
  struct Case {
    const char* name;
    std::vector<std::string> headings;
    std::vector<std::string> row;
    std::string table;
  } cases[] = {
      {"short headings are centred, the odd spare column on the right",
       {"GB", "UTC", "Kiev", "EST5EDT"},
       {"00:00", "00:00", "02:00", "19:00"},
       "+-------+-------+-------+---------+\n"
       "|  GB   |  UTC  | KIEV  | EST5EDT |\n"
       "+-------+-------+-------+---------+\n"
       "| 00:00 | 00:00 | 02:00 | 19:00   |\n"
       "+-------+-------+-------+---------+\n"},
      {"an empty heading leaves a blank heading cell",
       {"", "Berlin"},
       {"00:00", "01:00"},
       "+-------+--------+\n"
       "|       | BERLIN |\n"
       "+-------+--------+\n"
       "| 00:00 | 01:00  |\n"
       "+-------+--------+\n"},
      {"headings are measured before they are trimmed; points between letters blank",
       {" Berlin ", "a.b_c", "1.5"},
       {"00:00", "00:00", "00:00"},
       "+----------+-------+-------+\n"
       "|  BERLIN  | A B C |  1.5  |\n"
       "+----------+-------+-------+\n"
       "| 00:00    | 00:00 | 00:00 |\n"
       "+----------+-------+-------+\n"},
      {"a 37-column heading wraps onto two lines of a 30-column column",
       {a10 + " " + b10 + " " + c10 + " DDDD", "Tokyo"},
       {"00:00", "08:00"},
       "+--------------------------------+-------+\n"
       "|     AAAAAAAAAA BBBBBBBBBB      | TOKYO |\n"
       "|        CCCCCCCCCC DDDD         |       |\n"
       "+--------------------------------+-------+\n"
       "| 00:00                          | 08:00 |\n"
       "+--------------------------------+-------+\n"},
      {"a 36-letter word stays whole and widens its column",
       {"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ"},
       {"00:00"},
       "+--------------------------------------+\n"
       "| QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ |\n"
       "+--------------------------------------+\n"
       "| 00:00                                |\n"
       "+--------------------------------------+\n"},
      {"two 15-letter words are centred in 30 columns, 7 spaces before and 8 after",
       {"abcdefghijklmno pqrstuvwxyzabcd"},
       {"00:00"},
       "+--------------------------------+\n"
       "|        ABCDEFGHIJKLMNO         |\n"
       "|        PQRSTUVWXYZABCD         |\n"
       "+--------------------------------+\n"
       "| 00:00                          |\n"
       "+--------------------------------+\n"},
      {"duplicate headings give duplicate columns",
       {"UTC", "UTC"},
       {"00:00", "00:00"},
       "+-------+-------+\n"
       "|  UTC  |  UTC  |\n"
       "+-------+-------+\n"
       "| 00:00 | 00:00 |\n"
       "+-------+-------+\n"},
  };
  for (const auto& c : cases) {
    // An EXPECT lets the remaining cases run after a mismatch; the name tells which one failed.
    EXPECT_EQ(Render(c.headings, {c.row}), c.table) << c.name;
  }
}

// The two emoji take 4 columns together in a column that the cell "00:00" makes 5 wide, so one
// spare column goes on their right. The colour codes come out unchanged, their final "m" still in
// lower case, while the letters between them are upper-cased.
TEST(Table, MeasuresNonAsciiHeadingsInColumns) {
  // 東京都庁: 4 wide characters, 8 columns. Zürich with a combining
  // diaeresis: 6. A thumbs up with a skin tone and a ZWJ family: one cluster
  // each, 2 columns each. A coloured heading: its codes take no room.
  EXPECT_EQ(
      Render({"東京都庁", "Zu\u0308rich",
              "\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467",
              "\x1b[31mTokyo\x1b[0m"},
             {{"00:00", "00:00", "00:00", "00:00"}}),
      "+----------+--------+-------+-------+\n"
      "| 東京都庁 | ZU\u0308RICH | \U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467  "
      "| \x1b[31mTOKYO\x1b[0m |\n"
      "+----------+--------+-------+-------+\n"
      "| 00:00    | 00:00  | 00:00 | 00:00 |\n"
      "+----------+--------+-------+-------+\n");
}

// In the wrapped heading the second line prints 16 + 1 + 1 + 14 = 32 columns, more than the wrap
// width of 30. The first line, 20 columns, is then centred with 6 spaces on either side.
TEST(Table, HeadingWiderOnceUpperCasedWidensItsColumn) {
  // U+0345, a combining mark of no width, upper-cases to U+0399, a letter of
  // width 1 (2 on East Asian consoles): the column is as wide as what prints.
  const char* heading = "a\u0345\u0345\u0345\u0345\u0345\u0345\u0345";
  const Rows rows = {{"00:00", "00:00"}};
  // As given, the heading is one column wide and the cell would set the width at 5. As printed it
  // takes 1 + 7 = 8 columns, hence a border of 10 dashes.
  EXPECT_EQ(Render({heading, "UTC"}, rows),
            "+----------+-------+\n"
            "| A\u0399\u0399\u0399\u0399\u0399\u0399\u0399 |  UTC  |\n"
            "+----------+-------+\n"
            "| 00:00    | 00:00 |\n"
            "+----------+-------+\n");
  // Each of the seven letters now counts two columns: 1 + 7 * 2 = 15.
  EXPECT_EQ(Render({heading, "UTC"}, rows, true),
            "+-----------------+-------+\n"
            "| A\u0399\u0399\u0399\u0399\u0399\u0399\u0399 |  UTC  |\n"
            "+-----------------+-------+\n"
            "| 00:00           | 00:00 |\n"
            "+-----------------+-------+\n");
  // A wrapped heading: the other lines are centred in the widened column.
  EXPECT_EQ(
      Render(
          {"aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbb "
           "a\u0345\u0345\u0345\u0345\u0345\u0345\u0345\u0345\u0345\u0345\u0345\u0345\u0345\u0345"},
          {{"00:00"}}),
      "+----------------------------------+\n"
      "|       AAAAAAAAAAAAAAAAAAAA       |\n"
      "| BBBBBBBBBBBBBBBB "
      "A\u0399\u0399\u0399\u0399\u0399\u0399\u0399\u0399\u0399\u0399\u0399\u0399\u0399\u0399 |\n"
      "+----------------------------------+\n"
      "| 00:00                            |\n"
      "+----------------------------------+\n");
}

TEST(Table, AmbiguousCharactersWidenColumnsInEastAsianMode) {
  // Greek omega is ambiguous: 3 columns elsewhere, 6 on East Asian consoles.
  const Rows rows = {{"00:00"}};
  // Here the cell, 5 columns wide, sets the width and the heading has one spare column on each
  // side.
  EXPECT_EQ(Render({"\u03C9\u03C9\u03C9"}, rows, false),
            "+-------+\n"
            "|  \u03A9\u03A9\u03A9  |\n"
            "+-------+\n"
            "| 00:00 |\n"
            "+-------+\n");
  // The heading's 6 columns now exceed the cell's 5, so it is the cell that gets padded.
  EXPECT_EQ(Render({"\u03C9\u03C9\u03C9"}, rows, true),
            "+--------+\n"
            "| \u03A9\u03A9\u03A9 |\n"
            "+--------+\n"
            "| 00:00  |\n"
            "+--------+\n");
}

// Spaces around a number do not stop it from counting as one, but they are kept and measured: " 42
// " is 4 columns wide and gets 2 more on its left in a column of 6. A point needs digits on both
// sides, so ".5" and "1." stay left, as does "12:00".
TEST(Table, AlignsNumbersRightAndOtherCellsLeft) {
  EXPECT_EQ(Render({"Amount", "Delta", "Note"},
                   {{"1,234", "-12.5", "1,23"}, {" 42 ", ".5", "1."}, {"12:00", "7", "x"}}),
            "+--------+-------+------+\n"
            "| AMOUNT | DELTA | NOTE |\n"
            "+--------+-------+------+\n"
            "|  1,234 | -12.5 | 1,23 |\n"
            "|    42  | .5    | 1.   |\n"
            "| 12:00  |     7 | x    |\n"
            "+--------+-------+------+\n");
}

// The first six words take 27 columns and "seven" would bring the line to 33, past 30. The hour
// beside them is printed on the row's first line only, and the next row starts below the last
// wrapped line.
TEST(Table, WrapsWideCellsOntoExtraLines) {
  EXPECT_EQ(Render({"Note", "Hour"},
                   {{"one two three four five six seven eight", "01:00"}, {"nine", "02:00"}}),
            "+--------------------------------+-------+\n"
            "|              NOTE              | HOUR  |\n"
            "+--------------------------------+-------+\n"
            "| one two three four five six    | 01:00 |\n"
            "| seven eight                    |       |\n"
            "| nine                           | 02:00 |\n"
            "+--------------------------------+-------+\n");
}

// The third column appears only with the second row, yet the first row has a blank cell there:
// rows are filled up when the table is built, once the number of columns is final.
TEST(Table, RaggedRowsGetBlankCellsAndHeadings) {
  EXPECT_EQ(Render({"A", "B"}, {{"1"}, {"1", "2", "three"}}),
            "+---+---+-------+\n"
            "| A | B |       |\n"
            "+---+---+-------+\n"
            "| 1 |   |       |\n"
            "| 1 | 2 | three |\n"
            "+---+---+-------+\n");
}

#ifndef _WIN32
// A stream that counts the writes that reach it: Linux's C libraries make
// one with fopencookie, the BSDs and macOS with funopen.
std::FILE* CountingStream(int* writes) {
#if defined(__linux__) || defined(__GLIBC__)
  // Value-initialised, so the read, seek and close handlers are null and only writing is handled.
  cookie_io_functions_t io{};
  io.write = [](void* cookie, const char*, std::size_t size) -> ssize_t {
    ++*static_cast<int*>(cookie);
    // Claiming every byte as written keeps the library from seeing a short write, which it would
    // treat as an error.
    return static_cast<ssize_t>(size);
  };
  std::FILE* out = fopencookie(writes, "w", io);
#else
  std::FILE* out = funopen(
      writes, nullptr,
      [](void* cookie, const char*, int size) {
        ++*static_cast<int*>(cookie);
        return size;
      },
      nullptr, nullptr);
#endif
  // Without a buffer, writes reach the handler as they are made instead of being merged until a
  // flush, so the count reflects the table's own behaviour. setvbuf has to come before any other
  // operation on the stream.
  std::setvbuf(out, nullptr, _IONBF, 0);
  return out;
}

// The stream keeps a pointer to writes, so the counter has to outlive it.
TEST(Table, WritesNothingBeforeRenderAndThenOnce) {
  int writes = 0;
  std::FILE* out = CountingStream(&writes);
  Table table(out, false);
  table.SetHeadings(std::vector<std::string>{"Berlin", "Tokyo"});
  for (int h = 0; h < 24; ++h) table.AppendRow(std::vector<std::string>{Hour(h), Hour(h + 8)});
  // Pushes out anything the stream might still hold, so that a count of 0 really means that no row
  // was written early.
  std::fflush(out);
  EXPECT_EQ(writes, 0);
  table.Render();
  // Closing comes before the count is read, so that a late write at close would be counted too.
  std::fclose(out);
  EXPECT_EQ(writes, 1);
}
#endif

TEST(Table, ReservingRoomChangesNothingAndRenderSaysWhetherAllWasWritten) {
  const std::vector<std::string> headings = {"Berlin", "New_York", "x\ny"};
  const Rows rows = {{"00:00", "18:00", "a long text that wraps onto a second line"},
                     {"1", "22"},
                     {"01:00", "19:00", "z", "extra"}};
  const std::string plain = Render(headings, rows);
  // The hints run from none, through too small, to far too large. {3, 60} has the right number of
  // rows but falls short of their 70 bytes of text, so the buffers still have to grow after the
  // reservation.
  for (const auto& [reserve_rows, reserve_bytes] :
       std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {1, 3}, {3, 60}, {100, 10000}}) {
    platform::testing::MemoryStream out;
    Table table(out.file(), false);
    table.SetHeadings(headings);
    // Comes after the headings because Reserve sizes the cells by the columns known so far, which
    // are none before them.
    table.Reserve(reserve_rows, reserve_bytes);
    for (const auto& row : rows) table.AppendRow(row);
    EXPECT_TRUE(table.Render());
    EXPECT_EQ(out.Text(), plain) << reserve_rows << " " << reserve_bytes;
  }
#ifndef _WIN32
  // A pipe whose reader has gone refuses every write, with EPIPE while
  // SIGPIPE is ignored.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // With the only reading end closed, no write to the other end can succeed.
  close(ends[0]);
  std::FILE* refused = fdopen(ends[1], "w");
  ASSERT_NE(refused, nullptr);
  // Makes the refusal show up inside Render; a buffered stream could accept the bytes and fail
  // only when closed.
  std::setvbuf(refused, nullptr, _IONBF, 0);
  // By default SIGPIPE would end the whole test program at the first write. The previous handler
  // is put back only after fclose, which may itself try to write.
  const auto sigpipe = std::signal(SIGPIPE, SIG_IGN);
  Table table(refused, false);
  table.SetHeadings(headings);
  // No rows are needed: the borders and headings alone give Render something to write.
  EXPECT_FALSE(table.Render());
  // Also closes ends[1], which the stream has owned since fdopen.
  std::fclose(refused);
  std::signal(SIGPIPE, sigpipe);
#endif
}

TEST(Table, KeepsItsShapeWhateverTheBytes) {
  // Random bytes, biased toward the ones the rules care about. The borders
  // all match and every line is as wide as they are.
  const char alphabet[] = "ab1.,_- \n\t\x1b[;m\xC3\xA9\xE6\x9D\xB1\xCC\x81\xCD\x85\xFF";
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  unsigned seed = 12345;
  // A linear congruential generator giving 0 to n - 1. Unsigned arithmetic wraps without undefined
  // behaviour, and the shift drops the low bits, which repeat after short periods when the modulus
  // is a power of two.
  const auto random = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> texts(4);
    for (std::string& text : texts) {
      // Lengths run from 0 to 39, so both empty texts and texts beyond the wrap width can occur.
      // Bytes are drawn one at a time, so a multi-byte character may arrive whole or cut; the - 1
      // leaves out the literal's closing zero byte.
      for (unsigned n = random(40); n > 0; --n)
        text.push_back(alphabet[random(sizeof alphabet - 1)]);
    }
    const bool east_asian = round % 2 == 1;
    const std::string table = Render({texts[0], texts[1]}, {{texts[2], texts[3]}}, east_asian);
    const std::vector<std::string> lines = LinesOf(table);
    // The least there can be: three borders, one heading line and one row line, since even an
    // empty text takes a line.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front(), lines.back());
    for (const std::string& line : lines) {
      // The first border is pure ASCII, so its size in bytes is also its width in columns.
      // PrintToString keeps control bytes readable in the failure message.
      EXPECT_EQ(DisplayWidth(line, east_asian), lines.front().size())
          << ::testing::PrintToString(line);
    }
  }
}

}  // namespace
}  // namespace platform::table
