// A headless runtime stepped at a fixed 60 frames a second, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine::test {

class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.f / 60.f;

    void Step(int frames = 1, float dt = Dt) { runtime->Steps(frames, dt); }

    LogCapture log;
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
};

} // namespace engine::test
