#pragma once
// The scene "MainMenu": splash, main menu, showroom with its turntable stage, mode and level
// selection, settings, exit dialog, loading screen, the menu music and the sound bank.

#include <optional>
#include <string>

#include "content/data/ContentData.h"
#include "platform/engine/Engine.h"

namespace content {

std::optional<std::string> BuildMainMenuScene(engine::Engine& engine, const Content& content);

}  // namespace content
