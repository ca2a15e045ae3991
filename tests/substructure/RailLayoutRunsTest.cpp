// The runs of the rail layouts.
#include <gtest/gtest.h>
