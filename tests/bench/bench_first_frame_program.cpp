// Start-up of the program to its first painted frame, and its peak resident memory: the real
// start-up sequence (RunProgram) with a probe that watches the window. scripts/bench runs it
// against bench_first_frame_minimal.
#include "first_frame.h"
#include "program_run.h"

int main(int argc, char** argv) {
  const auto options = zq::bench::FirstFrame::Options::parse(argc, argv);
  std::unique_ptr<zq::bench::FirstFrame> watch;
  return zq::bench::runProgram([&](zq::MainWindow& window) {
    watch = std::make_unique<zq::bench::FirstFrame>(window, 300, options);
  });
}
