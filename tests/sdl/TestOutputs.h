#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace testing_support {

// Where a drawing test draws: the window-less software canvas, or a window
// with an accelerated renderer when a display offers one.
enum class OutputKind { Software, Window };

class TestOutput {
 public:
  virtual ~TestOutput() = default;
  // Draws the director's running scene and keeps the resulting pixels.
  virtual void drawRunningScene() = 0;
  // The pixel at (x, y) from the top left, as 0xAARRGGBB.
  virtual std::uint32_t pixel(int x, int y) const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

// Null, with the reason in `whyNot`, when that kind of output is not available here.
std::unique_ptr<TestOutput> makeOutput(OutputKind kind, int width, int height, std::string& whyNot);

}  // namespace testing_support
