#pragma once
// The window library of the desktop as this program uses it: one header for
// all of its parts.
#include "host/graphics.h"
#include "host/input.h"
#include "host/messages.h"
#include "host/desktop.h"
#include "host/help.h"
#include "host/sheets.h"
