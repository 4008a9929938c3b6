#include "state/PlayerPrefsHandler.h"
