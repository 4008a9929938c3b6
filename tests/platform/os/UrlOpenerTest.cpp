#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/os/UrlOpener.h"

namespace {

using engine::UrlOpener;

class Errors : public engine::Observer {
 public:
  void OnError(std::string_view text) override { errors.emplace_back(text); }
  void OnUrl(std::string_view address) override { urls.emplace_back(address); }
  std::vector<std::string> errors, urls;
};

TEST(UrlOpener, AcceptsOnlyPlainWebAddresses) {
  struct Case {
    const char* address;
    bool accepted;
  };
  const Case cases[] = {
      {"https://example.org/bus?id=7&x=1", true},
      {"http://example.org", true},
      {"HTTPS://example.org/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path-without-host", false},
      {"", false},
      {"example.org", false},
      {"-https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm -rf ~", false},
      {" https://example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::Accepts(c.address), c.accepted) << c.address;
  EXPECT_FALSE(UrlOpener::Accepts("https://example.org/" + std::string(5000, 'a')));
}

TEST(UrlOpener, ShellCharactersStayOneInertArgument) {
  engine::Engine engine;
  UrlOpener opener(engine);
  const char* tricky = "https://example.org/$(reboot);`id`|cat&&x>y'\"";
  ASSERT_TRUE(UrlOpener::Accepts(tricky)) << "valid characters in a web address";
  EXPECT_EQ(opener.Arguments(tricky), (std::vector<std::string>{"xdg-open", tricky}));
}

TEST(UrlOpener, RefusalsAndFailedStartsAreReportedNotClaimedAsOpened) {
  Errors observer;
  engine::Engine engine(engine::EngineSettings{.observer = &observer});
  UrlOpener harmless(engine, "true");
  EXPECT_FALSE(harmless.OpenAddress("javascript:alert(1)"));
  EXPECT_EQ(observer.errors.size(), 1u);
  EXPECT_TRUE(harmless.OpenAddress("https://example.org"));
  EXPECT_EQ(observer.errors.size(), 1u);

  UrlOpener missing(engine, "no-such-program-for-addresses");
  EXPECT_FALSE(missing.OpenAddress("https://example.org"));
  EXPECT_EQ(observer.errors.size(), 2u);

  // Installed, the engine traces the address and hands it on.
  harmless.Install();
  engine.OpenUrl("file:///etc/passwd");
  EXPECT_EQ(observer.urls, (std::vector<std::string>{"file:///etc/passwd"}));
  EXPECT_EQ(observer.errors.size(), 3u);
}

}  // namespace
