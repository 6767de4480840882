// The text-window kit: everything the procedures call to draw and to read input.
#pragma once

#include "ui/help.h"
#include "ui/input.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/printer.h"
#include "ui/window.h"
