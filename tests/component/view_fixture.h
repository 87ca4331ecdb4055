#pragma once
// The component's tests run on the shared harness: a shown, active form holding one
// TVantrelView, and every test ends with its windows, device contexts and drawing objects given
// back.

#include <cstdint>

#include "support/view_harness.h"

namespace vantrel::testing {

using ViewTest = ViewHarness;

constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kGray = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

}  // namespace vantrel::testing
