#pragma once

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApplication.h"
#include "engine/backends/sdl/SoftwareCanvas.h"
#include "host/driver/Driver.h"

// The game on the generated pack, run by the headless driver from launch and
// moved on by driver steps, with a software canvas to draw it on.
class DrivenGame {
 public:
  DrivenGame()
      : driver_(out_, [] {
          ludora_application_init(nullptr);
          return engine::Application::instance();
        }) {
    host::DriverOptions options;
    options.assetFolder = LUDORA_ASSET_DIR;
    driver_.start(options);
    std::string error;
    canvas_ = engine::SoftwareCanvas::create(480, 800, error);
  }

  // Runs the script's steps; false with a message when one fails.
  bool run(const std::string& steps) {
    std::istringstream in(steps);
    std::string error;
    if (driver_.runScript(in, error)) return true;
    std::cerr << error << '\n';
    return false;
  }
  engine::SoftwareCanvas& canvas() { return *canvas_; }
  host::Driver& driver() { return driver_; }

 private:
  std::ostringstream out_;
  host::Driver driver_;
  std::unique_ptr<engine::SoftwareCanvas> canvas_;
};
