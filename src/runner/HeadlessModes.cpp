#include "runner/HeadlessModes.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "content/ContentCheck.h"
#include "runner/GameSession.h"
#include "runner/ScriptRunner.h"

namespace runner {

int RunScriptFile(const Options& options) {
  std::ifstream file(options.scriptFile, std::ios::binary);
  if (!file) {
    std::cerr << "bus-game: cannot read script " << options.scriptFile << '\n';
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();
  GameSession session(options, &std::cout);
  FixedClockHost host(session.GetEngine(), options.fps);
  ScriptRunner runner(session.GetEngine(), session.Trace(), host);
  bool ok = runner.Run(ParseScript(text.str()));
  std::cout.flush();
  return ok && session.Trace().ErrorCount() == 0 ? 0 : 1;
}

int RunAutoplay(const Options&) {
  std::cerr << "bus-game: the built-in player is not ready yet\n";
  return 1;
}

int RunCheckContent(const Options& options) {
  std::vector<std::string> problems = content::CheckContent(options.dataDir);
  for (const std::string& problem : problems) std::cout << problem << '\n';
  if (problems.empty()) std::cout << "content ok: " << options.dataDir.string() << '\n';
  return problems.empty() ? 0 : 1;
}

}  // namespace runner
