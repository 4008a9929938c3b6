#include "runner/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace runner {

namespace {

std::optional<int> Integer(const std::string& word) {
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

/// A finite number; "nan" and "inf" are refused, they would poison the game's arithmetic.
std::optional<float> Real(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  float value = std::strtof(word.c_str(), &end);
  if (end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// Parses the words of one line; returns an error message, empty on success.
class LineParser {
 public:
  LineParser(std::vector<std::string> words, Command& command) : words_(std::move(words)), command_(command) {}

  std::string Parse();

 private:
  using Kind = CommandKind;

  std::string Expect(size_t count, std::string_view usage) const {
    return words_.size() == count + 1 ? std::string() : "usage: " + std::string(usage);
  }
  std::string Reals(size_t count, std::string_view usage, float low, float high);
  std::string ParseStore();
  std::string ParseBoot();
  std::string ParseFrames();
  std::string ParseSeconds();
  std::string ParseUntil();
  std::string ParseButton(Kind kind);
  std::string ParsePointer();
  std::string ParseNav();
  std::string ParseFuel();
  std::string ParseCall();
  std::string ParseAds();
  std::string ParseAutopilot();
  std::string ParseSingleWord(Kind kind, std::string_view usage);

  std::vector<std::string> words_;
  Command& command_;
};

std::string LineParser::Parse() {
  const std::string& verb = words_[0];
  if (verb == "store") return ParseStore();
  if (verb == "boot") return ParseBoot();
  if (verb == "frames") return ParseFrames();
  if (verb == "seconds") return ParseSeconds();
  if (verb == "until") return ParseUntil();
  if (verb == "click") return ParseButton(Kind::Click);
  if (verb == "press") return ParseButton(Kind::Press);
  if (verb == "release") return ParseButton(Kind::Release);
  if (verb == "joystick") return (command_.kind = Kind::Joystick, Reals(2, "joystick X Y", -1, 1));
  if (verb == "drive") return (command_.kind = Kind::Drive, Reals(3, "drive THROTTLE BRAKE STEER", -1, 1));
  if (verb == "axes") return (command_.kind = Kind::Axes, Reals(2, "axes H V", -1, 1));
  if (verb == "pointer") return ParsePointer();
  if (verb == "nav") return ParseNav();
  if (verb == "fuel") return ParseFuel();
  if (verb == "call") return ParseCall();
  if (verb == "ads") return ParseAds();
  if (verb == "autopilot") return ParseAutopilot();
  if (verb == "dump") return (command_.kind = Kind::Dump, Expect(0, "dump"));
  if (verb == "screenshot") return ParseSingleWord(Kind::Screenshot, "screenshot FILE");
  return "unknown command '" + verb + "'";
}

std::string LineParser::Reals(size_t count, std::string_view usage, float low, float high) {
  if (auto error = Expect(count, usage); !error.empty()) return error;
  for (size_t i = 0; i < count; ++i) {
    std::optional<float> value = Real(words_[i + 1]);
    if (!value || *value < low || *value > high)
      return "bad value '" + words_[i + 1] + "' (" + std::string(usage) + ", each " + std::to_string(int(low)) + ".." +
             std::to_string(int(high)) + ")";
    command_.values[i] = *value;
  }
  return {};
}

std::string LineParser::ParseStore() {
  command_.kind = Kind::Store;
  if (auto error = Expect(2, "store KEY VALUE"); !error.empty()) return error;
  std::optional<int> value = Integer(words_[2]);
  if (!value) return "bad value '" + words_[2] + "' (store KEY VALUE takes a 32-bit integer)";
  command_.name = words_[1];
  command_.count = *value;
  return {};
}

std::string LineParser::ParseBoot() {
  command_.kind = Kind::Boot;
  if (words_.size() < 2) return "usage: boot SCENE";
  // Scene names hold spaces ("GamePlay 1"); quoted or not, the rest of the line is the name.
  command_.name = words_[1];
  for (size_t i = 2; i < words_.size(); ++i) command_.name += " " + words_[i];
  return {};
}

std::string LineParser::ParseFrames() {
  command_.kind = Kind::Frames;
  if (auto error = Expect(1, "frames N"); !error.empty()) return error;
  std::optional<int> count = Integer(words_[1]);
  if (!count || *count < 0 || *count > kMaxScriptFrames)
    return "bad frame count '" + words_[1] + "' (0 to " + std::to_string(kMaxScriptFrames) + ")";
  command_.count = *count;
  return {};
}

std::string LineParser::ParseSeconds() {
  command_.kind = Kind::Seconds;
  if (auto error = Expect(1, "seconds S"); !error.empty()) return error;
  std::optional<float> seconds = Real(words_[1]);
  if (!seconds || *seconds < 0 || *seconds > kMaxScriptSeconds)
    return "bad number of seconds '" + words_[1] + "' (0 to " + std::to_string(int(kMaxScriptSeconds)) + ")";
  command_.values[0] = *seconds;
  return {};
}

std::string LineParser::ParseUntil() {
  command_.kind = Kind::Until;
  if (words_.size() < 2) return "usage: until EVENT [FIELD=VALUE ...] [timeout S]";
  command_.name = words_[1];
  command_.values[0] = kDefaultUntilTimeout;
  for (size_t i = 2; i < words_.size(); ++i) {
    if (words_[i] == "timeout") {
      std::optional<float> seconds = i + 1 < words_.size() ? Real(words_[i + 1]) : std::nullopt;
      if (!seconds || *seconds <= 0 || *seconds > kMaxScriptSeconds || i + 2 != words_.size())
        return "timeout S must end the line, S above 0 and at most " + std::to_string(int(kMaxScriptSeconds));
      command_.values[0] = *seconds;
      break;
    }
    size_t equals = words_[i].find('=');
    if (equals == std::string::npos || equals == 0) return "bad condition '" + words_[i] + "' (FIELD=VALUE)";
    command_.matches.push_back({words_[i].substr(0, equals), words_[i].substr(equals + 1)});
  }
  return {};
}

std::string LineParser::ParseButton(Kind kind) {
  command_.kind = kind;
  if (words_.size() < 2) return "usage: " + words_[0] + " OPERATION [ARG ...]";
  command_.name = words_[1];
  command_.args.assign(words_.begin() + 2, words_.end());
  return {};
}

std::string LineParser::ParsePointer() {
  static const std::string kUsage = "usage: pointer down|move X Y [FINGER], pointer up [FINGER]";
  if (words_.size() < 2 || (words_[1] != "down" && words_[1] != "move" && words_[1] != "up")) return kUsage;
  command_.kind = words_[1] == "down" ? Kind::PointerDown : words_[1] == "move" ? Kind::PointerMove : Kind::PointerUp;
  const size_t coordinates = command_.kind == Kind::PointerUp ? 0 : 2;
  if (words_.size() != 2 + coordinates && words_.size() != 3 + coordinates)
    return coordinates ? "usage: pointer " + words_[1] + " X Y [FINGER]" : "usage: pointer up [FINGER]";
  for (size_t i = 0; i < coordinates; ++i) {
    std::optional<float> value = Real(words_[i + 2]);
    if (!value) return "bad coordinate '" + words_[i + 2] + "'";
    command_.values[i] = *value;
  }
  if (words_.size() == 3 + coordinates) {
    std::optional<int> finger = Integer(words_.back());
    if (!finger || *finger < 0 || *finger >= kScriptFingers)
      return "bad finger '" + words_.back() + "' (0 to " + std::to_string(kScriptFingers - 1) + ")";
    command_.count = *finger;
  }
  return {};
}

std::string LineParser::ParseNav() {
  command_.kind = Kind::Nav;
  static constexpr std::string_view kMoves[] = {"up", "down", "left", "right", "press", "back"};
  if (words_.size() != 2 || std::find(std::begin(kMoves), std::end(kMoves), words_[1]) == std::end(kMoves))
    return "usage: nav up|down|left|right|press|back";
  command_.name = words_[1];
  return {};
}

std::string LineParser::ParseFuel() {
  command_.kind = Kind::Fuel;
  if (auto error = Expect(1, "fuel X"); !error.empty()) return error;
  std::optional<float> level = Real(words_[1]);
  if (!level || *level < 0) return "bad fuel level '" + words_[1] + "' (0 or more)";
  command_.values[0] = *level;
  return {};
}

std::string LineParser::ParseCall() {
  command_.kind = Kind::Call;
  if (words_.size() < 2) return "usage: call CLASS.OPERATION [ARG ...]";
  size_t dot = words_[1].find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == words_[1].size())
    return "bad operation '" + words_[1] + "' (CLASS.OPERATION)";
  command_.name = words_[1];
  command_.args.assign(words_.begin() + 2, words_.end());
  return {};
}

std::string LineParser::ParseAds() {
  if (words_.size() == 3 && words_[1] == "rewarded" && (words_[2] == "ready" || words_[2] == "unready")) {
    command_.kind = Kind::AdsRewarded;
    command_.flag = words_[2] == "ready";
    return {};
  }
  if (words_.size() == 3 && words_[1] == "complete" && (words_[2] == "true" || words_[2] == "false")) {
    command_.kind = Kind::AdsComplete;
    command_.flag = words_[2] == "true";
    return {};
  }
  command_.kind = Kind::AdsRewarded;
  return "usage: ads rewarded ready|unready, ads complete true|false";
}

std::string LineParser::ParseAutopilot() {
  command_.kind = Kind::Autopilot;
  if (words_.size() != 2 || (words_[1] != "on" && words_[1] != "touch" && words_[1] != "human" && words_[1] != "off"))
    return "usage: autopilot on|touch|human|off";
  command_.flag = words_[1] != "off";
  if (words_[1] == "touch" || words_[1] == "human") command_.name = words_[1];
  return {};
}

std::string LineParser::ParseSingleWord(Kind kind, std::string_view usage) {
  command_.kind = kind;
  if (auto error = Expect(1, usage); !error.empty()) return error;
  command_.name = words_[1];
  return {};
}

std::string_view WithoutComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

}  // namespace

bool SplitWords(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    std::string word;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      word.append(line.substr(i + 1, close - i - 1));
      i = close + 1;
    }
    words.push_back(std::move(word));
  }
  return true;
}

Script ParseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  std::vector<std::string> words;
  while (!text.empty() || lineNumber == 0) {
    size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    ++lineNumber;
    if (!SplitWords(WithoutComment(line), words)) {
      script.errors.push_back({lineNumber, "unclosed quote"});
      continue;
    }
    if (words.empty()) continue;
    Command command;
    command.line = lineNumber;
    std::string error = LineParser(words, command).Parse();
    if (error.empty())
      script.commands.push_back(std::move(command));
    else
      script.errors.push_back({lineNumber, std::move(error)});
  }
  return script;
}

}  // namespace runner
