// The desktop draws its world smaller by default where pictures are drawn on the processor; the
// renderer's name is all it has to go on.

#include <gtest/gtest.h>

#include "render/SoftwareRenderer.h"

namespace render::testing {
namespace {

TEST(DesktopSoftwareRenderer, KnownByItsName) {
  struct Case {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.name), c.software) << '"' << c.name << '"';
}

}  // namespace
}  // namespace render::testing
