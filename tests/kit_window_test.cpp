#include <gtest/gtest.h>

#include "tests/support/kit_fixture.h"
#include "ui/kit.h"

namespace {
class WindowTest : public testsupport::KitTest {};

TEST_F(WindowTest, OpenDrawsDoubleBorderAndClearsInterior) {
  ui::OpenWindow(2, 8, 5, 20, ui::kBorderDouble, 0x0F, 0x2F);
  EXPECT_EQ(RowPart(2, 8, 13), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(RowPart(3, 8, 13), "\xBA           \xBA");
  EXPECT_EQ(Attr(2, 8), 0x0Fu);
  EXPECT_EQ(Attr(3, 9), 0x2Fu);
}
}  // namespace
