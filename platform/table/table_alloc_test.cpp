// A row whose allocation fails part-way leaves the table as it was. The
// program is a test of its own: it replaces the allocation of the whole
// process, to make each allocation of a row fail in turn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/table/table.h"
#include "platform/table/test_fixtures.h"
#include "platform/testing/memory_stream.h"

namespace {

// The allocation that fails: the countdown-th from now; none while 0.
std::size_t countdown = 0;

}  // namespace

// g++ sees the free below meet the pointers that new gave, and takes them
// for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  if (countdown != 0 && --countdown == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace platform::table {
namespace {

using Row = std::vector<std::string>;

const Row kHeadings = {"Berlin", "Tokyo", "Lima"};

std::string Render(const std::vector<Row>& rows) { return testing::Render(kHeadings, rows); }

TEST(Table, RowWhoseAllocationFailsLeavesTheTableAsItWas) {
  const Row before = {"00:00", "08:00", "18:00"};
  const Row after = {"01:00", "09:00", "19:00"};
  // Short texts copied in one go, a fourth column, and texts measured one
  // by one: wider ones, wrapped, not ASCII.
  for (const Row& failing :
       {Row{"23:00", "07:00", "17:00"}, Row{"1", "2", "3", "a fourth column"},
        Row{"Zürich", "a cell so long that it wraps onto lines of its own", "x\ny"}}) {
    const std::string expected = Render({before, after});
    int failures = 0;
    for (std::size_t n = 1;; ++n) {
      platform::testing::MemoryStream out;
      Table table(out.file(), false);
      table.SetHeadings(kHeadings);
      table.AppendRow(before);
      countdown = n;
      try {
        table.AppendRow(failing);
      } catch (const std::bad_alloc&) {
        ++failures;
      }
      const bool failed = countdown == 0;
      countdown = 0;
      if (!failed) {
        table.AppendRow(after);
        table.Render();
        EXPECT_EQ(out.Text(), Render({before, failing, after})) << failing[1];
        break;
      }
      table.AppendRow(after);
      table.Render();
      EXPECT_EQ(out.Text(), expected) << failing[1] << ": allocation " << n << " failed";
    }
    EXPECT_GT(failures, 0) << failing[1] << ": the row allocated nothing";
  }
}

}  // namespace
}  // namespace platform::table
