#pragma once
#include "platform/engine/Engine.h"
