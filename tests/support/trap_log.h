#pragma once
// A platform on a test host whose key traps write down when their operations ran: "R@989" is the operation named
// R, run at 989 ms of program time.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/test_host.h"

namespace volt::testing {

class TrapLogTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t ms = 1000;

  TestHost host;
  std::unique_ptr<Platform> p = make_platform(host);
  std::vector<std::string> log;

  void trap(TrapKey key, std::string name) {
    p->bind_key(key, [this, name] { log.push_back(name + "@" + std::to_string(host.time_us() / ms)); });
    p->key_trap_on(key);
  }
};

}  // namespace volt::testing
