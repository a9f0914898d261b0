/*
 * Answers help or version before any window exists, or else runs the program.
 */
#include "program/command_line.h"
#include "program/program.h"

int main(int argc, char** argv) {
  if (const std::optional<int> answered = zq::answerCommandLine(argc, argv)) {
    return *answered;
  }
  return zq::RunProgram();
}
