#include "program/command_line.h"

#include <QCommandLineParser>

#include <cstdio>

namespace zq {

CommandLineRequest commandLineRequest(const QStringList& arguments) {
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  QCommandLineParser parser;
  // "-reverse" and "-style" are the toolkit's own single-dash words; read as bundled letters
  // they would hold a -v.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOption(help);
  parser.addOption(version);
  // Unknown options make the parse "fail", but the known ones are read all the same, and
  // anything else is ignored on purpose.
  parser.parse(QStringList{QStringLiteral("zembroltquorvane")} + arguments);
  if (parser.isSet(help)) {
    return CommandLineRequest::Help;
  }
  if (parser.isSet(version)) {
    return CommandLineRequest::Version;
  }
  return CommandLineRequest::Run;
}

std::string helpText() {
  return "Usage: zembroltquorvane [--help | --version]\n"
         "\n"
         "Opens a window with a motion afterimage illusion: a ring of eight magenta discs\n"
         "around a black cross. Press the start button (开始) and keep staring at the\n"
         "cross: a green disc seems to run around the ring. Esc closes the window.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "  -v, --version  show the version and exit\n"
         "\n"
         "The program takes no other argument; any other is ignored.\n"
         "See zembroltquorvane(1).\n";
}

std::string versionText() {
  return "zembroltquorvane " ZQ_VERSION "\n";
}

std::optional<int> answerCommandLine(int argc, char** argv) {
  if (argc <= 1) {
    return std::nullopt;  // the usual start: nothing to parse
  }
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  std::string answer;
  switch (commandLineRequest(arguments)) {
    case CommandLineRequest::Run:
      return std::nullopt;
    case CommandLineRequest::Help:
      answer = helpText();
      break;
    case CommandLineRequest::Version:
      answer = versionText();
      break;
  }
  // An answer that did not reach its reader (a full disk, a closed pipe) is no success.
  const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
  if (std::fflush(stdout) != 0 || !written) {
    std::fprintf(stderr, "zembroltquorvane: cannot write to standard output\n");
    return 1;
  }
  return 0;
}

}  // namespace zq
