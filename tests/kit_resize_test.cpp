// A terminal resize while the kit waits for a key is not a key.
#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "ui/kit.h"

namespace {

class ResizeTest : public testsupport::KitTest {};

TEST_F(ResizeTest, KeyReaderWaitsOnAfterAResize) {
  term.Resize().Type("a").Resize().Resize().Key(ui::kKeyDown);
  EXPECT_EQ(ui::GetKey(), 'a');
  EXPECT_EQ(ui::GetKey(), ui::kKeyDown);
  EXPECT_EQ(term.remaining(), 0u);
}

}  // namespace
