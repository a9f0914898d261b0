#include "program/program.h"

int main() {
  return zq::RunProgram();
}
