/*
 * Runs a bare Runtime through one frame; getting through it is the check.
 */
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/task.h"

TEST(Smoke, Builds) {
    engine::Runtime runtime;
    runtime.Step(1.f / 60.f);
}
