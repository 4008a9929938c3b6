// Which folder of src/ may include which (docs/architecture.md draws it): the engine layer knows
// no game folder and no name the game gives its widgets, the game folders include only what lies
// below them, and the two shells share the renderer instead of each other's files. Inside the
// engine layer, core/ includes nothing above it, and only the runner reaches the desktop's
// SQLite profile, which the browser build leaves out. Every include that breaks the rule is
// named with its file and line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace layering {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(BUS_GAME_SOURCE_DIR) / "src";

/// Each folder of src/ and the folders it may include (its own always).
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"platform", {}},
    {"state", {"platform"}},
    {"bus", {"platform", "state"}},
    {"world", {"platform", "state"}},
    {"level", {"platform", "state", "bus", "world"}},
    {"frontend", {"platform", "state"}},
    // Content in three layers: reading and checking the data, the looks built from it, and the
    // scenes assembled from both and the game's components.
    {"content/data", {"platform"}},
    {"content/looks", {"platform", "content/data"}},
    {"content/assembly", {"platform", "state", "bus", "world", "level", "frontend", "content/data", "content/looks"}},
    {"runner",
     {"platform", "state", "bus", "world", "level", "frontend", "content/data", "content/looks", "content/assembly"}},
    {"render", {"platform"}},
    {"desktop", {"platform", "runner", "render"}},
    {"web", {"platform", "runner", "render"}},
};

/// Folders of src/platform/ held to a narrower rule than the engine layer's: the platform
/// folders each may include (its own always). The rest include any platform folder but these.
const std::map<std::string, std::set<std::string>> kPlatformMayInclude = {
    {"core", {}},
    {"sqlite", {"core", "store"}},
};

/// The platform folders the other platform folders never include, and who may instead.
const std::map<std::string, std::set<std::string>> kKeptOutOfThePlatform = {
    {"sqlite", {"runner"}},
};

/// The names the game's content gives its on-screen controls: the engine finds them by role.
const std::vector<std::string> kGameWidgetNames = {"\"LeftJoystick\"", "\"Throttle\"",   "\"Brake\"",
                                                   "\"SteerLeft\"",    "\"SteerRight\"", "\"SteeringWheel\"",
                                                   "\"DriveJoystick\""};

struct Line {
  fs::path file;
  int number;
  std::string text;
};

std::vector<Line> SourceLines(const fs::path& folder) {
  std::vector<Line> lines;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int number = 1; std::getline(in, text); ++number)
      lines.push_back({fs::relative(entry.path(), kSource.parent_path()), number, text});
  }
  return lines;
}

std::string Place(const Line& line) { return line.file.string() + ":" + std::to_string(line.number); }

/// The folder whose rule covers `path` (a path below src/): the longest folder with a rule that
/// holds it, or empty.
std::string RuleFolder(const std::string& path) {
  std::string best;
  for (const auto& [folder, allowed] : kMayInclude)
    if (path.starts_with(folder + "/") && folder.size() > best.size()) best = folder;
  return best;
}

TEST(Layering, EveryFolderIncludesOnlyWhatLiesBelowIt) {
  const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+/[^"]*)")re");
  for (const auto& [folder, allowed] : kMayInclude) {
    ASSERT_TRUE(fs::is_directory(kSource / folder)) << folder;
    for (const Line& line : SourceLines(kSource / folder)) {
      std::smatch match;
      if (!std::regex_search(line.text, match, include)) continue;
      const std::string target = RuleFolder(match[1]);
      if (target.empty()) continue;  // a generated header or a library's, not a folder of ours
      EXPECT_TRUE(target == folder || allowed.count(target))
          << Place(line) << ": " << folder << "/ includes " << target << "/: " << line.text;
    }
  }
}

/// The platform folder an include line names, or "" when it names none.
std::string PlatformTarget(const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*"platform/([a-z]+)/)re");
  std::smatch match;
  return std::regex_search(text, match, include) ? std::string(match[1]) : std::string();
}

TEST(Layering, ThePlatformsNarrowerFoldersIncludeOnlyWhatTheyMay) {
  for (const auto& [folder, allowed] : kPlatformMayInclude) {
    ASSERT_TRUE(fs::is_directory(kSource / "platform" / folder)) << folder;
    for (const Line& line : SourceLines(kSource / "platform" / folder)) {
      const std::string target = PlatformTarget(line.text);
      EXPECT_TRUE(target.empty() || target == folder || allowed.count(target))
          << Place(line) << ": platform/" << folder << "/ includes platform/" << target << "/: " << line.text;
    }
  }
}

TEST(Layering, OnlyTheirOwnersReachTheFoldersKeptOutOfThePlatform) {
  for (const auto& [kept, owners] : kKeptOutOfThePlatform) {
    std::vector<fs::path> reaching = {kSource / "platform"};
    for (const auto& [folder, rule] : kMayInclude)
      if (folder != "platform" && !owners.count(folder)) reaching.push_back(kSource / folder);
    for (const fs::path& folder : reaching)
      for (const Line& line : SourceLines(folder)) {
        const bool inside = line.file.string().rfind("src/platform/" + kept + "/", 0) == 0;
        EXPECT_TRUE(inside || PlatformTarget(line.text) != kept)
            << Place(line) << ": includes platform/" << kept << "/: " << line.text;
      }
  }
}

TEST(Layering, EveryFolderOfSrcHasItsRule) {
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = fs::relative(entry.path(), kSource).generic_string();
    if (path.find('/') == std::string::npos) continue;  // main.cpp
    EXPECT_FALSE(RuleFolder(path).empty()) << path << " lies in no folder with a rule";
  }
}

TEST(Layering, TheEngineLayerNamesNoGameWidget) {
  for (const Line& line : SourceLines(kSource / "platform"))
    for (const std::string& name : kGameWidgetNames)
      EXPECT_EQ(line.text.find(name), std::string::npos) << Place(line) << ": names " << name;
}

}  // namespace
}  // namespace layering
