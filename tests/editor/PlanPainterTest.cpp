#include "editor/PlanPainter.h"

#include <gtest/gtest.h>

TEST(PlanPainter, Placeholder) {
    SUCCEED();
}
